/*
 * Builds the contact list from data files and decides when it appears. Awake hides the panel and
 * wires its buttons; Start reads the rows and texts, lists the rows that fit, then closes the
 * panel or schedules its show if isAutoShow is set. The player's choices live in PrefsData, so
 * they outlast the panel and are checked both in Start and when the delay ends.
 * OpenContactBtn::Open skips those checks: it clears isAutoShow and calls ShowPanel itself.
 */
#include "game/share/contact_panel.h"

#include <cstdio>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/core/calls.h"
#include "engine/core/scene.h"
#include "engine/front/services.h"
#include "game/config/language_manager.h"
#include "game/config/table_error.h"
#include "game/config/table_manager.h"
#include "game/core/loading_panel.h"
#include "game/core/panel.h"
#include "game/core/shared/assets.h"
#include "game/state/prefs_data.h"

namespace game {

using engine::GameObject;

engine::Weak<ContactPanel> ContactPanel::ins;

namespace {

constexpr const char* kNeverKey = "welcomeNeverTip";
constexpr const char* kTodayNotKey = "welcomeTodayNotTip";
constexpr const char* kDayKey = "welcomeDay";
// The whole date of the not-today choice ("2027-01-05"): the day of the
// month alone would also hide the panel on that day of every later month.
constexpr const char* kDateKey = "welcomeDate";
// Name of the delayed call: Start schedules under it and Close cancels by it, so both must use the
// same one.
constexpr const char* kPendingShow = "ShowPanel";
// The panel's own labels, next to the copied toast in its text files.
constexpr int kTitleText = 9091, kNotTodayText = 9092, kNeverText = 9093;

// Zero-padded so that equal dates give equal strings; ChoiceHidesToday compares the text as a
// whole.
std::string Today() {
  const engine::CivilTime now = engine::WallClock::Now();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
  return text;
}

// An int choice that is stored with its default on the first read.
int ReadStored(const char* key, int defaultValue) {
  PrefsData& prefs = PrefsData::Instance();
  if (!prefs.HasKey(key)) prefs.SetInt(key, defaultValue);
  return prefs.GetInt(key, defaultValue);
}

// Rows of a contact data file: lines 2 .. n-1, one JSON object each,
// keyed by line number from 1. A broken line is skipped with a log line.
template <class Row>
std::vector<std::pair<int, Row>> ReadRows(const char* resource) {
  std::vector<std::pair<int, Row>> rows;
  std::string text;
  try {
    text = TableManager::ReadResource(resource);
  } catch (const TableError& e) {
    engine::Log::Error("contact panel: {}", e.what());
    // An unreadable file gives no rows, so the panel still opens, with an empty list or the
    // prefab's own labels.
    return rows;
  }
  const std::string file = TableManager::FileLabel(resource);
  const auto lines = table_detail::SplitLines(text);
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    try {
      const nlohmann::json object = table_detail::ParseLine(file, static_cast<int>(i) + 1, lines[i]);
      Row row{};
      table_detail::FieldReader reader(file, static_cast<int>(i) + 1, object);
      row.Visit(reader);
      // Reached only when the whole row has been read, so a row that throws halfway is never
      // listed.
      rows.emplace_back(static_cast<int>(i), std::move(row));
    } catch (const TableError& e) {
      engine::Log::Error("contact panel: {}", e.what());
    }
  }
  return rows;
}

void SetLabel(GameObject* root, const char* path, const std::string& text) {
  // With no text the label keeps what the prefab holds instead of going blank.
  if (!root || text.empty()) return;
  if (auto* label = root->FindComponent<engine::Text>(path)) label->SetText(text);
}

}  // namespace

// ---- ContactItem -----------------------------------------------------------------

void ContactItem::OnClick() const {
  if (data.formLink) {
    engine::Services::OpenUrl(data.arriveLink);
    return;
  }
  engine::Services::SetClipboard(data.linkName);
  ContactPanel* panel = ContactPanel::ins.get();
  // The toast text comes from the live panel's LanguageDic; if the panel is gone or the text is
  // missing, the toast shows the copied text itself.
  const std::string copied = panel ? panel->Text(ContactPanel::kCopiedText) : std::string();
  PanelController::Instance().Open<ToastTip>(ToastType::Text, copied.empty() ? data.linkName : copied);
}

