// Analytics: the event vocabulary of the game and where it goes.
//
// Two channels, as the game's screens use them:
//   - the IAnalytics channel, through AnalyticsController. No backend is
//     installed at start-up; use the controller's own EventTrack, which
//     forwards to an installed instance and otherwise skips it:
//       AnalyticsController::Instance().EventTrack("ClickGO");
//   - AnalyticsAdapter, called directly:
//       AnalyticsAdapter::Instance().EventTrack("DiceReward", "ID", "12");
//
// Whichever channel is used, every tracked event is also put in the
// adapter's in-memory log (the last kKeptEvents), which the drive mode's
// `events` command reads with TakeEvents(). An event tracked through the
// IAnalytics channel while no instance is installed is still logged there.
//
// File log: when the setting asks for it, each event is also appended as
// one JSON line {"name","key","value","channel"} to analytics.jsonl in the
// persistent data folder. The setting is the environment variable
// DRESSUP_ANALYTICS_LOG (1/true/yes on, 0/false/no off), else the row
// analytics_log of the built-in "Config/ads" file, else off.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/core/singleton.h"

namespace game {

enum class PropertyType { Once = 0, Replace = 1, Add = 2 };

// A property value: a flag, a whole number, a real number or a text.
class AnalyticsValue {
 public:
  AnalyticsValue(bool v) : v_(v) {}                               // NOLINT
  AnalyticsValue(int v) : v_(static_cast<int64_t>(v)) {}          // NOLINT
  AnalyticsValue(int64_t v) : v_(v) {}                            // NOLINT
  AnalyticsValue(double v) : v_(v) {}                             // NOLINT
  AnalyticsValue(std::string v) : v_(std::move(v)) {}             // NOLINT
  AnalyticsValue(const char* v) : v_(std::string(v)) {}           // NOLINT
  const std::variant<bool, int64_t, double, std::string>& value() const { return v_; }
  // "true", "12", "0.5", or the text itself.
  std::string ToText() const;

 private:
  std::variant<bool, int64_t, double, std::string> v_;
};

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void InitAnalytics() = 0;
  virtual void SetProperty(const std::string& name, const AnalyticsValue& value, PropertyType type) = 0;
  virtual void EventTrack(const std::string& eventName) = 0;
  virtual void EventTrack(const std::string& eventName, const std::string& key, const std::string& value) = 0;
};

class AnalyticsController : public SingleTon<AnalyticsController> {
 public:
  // Null unless Init was called (the start-up does not call it).
  IAnalytics* analyticsInstance() const { return analyticsInstance_.get(); }
  // Installs `instance` and calls its InitAnalytics, unless one is installed.
  void Init(std::shared_ptr<IAnalytics> instance);

  // The IAnalytics channel: logged (channel "IAnalytics") and forwarded to
  // the installed instance, if any.
  void EventTrack(const std::string& eventName);
  void EventTrack(const std::string& eventName, const std::string& key, const std::string& value);
  void SetProperty(const std::string& name, const AnalyticsValue& value, PropertyType type);

 private:
  std::shared_ptr<IAnalytics> analyticsInstance_;
};

struct AnalyticsEvent {
  std::string name;
  std::string key;    // empty for an event without key and value
  std::string value;
  std::string channel;  // "AnalyticsAdapter" or "IAnalytics"
  bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsAdapter : public SingleTon<AnalyticsAdapter> {
 public:
  static constexpr size_t kKeptEvents = 1000;

  // No backend is installed behind it: nothing to set up.
  void InitAnalytics() {}
  // Remembered (by PropertyType rules) and logged; sent nowhere.
  void SetProperty(const std::string& name, const AnalyticsValue& value, PropertyType type);
  void EventTrack(const std::string& eventName);
  void EventTrack(const std::string& eventName, const std::string& key, const std::string& value);

  // Puts one event in the log (and the file when on). Both channels use it.
  void Record(AnalyticsEvent event);
  // The logged events, oldest first, and clears the log.
  std::vector<AnalyticsEvent> TakeEvents();
  const std::deque<AnalyticsEvent>& events() const { return events_; }
  // Current property values (text form) after the PropertyType rules.
  std::optional<std::string> Property(const std::string& name) const;

  // The file-log switch; unset: read from the settings on first use.
  void SetFileLog(std::optional<bool> on) { fileLog_ = on; }
  bool FileLogOn();

 private:
  void AppendToFile(const AnalyticsEvent& event);

  std::deque<AnalyticsEvent> events_;
  std::vector<std::pair<std::string, AnalyticsValue>> properties_;
  std::optional<bool> fileLog_;
};

}  // namespace game
