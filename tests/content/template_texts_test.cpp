// The words on the shipped screens: every visible text of a template comes
// from the language tables (a literal is only allowed for numbers and
// symbols), and every button label fits its button in English, simplified
// and traditional Chinese.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/components.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/front/scene_renderer.h"
#include "engine/front/text.h"
#include "game/app/dressup_game.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/table_manager.h"
#include "game/core/language_text.h"
#include "game/currency/currency_collect.h"
#include "game/core/panel_registry.h"
#include "game/wheel/plate.h"
#include "tests/support/canvas_scene.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Texts by ID of one language.
using Texts = std::map<int, std::string>;

struct Language {
  const char* table;
  Texts texts;
  const Language* contact = nullptr;  // the contact panel's own texts in this language
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

// Templates that are not the game's own screens: the scene layout, the
// engine's test fixtures, and the advertising service's video and banner
// (on a phone the ad service draws those itself, in its own words).
bool Skipped(const std::string& rel) {
  return rel.rfind("art/", 0) == 0 || rel.rfind("Fixture/", 0) == 0 || rel.rfind("Scene/", 0) == 0 ||
         rel == "Windows/AdOverlay.json" || rel == "Windows/AdBanner.json";
}

// What a template may write itself: numbers and symbols ("0", "+1", "X6",
// "12:30", "3/7", the "?" of a help button) and the colour channels of the
// colour picker.
bool AllowedLiteral(const std::string& text) {
  static const std::regex symbols(R"(^[xX×]?[0-9 +\-/:.,%()#?!]*$)");
  static const std::set<std::string> channels = {"R", "G", "B"};
  return std::regex_match(text, symbols) || channels.contains(text);
}

const json* FindComponent(const json& obj, const char* type) {
  if (!obj.contains("components")) return nullptr;
  for (const auto& c : obj["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

// Every text of one template that does not come from the language tables,
// or names a text some language lacks: one line per problem.
void TextProblems(const json& obj, const std::string& path, const std::vector<const Language*>& languages,
                  std::vector<std::string>& out) {
  const std::string here = path.empty() ? obj.value("name", "(root)") : path + "/" + obj.value("name", "?");
  if (const json* text = FindComponent(obj, "Text")) {
    const std::string literal = text->value("text", "");
    const json* lang = FindComponent(obj, "LanguageText");
    if (lang) {
      std::vector<int> ids{lang->value("id", 0)};
      for (const auto& alt : lang->value("alternatives", json::array())) ids.push_back(alt.get<int>());
      const bool contact = lang->value("table", "") == "contact";
      for (int id : ids)
        for (const Language* l : languages) {
          const Language* in = contact ? l->contact : l;
          if (!in || !in->texts.contains(id))
            out.push_back(here + ": text " + std::to_string(id) + " is not in " + (in ? in->table : "a contact table"));
        }
      if (!literal.empty()) out.push_back(here + ": has both a LanguageText and the literal \"" + literal + "\"");
    } else if (!AllowedLiteral(literal)) {
      out.push_back(here + ": literal text \"" + literal + "\" (give it a LanguageText)");
    }
  }
  if (obj.contains("children"))
    for (const auto& child : obj["children"]) TextProblems(child, path.empty() && !obj.contains("name") ? "" : here, languages, out);
}

class TemplateTexts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Resources::SetBuiltinRoot(DRESSUP_SOURCE_CONTENT);
    for (Language* l : {&en_, &cn_, &tw_, &contactEn_, &contactCn_, &contactTw_}) {
      game::TableDict<int, game::LanguageJsonObject> rows;
      game::TableManager::Instance().LoadTable(l->table, rows);
      for (const auto& [id, row] : rows) l->texts[id] = row.text;
    }
    en_.contact = &contactEn_;
    cn_.contact = &contactCn_;
    tw_.contact = &contactTw_;
  }
  static std::vector<const Language*> All() { return {&en_, &cn_, &tw_}; }

  static std::vector<std::pair<std::string, json>> ShippedTemplates() {
    std::vector<std::pair<std::string, json>> out;
    for (const auto& e : fs::recursive_directory_iterator(DRESSUP_SOURCE_CONTENT)) {
      const std::string rel = fs::relative(e.path(), DRESSUP_SOURCE_CONTENT).string();
      if (!e.is_regular_file() || e.path().extension() != ".json" || Skipped(rel)) continue;
      std::ifstream in(e.path());
      out.emplace_back(rel, json::parse(in));
    }
    return out;
  }

  static Language en_, cn_, tw_, contactEn_, contactCn_, contactTw_;
};

Language TemplateTexts::en_{"Table/language_en", {}};
Language TemplateTexts::cn_{"Table/language_cn", {}};
Language TemplateTexts::tw_{"Table/language_tw", {}};
Language TemplateTexts::contactEn_{"Data/language_English", {}};
Language TemplateTexts::contactCn_{"Data/language_Chinese", {}};
Language TemplateTexts::contactTw_{"Data/language_ChineseTraditional", {}};

TEST_F(TemplateTexts, TheCheckFindsLiteralsAndTextsALanguageLacks) {
  const Language contactOne{"contact one", {{9, "Mail"}}}, contactTwo{"contact two", {{9, "邮件"}}};
  const Language one{"one", {{10, "Hello"}}, &contactOne}, two{"two", {{10, "你好"}, {11, "再见"}}, &contactTwo};
  struct Case {
    const char* name;
    json text;          // the Text component
    json languageText;  // null: none
    int problems;
  };
  const Case cases[] = {
      {"a number", {{"type", "Text"}, {"text", "+1"}}, nullptr, 0},
      {"a multiplier", {{"type", "Text"}, {"text", "X60"}}, nullptr, 0},
      {"an empty text", {{"type", "Text"}, {"text", ""}}, nullptr, 0},
      {"a word", {{"type", "Text"}, {"text", "Dress Up!"}}, nullptr, 1},
      {"Chinese", {{"type", "Text"}, {"text", "骰子换装屋"}}, nullptr, 1},
      {"a known text", {{"type", "Text"}, {"text", ""}}, {{"type", "LanguageText"}, {"id", 10}}, 0},
      {"a text one language lacks", {{"type", "Text"}, {"text", ""}}, {{"type", "LanguageText"}, {"id", 11}}, 1},
      {"an alternative nobody has",
       {{"type", "Text"}, {"text", ""}},
       {{"type", "LanguageText"}, {"id", 10}, {"alternatives", {12}}},
       2},
      {"a literal beside the text", {{"type", "Text"}, {"text", "Hi"}}, {{"type", "LanguageText"}, {"id", 10}}, 1},
      {"a contact text", {{"type", "Text"}, {"text", ""}}, {{"type", "LanguageText"}, {"id", 9}, {"table", "contact"}}, 0},
      {"a contact text it lacks",
       {{"type", "Text"}, {"text", ""}},
       {{"type", "LanguageText"}, {"id", 10}, {"table", "contact"}},
       2},
  };
  for (const Case& c : cases) {
    json label = {{"name", "Label"}, {"components", json::array({c.text})}};
    if (!c.languageText.is_null()) label["components"].push_back(c.languageText);
    const json tmpl = {{"children", json::array({{{"name", "BG"}, {"children", json::array({label})}}})}};
    std::vector<std::string> problems;
    TextProblems(tmpl, "", {&one, &two}, problems);
    EXPECT_EQ(static_cast<int>(problems.size()), c.problems) << c.name << ": " << ::testing::PrintToString(problems);
  }
}

TEST_F(TemplateTexts, EveryVisibleTextOfTheShippedTemplatesComesFromTheLanguageTables) {
  std::vector<std::string> problems;
  const auto templates = ShippedTemplates();
  ASSERT_GT(templates.size(), 20u);
  for (const auto& [rel, doc] : templates) {
    std::vector<std::string> found;
    TextProblems(doc, "", All(), found);
    for (const auto& p : found) problems.push_back(rel + ": " + p);
  }
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// ---- labels that fit --------------------------------------------------------------------

struct Label {
  engine::Text* text;
  const game::LanguageText* language;
};

// A button label as it is laid out: the text at each language and each text
// the label may show, at its best-fit size.
class ButtonLabels : public TemplateTexts {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    engine::Templates::ClearCache();
    ASSERT_TRUE(fonts_.available()) << "the game's font is needed to measure the labels";
    engine::TextMeasurer::Install(std::make_shared<engine::FontTextMeasurer>(fonts_));
    game::CommonData::Reset();
    game::CommonData::Instance().Init();
    game::LanguageManager::Instance().SetSystemLanguage(game::SystemLanguage::English);
    game::LanguageManager::Instance().Init();
    game::PanelRegistry::Clear();
    game::DressupGame::RegisterComponents();
    game::DressupGame::RegisterPanels();
    game::RegisterCurrencyComponents();
    game::Plate::Register();  // the wheel registers it as it opens
    scene_ = std::make_unique<engine::Scene>();
    root_ = test_support::BuildCanvasRoot(*scene_, engine::Vector2{1080, 1920});
    // Copies go under an inactive holder: laid out, but none of their
    // components wakes up (they would start the screens' own logic).
    holder_ = root_->AddChild("Holder");
    holder_->rect().SetAnchorMin({0, 0});
    holder_->rect().SetAnchorMax({1, 1});
    holder_->rect().SetSizeDelta({0, 0});
    holder_->SetActive(false);
  }
  void TearDown() override {
    scene_.reset();
    game::PanelRegistry::Clear();
    game::CommonData::Reset();
    engine::Templates::ClearCache();
    engine::TextMeasurer::Install(nullptr);
    engine::Log::SetStderrEnabled(true);
  }

  // Problems of the labels below `button`, in one language.
  void CheckButton(const std::string& where, engine::Button& button, const Language& lang,
                   std::vector<std::string>& out) {
    engine::Vector3 b[4];
    button.transform().GetWorldCorners(b);
    for (Label label : Labels(button)) {
      engine::Text& text = *label.text;
      const std::string path = where + ":" + PathOf(*text.gameObject()) + " [" + lang.table + "]";
      if (!text.bestFit) out.push_back(path + ": a button label needs best fit");
      engine::Vector3 t[4];
      text.transform().GetWorldCorners(t);
      // A label on the button stays inside it, clear of its rounded ends by a
      // fifth of its height (a caption below an icon button is not on it).
      const float cx = (t[0].x + t[2].x) / 2, cy = (t[0].y + t[2].y) / 2;
      const bool onButton = cx > b[0].x && cx < b[2].x && cy > b[0].y && cy < b[2].y;
      const float inset = 0.2f * (b[1].y - b[0].y);
      if (onButton && (t[0].x < b[0].x + inset - 0.5f || t[2].x > b[2].x - inset + 0.5f || t[0].y < b[0].y - 0.5f ||
                       t[2].y > b[2].y + 0.5f))
        out.push_back(path + ": the label's box reaches past the button or into its rounded ends");
      std::vector<int> ids{label.language->id};
      ids.insert(ids.end(), label.language->alternatives.begin(), label.language->alternatives.end());
      const Texts& texts = label.language->table == "contact" && lang.contact ? lang.contact->texts : lang.texts;
      for (int id : ids) {
        auto found = texts.find(id);
        if (found == texts.end()) continue;  // the text check reports it
        text.SetText(game::LanguageManager::Format(found->second, {"88", "88", "88"}));
        const int size = text.resolvedFontSize();
        const auto lines = engine::TextMeasurer::Get().Layout(
            text.text, size, text.horizontalOverflow == engine::Text::HorizontalOverflow::Wrap ? text.transform().size().x : 0);
        if (!text.fitsAtResolvedSize())
          out.push_back(path + ": \"" + text.text + "\" does not fit even at size " + std::to_string(size));
        else if (lines.size() > 1)
          out.push_back(path + ": \"" + text.text + "\" breaks into " + std::to_string(lines.size()) + " lines");
      }
    }
  }

  static std::string PathOf(const engine::GameObject& o) {
    std::string p = o.name();
    for (const engine::GameObject* up = o.parent(); up && up->parent() && up->parent()->name() != "Holder"; up = up->parent())
      p = up->name() + "/" + p;
    return p;
  }

  // The labels of a button: texts with a LanguageText below it, not below a button inside it.
  static std::vector<Label> Labels(engine::Button& button) {
    std::vector<Label> out;
    for (engine::Text* t : button.gameObject()->GetComponentsInChildren<engine::Text>(true)) {
      const auto* lang = t->gameObject()->GetComponent<game::LanguageText>();
      if (!lang) continue;
      bool own = true;
      for (const engine::GameObject* up = t->gameObject(); up && up != button.gameObject(); up = up->parent())
        if (up != t->gameObject() && up->GetComponent<engine::Button>()) own = false;
      if (own) out.push_back({t, lang});
    }
    return out;
  }

  engine::FontLibrary fonts_;
  std::unique_ptr<engine::Scene> scene_;
  engine::GameObject* root_ = nullptr;
  engine::GameObject* holder_ = nullptr;
};

TEST_F(ButtonLabels, EveryButtonLabelFitsItsButtonInEveryLanguage) {
  std::vector<std::string> problems;
  int checked = 0;
  for (const auto& [rel, doc] : ShippedTemplates()) {
    const std::string path = rel.substr(0, rel.size() - 5);  // without ".json"
    engine::GameObject* copy = engine::Templates::Instantiate(path, holder_);
    ASSERT_NE(copy, nullptr) << path;
    for (engine::Button* button : copy->GetComponentsInChildren<engine::Button>(true))
      for (const Language* lang : All()) {
        const size_t before = problems.size();
        CheckButton(path, *button, *lang, problems);
        if (!Labels(*button).empty() && problems.size() == before) ++checked;
      }
    engine::DestroyImmediate(copy);
  }
  EXPECT_GT(checked, 30) << "button labels measured";
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST_F(ButtonLabels, ALabelTooLongForItsButtonIsReported) {
  // A small button whose label is one long text in one language.
  engine::GameObject* button = holder_->AddChild("Button");
  button->rect().SetSizeDelta({220, 96});
  button->AddComponent<engine::Image>();
  engine::Button& b = *button->AddComponent<engine::Button>();
  engine::GameObject* label = button->AddChild("Text");
  label->rect().SetSizeDelta({160, 80});
  engine::Text& text = *label->AddComponent<engine::Text>();
  text.fontSize = 40;
  text.bestFit = true;
  text.minSize = 30;
  text.horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
  game::LanguageText& lang = *label->AddComponent<game::LanguageText>();
  lang.id = 1;
  const Language fits{"short", {{1, "OK"}}}, wide{"long", {{1, "Watch the whole video to get it"}}};
  std::vector<std::string> problems;
  CheckButton("fixture", b, fits, problems);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
  CheckButton("fixture", b, wide, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("does not fit"), std::string::npos) << problems[0];
  // Stretched over the whole button, the label runs into the rounded ends.
  problems.clear();
  label->rect().SetSizeDelta({220, 96});
  CheckButton("fixture", b, fits, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("rounded ends"), std::string::npos) << problems[0];
}

}  // namespace
