/*
 * Collects analytics events from two channels into one bounded in-memory log and, when switched
 * on, a file of JSON lines. Both EventTrack families end in AnalyticsAdapter::Record, which tags
 * nothing itself: the caller supplies the channel name. Properties follow separate paths: the
 * controller only forwards them, while the adapter keeps its own list.
 */
#include "game/ads/analytics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "game/ads/ads_settings.h"

namespace game {
namespace {

constexpr const char* kAdapterChannel = "AnalyticsAdapter";
constexpr const char* kInterfaceChannel = "IAnalytics";
constexpr const char* kLogFile = "analytics.jsonl";

}  // namespace

std::string AnalyticsValue::ToText() const {
  struct {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    // The JSON writer gives a short form that reads back to the same number, such as "0.5", where
    // std::to_string would give "0.500000".
    std::string operator()(double d) const { return nlohmann::json(d).dump(); }
    std::string operator()(const std::string& s) const { return s; }
  } visit;
  return std::visit(visit, v_);
}

// ---- AnalyticsController ------------------------------------------------------

void AnalyticsController::Init(std::shared_ptr<IAnalytics> instance) {
  // A second instance is ignored, and InitAnalytics runs only for the one that is kept.
  if (analyticsInstance_ || !instance) return;
  analyticsInstance_ = std::move(instance);
  analyticsInstance_->InitAnalytics();
}

void AnalyticsController::EventTrack(const std::string& eventName) {
  // Recorded before forwarding and regardless of whether an instance is installed.
  AnalyticsAdapter::Instance().Record({eventName, "", "", kInterfaceChannel});
  if (analyticsInstance_) analyticsInstance_->EventTrack(eventName);
}

void AnalyticsController::EventTrack(const std::string& eventName, const std::string& key, const std::string& value) {
  AnalyticsAdapter::Instance().Record({eventName, key, value, kInterfaceChannel});
  if (analyticsInstance_) analyticsInstance_->EventTrack(eventName, key, value);
}

void AnalyticsController::SetProperty(const std::string& name, const AnalyticsValue& value, PropertyType type) {
  // Without an installed instance the property is dropped; it is not copied to the adapter's list.
  if (analyticsInstance_) analyticsInstance_->SetProperty(name, value, type);
}

// ---- AnalyticsAdapter ---------------------------------------------------------

void AnalyticsAdapter::SetProperty(const std::string& name, const AnalyticsValue& value, PropertyType type) {
  // Names are unique in the list because a new entry is added only when this search finds none.
  // The first value is stored whatever the type, even for Add.
  auto it = std::find_if(properties_.begin(), properties_.end(), [&](const auto& p) { return p.first == name; });
  if (it == properties_.end()) {
    properties_.emplace_back(name, value);
  } else if (type == PropertyType::Replace) {
    it->second = value;
  } else if (type == PropertyType::Add) {
    // Adding works on numbers; anything else replaces.
    const auto* a = std::get_if<int64_t>(&it->second.value());
    const auto* b = std::get_if<int64_t>(&value.value());
    const auto* ad = std::get_if<double>(&it->second.value());
    const auto* bd = std::get_if<double>(&value.value());
    // Two whole numbers stay whole, so 2 plus 3 is 5, while a mix becomes real, so 2 plus 0.5 is
    // 2.5. A bool is not a number here: adding 1 to true stores 1.
    if (a && b) it->second = AnalyticsValue(*a + *b);
    else if ((a || ad) && (b || bd)) it->second = AnalyticsValue((a ? double(*a) : *ad) + (b ? double(*b) : *bd));
    else it->second = value;
  }  // Once: the first value stays
  // This is the value passed in, which after Add or Once can differ from the stored one.
  engine::Log::Debug("analytics: property {} = {}", name, value.ToText());
}

void AnalyticsAdapter::EventTrack(const std::string& eventName) { Record({eventName, "", "", kAdapterChannel}); }

void AnalyticsAdapter::EventTrack(const std::string& eventName, const std::string& key, const std::string& value) {
  Record({eventName, key, value, kAdapterChannel});
}

void AnalyticsAdapter::Record(AnalyticsEvent event) {
  engine::Log::Debug("analytics: {} {} {}", event.name, event.key, event.value);
  // The file is written first because the next step moves the event's strings away.
  if (FileLogOn()) AppendToFile(event);
  events_.push_back(std::move(event));
  while (events_.size() > kKeptEvents) events_.pop_front();
}

std::vector<AnalyticsEvent> AnalyticsAdapter::TakeEvents() {
  // The strings are moved out, leaving hollow entries behind, so the clear that follows is part of
  // the hand-over.
  std::vector<AnalyticsEvent> out(std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
  events_.clear();
  return out;
}

std::optional<std::string> AnalyticsAdapter::Property(const std::string& name) const {
  for (const auto& [n, v] : properties_)
    if (n == name) return v.ToText();
  return std::nullopt;
}

// The answer is worked out once and cached, so later changes to the environment have no effect
// until SetFileLog is called; passing it nullopt makes the next call read the settings again.
bool AnalyticsAdapter::FileLogOn() {
  if (!fileLog_) {
    // The environment first, then the built-in settings file; a broken file
    // is reported by the ad start-up, here it only means "off".
    bool on = false;
    try {
      // Load already applies the environment. The variable is read again in the handler because a
      // broken file throws before Load gets that far; an unreadable value there means off.
      AdsSettings settings = AdsSettings::Load();
      on = settings.analyticsLog;
    } catch (const std::exception& e) {
      engine::Log::Warn("analytics: file log off, settings unreadable: {}", e.what());
      if (const char* env = std::getenv("DRESSUP_ANALYTICS_LOG")) on = AdsSettings::ParseSwitch(env).value_or(false);
    }
    fileLog_ = on;
  }
  return *fileLog_;
}

void AnalyticsAdapter::AppendToFile(const AnalyticsEvent& event) {
  const std::string& dir = engine::Resources::PersistentRoot();
  // The event still goes into the in-memory log.
  if (dir.empty()) return;  // no save folder yet (early start-up, tools)
  const std::string path = dir + "/" + kLogFile;
  // Opened anew for each event, so no handle stays open between events. Binary mode keeps the line
  // ending a single '\n' on Windows.
  std::ofstream out(path, std::ios::app | std::ios::binary);
  nlohmann::json line = {{"name", event.name}, {"key", event.key}, {"value", event.value}, {"channel", event.channel}};
  // dump without an indent stays on one line and escapes newlines inside strings, so each event
  // takes exactly one line.
  out << line.dump() << '\n';
  if (!out) engine::Log::Warn("analytics: cannot append to {}", path);
}

}  // namespace game