// ---- ContactPanel ----------------------------------------------------------------

void ContactPanel::Awake() {
  ins = this;
  gameObject()->SetActive(true);
  // Hidden by scale, not by deactivating the object; isShown reads this scale and ShowPanel sets
  // it back to 1.
  rect().SetLocalScale({0, 0, 0});
  scrollRect = gameObject()->FindComponent<engine::ScrollRect>("ScrollView");
  if (engine::ScrollRect* scroll = scrollRect.get()) scroll->SetEnabled(false);
  engine::Weak<ContactPanel> self(this);
  auto bind = [&](const char* path, void (ContactPanel::*action)()) {
    auto* button = gameObject()->FindComponent<engine::Button>(path);
    if (!button) {
      engine::Log::Warn("contact panel: no button at '{}'", path);
      return;
    }
    button->onClick.AddListener([self, action] {
      if (ContactPanel* panel = self.get()) (panel->*action)();
    });
  };
  bind("nextText", &ContactPanel::NotToday);
  bind("neverText", &ContactPanel::Never);
  bind("closeBtn", &ContactPanel::Close);
}

void ContactPanel::Start() {
  LoadRows();
  contone = gameObject()->Find("ScrollView/Viewport/Content");
  const int group = LanguageGroup();
  // Keyed by the text's own ID, not its line number; if an ID occurs twice, the later line wins.
  for (const auto& [id, text] : ReadRows<ContactLanData>(LanguageFile(group))) LanguageDic[text.ID] = text;
  SetLabel(gameObject(), "bg/title", Text(kTitleText));
  SetLabel(gameObject(), "nextText/Text", Text(kNotTodayText));
  SetLabel(gameObject(), "neverText/Text", Text(kNeverText));
  // The map is ordered by line number, so rows appear in file order. With group 2 and gameName 1,
  // a row with country 2 and locaGame 0 or 1 is listed, one with locaGame 2 is not. A link row
  // without an address is left out, since a tap would have nothing to open.
  for (const auto& [line, row] : contactDic) {
    if (row.country != group) continue;
    if (row.locaGame != 0 && row.locaGame != gameName) continue;
    if (row.formLink && row.arriveLink.empty()) continue;
    BuildRow(row);
  }
  if (!isAutoShow) return;
  if (ChoiceHidesToday()) {
    Close();
    return;
  }
  engine::Weak<ContactPanel> self(this);
  engine::Invoke(*this, kPendingShow, [self] {
    ContactPanel* panel = self.get();
    if (!panel) return;
    // A choice made meanwhile (another panel's buttons) still holds.
    if (ChoiceHidesToday()) {
      panel->Close();
      return;
    }
    panel->ShowPanel();
  }, kAutoShowDelay);
}

void ContactPanel::LoadRows() {
  contactDic.clear();
  for (auto& [line, row] : ReadRows<ContactData>("Data/commune")) contactDic[line] = std::move(row);
}

void ContactPanel::BuildRow(const ContactData& row) {
  GameObject* parent = contone.get();
  GameObject* obj = parent ? assets::InstantiatePrefab(kRowTemplate, parent) : nullptr;
  if (!obj) return;
  // Added only once the row's object exists, so indices in items match the listed rows without
  // gaps.
  items.emplace_back(row);
  const size_t index = items.size() - 1;
  obj->SetName("Row" + std::to_string(index));
  if (auto* icon = obj->FindComponent<engine::Image>("icon")) icon->SetSprite(assets::Sprite(kIconBundle, row.icon));
  if (auto* name = obj->FindComponent<engine::Text>("nameText")) name->SetText(row.socialname);
  if (auto* link = obj->FindComponent<engine::Text>("urlNameText")) link->SetText(row.linkName);
  // A link text with a line break needs more height, so text and underline both sit 20 units
  // lower.
  const engine::Vector2 at = row.linkName.find('\n') != std::string::npos ? engine::Vector2{235, -58} : engine::Vector2{235, -38};
  for (const char* path : {"urlNameText", "underLine"})
    if (GameObject* part = obj->Find(path)) part->rect().SetAnchoredPosition(at);
  if (auto* tap = obj->FindComponent<engine::Button>("urlNameText")) {
    engine::Weak<ContactPanel> self(this);
    // Captures the index, not a pointer to the item: items grows with later rows and may move its
    // elements.
    tap->onClick.AddListener([self, index] {
      ContactPanel* panel = self.get();
      if (panel && index < panel->items.size()) panel->items[index].OnClick();
    });
  }
}

