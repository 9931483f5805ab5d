// The contact panel: the game's contact channels (icon, name, link text) for
// the device's language group; a row opens its address or copies its text.
//
// It is a scene component of its own, not a panel of the panel framework:
//   - the scene holds one instance with isAutoShow set, which shows itself
//     3 s after it starts unless the player chose "never" or "not today"
//     (today's whole date, "welcomeDate");
//   - the room's contact button (OpenContactBtn) makes a fresh one and
//     shows it at once, whatever was chosen.
// Both live on the window layer ("CanvasRoot/CanvasWindows"), above the
// screens and below the toasts. Closing destroys it.
//
// Data: "Data/commune" (one JSON row per line, first and last line skipped;
// rows keyed by line number from 1) and the panel's texts "Data/language_Chinese",
// "Data/language_ChineseTraditional" or "Data/language_English" by language.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/object.h"
#include "engine/core/pointer.h"

namespace game {

struct ContactData {
  int locaGame = 0;         // the game the row belongs to; 0 = every game
  std::string icon;         // sprite name in the "contact" icon bundle
  std::string socialname;   // the row's title
  std::string linkName;     // shown under the title (may hold a line break); copied when not a link
  bool formLink = false;    // true: a tap opens arriveLink; false: a tap copies linkName
  std::string arriveLink;
  int country = 0;          // 1 Chinese (simplified or unspecified), 2 other languages, 3 traditional Chinese

  template <class V>
  void Visit(V& v) {
    v("locaGame", locaGame);
    v("icon", icon);
    v("socialname", socialname);
    v("linkName", linkName);
    v("formLink", formLink);
    v("arriveLink", arriveLink);
    v("country", country);
  }
};

struct ContactLanData {
  int ID = 0;
  std::string text;

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("text", text);
  }
};

// The row the tap acts on.
class ContactItem {
 public:
  explicit ContactItem(ContactData row) : data(std::move(row)) {}
  // A link row opens its address; a text row copies its text and shows
  // the copied toast (contact text 9090).
  void OnClick() const;
  ContactData data;
};

class ContactPanel final : public engine::ComponentT<ContactPanel> {
 public:
  ContactPanel() = default;
  ContactPanel(const ContactPanel& other) : ComponentT(other), gameName(other.gameName), isAutoShow(other.isAutoShow) {}

  static engine::Weak<ContactPanel> ins;  // the live panel

  int gameName = 1;        // this game's number in the maker's list of games
  bool isAutoShow = true;  // show 3 s after start (the scene's instance)
  std::map<int, ContactData> contactDic;       // line number -> row
  std::map<int, ContactLanData> LanguageDic;   // text ID -> text
  engine::Weak<engine::ScrollRect> scrollRect;
  engine::Weak<engine::GameObject> contone;    // "ScrollView/Viewport/Content"
  std::vector<ContactItem> items;              // the listed rows, in order

  // Scale 1, the list on, in front of its siblings.
  void ShowPanel();
  void Close();
  // The two choices (each closes the panel).
  void NotToday();
  void Never();
  bool isShown() const;
  // Whether the automatic show is off by the stored choices, for today.
  static bool ChoiceHidesToday();
  // The language group of the device language (1, 2 or 3) and its text file.
  static int LanguageGroup();
  static const char* LanguageFile(int group);
  std::string Text(int id) const;

  static constexpr const char* kTemplate = "Prefabs/contactPanel";
  static constexpr const char* kRowTemplate = "Prefabs/contactItem";
  static constexpr const char* kIconBundle = "contact";
  static constexpr float kAutoShowDelay = 3;
  static constexpr int kCopiedText = 9090;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadRows();
  void BuildRow(const ContactData& row);
};

// The contact button: a fresh contact panel on the window layer, shown at once.
class OpenContactBtn final : public engine::ComponentT<OpenContactBtn> {
 public:
  // Makes and shows the panel; null when its template is missing.
  static ContactPanel* Open();

 protected:
  void Awake() override;
};

}  // namespace game