void ContactPanel::ShowPanel() {
  rect().SetLocalScale({1, 1, 1});
  if (engine::ScrollRect* scroll = scrollRect.get()) scroll->SetEnabled(true);
  gameObject()->SetAsLastSibling();
}

bool ContactPanel::isShown() const { return rect().localScale().x > 0; }

void ContactPanel::Close() {
  // Cancelled first so that no delayed show is left for a panel that is going.
  engine::CancelInvoke(*this, kPendingShow);
  engine::Destroy(gameObject());
}

// The flag is never cleared; it lapses because the date stops matching. Stored on "2027-01-05", it
// hides the panel that day and no longer on "2027-01-06".
void ContactPanel::NotToday() {
  PrefsData& prefs = PrefsData::Instance();
  prefs.SetInt(kTodayNotKey, 1);
  prefs.SetInt(kDayKey, engine::WallClock::Now().day);
  prefs.SetString(kDateKey, Today());
  Close();
}

void ContactPanel::Never() {
  PrefsData::Instance().SetInt(kNeverKey, 1);
  Close();
}

// "Never" outranks the rest. On a first run the current day gets stored as the default, so a
// matching day alone must not hide the panel; the not-today flag has to be set too.
bool ContactPanel::ChoiceHidesToday() {
  if (ReadStored(kNeverKey, 0) == 1) return true;
  const bool notToday = ReadStored(kTodayNotKey, 0) == 1;
  const int day = ReadStored(kDayKey, engine::WallClock::Now().day);
  if (!notToday) return false;
  PrefsData& prefs = PrefsData::Instance();
  // A choice stored before the whole date was kept falls back to the day.
  if (!prefs.HasKey(kDateKey)) return day == engine::WallClock::Now().day;
  return prefs.GetString(kDateKey) == Today();
}

// The numbers are those of the country column in the contact rows, and LanguageFile maps the same
// ones to text files.
int ContactPanel::LanguageGroup() {
  switch (LanguageManager::Instance().GetSystemLanguage()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: return 1;
    case SystemLanguage::ChineseTraditional: return 3;
    default: return 2;
  }
}

const char* ContactPanel::LanguageFile(int group) {
  switch (group) {
    case 1: return "Data/language_Chinese";
    case 3: return "Data/language_ChineseTraditional";
    default: return "Data/language_English";
  }
}

// An unknown ID, or a call before Start has filled LanguageDic, gives an empty string, which
// SetLabel and OnClick both handle.
std::string ContactPanel::Text(int id) const {
  auto it = LanguageDic.find(id);
  return it == LanguageDic.end() ? std::string() : it->second.text;
}

void ContactPanel::OnDestroy() {
  // A newer panel may have taken over ins in its Awake; an older one going away must not clear
  // that.
  if (ins.unchecked() == this) ins.reset();
}

// ---- OpenContactBtn --------------------------------------------------------------

void OpenContactBtn::Awake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([] { Open(); });
}

ContactPanel* OpenContactBtn::Open() {
  engine::Scene* scene = engine::Scene::Current();
  GameObject* layer = scene ? scene->Find("CanvasRoot/CanvasWindows") : nullptr;
  if (!layer) {
    engine::Log::Warn("contact panel: no window layer to open it on");
    return nullptr;
  }
  GameObject* obj = assets::InstantiatePrefab(ContactPanel::kTemplate, layer);
  auto* panel = obj ? obj->GetComponent<ContactPanel>() : nullptr;
  if (!panel) {
    engine::Log::Error("contact panel: template '{}' is missing or has no ContactPanel", ContactPanel::kTemplate);
    return nullptr;
  }
  // Must be cleared before Start reads it, or the stored choices could close a panel the player
  // asked for. ShowPanel in turn must follow Awake, which sets the scale to 0.
  panel->isAutoShow = false;
  panel->ShowPanel();
  return panel;
}

}  // namespace game
