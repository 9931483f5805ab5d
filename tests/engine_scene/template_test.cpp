// JSON templates: loading, nesting, errors with positions, the component registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/resources.h"
#include "engine/core/layout.h"
#include "engine/core/recycling_list.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "helpers.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test writes small JSON templates into a temporary folder that SetUp makes the built-in
// resource root, loads or instantiates them through Templates, and then checks the object tree or
// the reported error. The root and the template cache are reached through static calls and so
// outlive a test, which is why SetUp and TearDown both clear the cache and TearDown puts the old
// root back. Load gives a shared template outside any scene, and Instantiate makes copies to work
// on. CoinBurst stands for a component that a game registers by name and fills through its own
// reader.
class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be read before SetBuiltinRoot replaces it, since TearDown restores this value.
    savedRoot_ = Resources::BuiltinRoot();
    // The running test's name is part of the folder name, so tests in one run don't see each
    // other's files.
    dir_ = fs::temp_directory_path() /
           ("scene_templates_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that broke off before TearDown may have left files under the same name, and a leftover
    // template would spoil the tests that expect a missing file.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Resources::SetBuiltinRoot(dir_.string());
    Templates::ClearCache();
  }
  // Runs before the fixture's members are destroyed, so the copies a test made are still in the
  // scene when the cache of their templates is dropped.
  void TearDown() override {
    Templates::ClearCache();
    Resources::SetBuiltinRoot(savedRoot_);
    fs::remove_all(dir_);
  }
  // Takes a path without its extension, as Templates::Load does, and creates the folders in
  // between. The stream is a temporary that closes at the end of its statement, so the text is on
  // disk before the next Load. Writing the same path again replaces the file but doesn't touch the
  // cache; call Templates::ClearCache() to be sure that the new text is read.
  void Write(const std::string& resourcePath, const std::string& text) {
    const fs::path p = dir_ / (resourcePath + ".json");
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // Has to give exactly the string that TemplateError::file() reports, because the tests compare
  // the two for equality.
  std::string PathOf(const std::string& resourcePath) const { return (dir_ / (resourcePath + ".json")).string(); }

  fs::path dir_;
  std::string savedRoot_;
  // Instantiate is given no scene, yet the layout test expects scene_.RunLayout() to arrange the
  // instantiated panel, so the copies must end up in this scene.
  Scene scene_;
};

// A game-side component defined outside the engine; it has no code for
// copies: its references point at each copy's own objects by themselves.
class CoinBurst : public ComponentT<CoinBurst> {
 public:
  // This 0 is what remains when the type is registered without a reader; the PlainBurst check
  // below relies on it being different from the 1 in RegisterCoinBurst.
  int maxIcon = 0;
  float range = 0;
  Ref<Image> iconTemplate;
  Ref<GameObject> target;
};

// Ties the type name used in JSON to the class and to a reader that takes the settings one by one.
// A key that no reader asks for is an error, so a new field needs its own line here before
// templates can set it.
void RegisterCoinBurst() {
  ComponentRegistry::Register<CoinBurst>("UICurrencyCollect", [](CoinBurst& c, TemplateSettings& s) {
    c.maxIcon = s.Int("maxIcon", 1);
    c.range = s.Float("range", 1);
    // The template holds a path, and the reader turns it into a reference to an object of the same
    // tree; for a Ref to a component, the object found must carry that component.
    s.Ref("iconTemplate", c.iconTemplate);
    s.Ref("target", c.target);
  });
}

}  // namespace

TEST_F(TemplateTest, LoadsTreeWithSettingsAndNestedRows) {
  // Both files must exist before the Load below, because nested templates are read together with
  // the outer one and a missing one makes the load fail.
  Write("Prefabs/Row", R"({
    "name": "RoomGridItem",
    "rect": {"sizeDelta": [200, 80]},
    "components": [{"type": "Image", "sprite": {"bundle": "roomcommon", "sprite": "cell"}}],
    "children": [{"name": "ads", "active": false}]
  })");
  Write("Panel/List", R"({
    "rect": {"stretch": true, "pivot": [0.5, 1]},
    "components": [{"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
    "children": [
      {"name": "BG", "rect": {"anchoredPosition": [10, -20], "localScale": [-1, 2], "localEulerAngles": 180},
       "components": [
         {"type": "Image", "color": "#FF000080", "imageType": "Filled", "fillMethod": "Radial360",
          "fillAmount": 0.25, "raycastTarget": false},
         {"type": "Button", "targetGraphic": "", "interactable": false}
       ]},
      {"name": "Content",
       "components": [{"type": "VerticalLayoutGroup", "spacing": 4, "padding": [1, 2, 3, 4],
                       "childAlignment": "MiddleCenter"}],
       "children": [
         {"template": "Prefabs/Row"},
         {"template": "Prefabs/Row", "name": "Second", "active": false, "rect": {"anchoredPosition": [0, -100]}}
       ]},
      {"name": "Title", "components": [{"type": "Text", "text": "你好", "fontSize": 40, "alignment": "UpperRight",
                                         "enabled": false}]}
    ]
  })");

  const GameObject* tmpl = Templates::Load("Panel/List");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(tmpl->name(), "List");  // named after its file
  // A template belongs to no scene; only its copies do.
  EXPECT_EQ(tmpl->scene(), nullptr);
  EXPECT_EQ(Templates::Load("Panel/List"), tmpl);  // cached

  GameObject* copy = Templates::Instantiate("Panel/List");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "List(Clone)");
  // The file sets no anchors: "stretch": true alone spreads them to the corners, while the pivot
  // given beside it still counts.
  EXPECT_EQ(copy->rect().anchorMax(), (Vector2{1, 1}));
  EXPECT_EQ(copy->rect().pivot(), (Vector2{0.5f, 1}));
  EXPECT_FLOAT_EQ(copy->FindComponentChecked<CanvasGroup>("").alpha, 0.5f);
  EXPECT_FALSE(copy->FindComponentChecked<CanvasGroup>("").blocksRaycasts);

  GameObject& bg = copy->FindChecked("BG");
  EXPECT_EQ(bg.rect().anchoredPosition(), (Vector2{10, -20}));
  // The file gives only two numbers for the scale, so z stays 1; the single number for the angles
  // is the turn about z.
  EXPECT_EQ(bg.rect().localScale(), (Vector3{-1, 2, 1}));
  EXPECT_EQ(bg.rect().localEulerAngles(), (Vector3{0, 0, 180}));
  auto* img = &bg.FindComponentChecked<Image>("");
  EXPECT_EQ(img->type, Image::Type::Filled);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
  // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(img->color.a, 128 / 255.0f, 1e-6f);
  EXPECT_FALSE(img->raycastTarget);
  // Comparing with the Image found in the copy proves that the reference was moved over from the
  // template's own Image.
  EXPECT_EQ(bg.FindComponentChecked<Button>("").targetGraphic.get(), img);  // "" = own object, in the copy
  EXPECT_FALSE(bg.FindComponentChecked<Button>("").interactable);

  auto* group = &copy->FindComponentChecked<VerticalLayoutGroup>("Content");
  EXPECT_FLOAT_EQ(group->spacing, 4);
  EXPECT_EQ(group->padding, (RectOffset{1, 2, 3, 4}));
  EXPECT_EQ(group->childAlignment, TextAnchor::MiddleCenter);

  // The nested row keeps its own name (no "(Clone)"), the second takes the overrides.
  GameObject* row = copy->Find("Content/RoomGridItem");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->rect().sizeDelta(), (Vector2{200, 80}));
  EXPECT_EQ(row->FindComponentChecked<Image>("").spriteRef, (SpriteRef{"roomcommon", "cell"}));
  EXPECT_FALSE(row->Find("ads")->activeSelf());
  GameObject* second = copy->Find("Content/Second");
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(second->rect().anchoredPosition(), (Vector2{0, -100}));
  // Overrides are merged key by key: the second row's "rect" names only anchoredPosition, so the
  // size still comes from Prefabs/Row.
  EXPECT_EQ(second->rect().sizeDelta(), (Vector2{200, 80}));

  auto* title = &copy->FindComponentChecked<Text>("Title");
  EXPECT_EQ(title->text, "你好");
  EXPECT_EQ(title->fontSize, 40);
  EXPECT_EQ(title->alignment, TextAnchor::UpperRight);
  EXPECT_FALSE(title->enabled());
}

TEST_F(TemplateTest, SpritesResolveAtInstantiation) {
  // Counts its lookups, so that the test can tell when and how often sprites are asked for.
  struct Source : SpriteSource {
    int calls = 0;
    SpritePtr GetSprite(std::string_view bundle, std::string_view name) override {
      ++calls;
      if (name == "missing") return nullptr;
      auto s = std::make_shared<Sprite>();
      s->bundle = bundle;
      s->name = name;
      s->width = 64;
      s->height = 32;
      return s;
    }
  };
  Write("Icon", R"({"components": [{"type": "Image", "sprite": {"bundle": "b", "sprite": "coin"}}],
                    "children": [{"name": "Gone", "components": [{"type": "Image", "sprite": {"bundle": "b", "sprite": "missing"}}]}]})");
  const GameObject* tmpl = Templates::Load("Icon");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(tmpl->GetComponent<Image>()->sprite, nullptr);  // nothing installed while loading

  // The test keeps its own shared pointer, so the counter can still be read after the source is
  // uninstalled.
  auto source = std::make_shared<Source>();
  SpriteSource::Install(source);
  GameObject* copy = Templates::Instantiate("Icon");
  // Uninstalled before the first ASSERT that follows, since a failing ASSERT leaves the test at
  // once and the source would stay installed for later tests.
  SpriteSource::Install(nullptr);
  auto* img = copy->GetComponent<Image>();
  ASSERT_NE(img->sprite, nullptr);
  EXPECT_EQ(img->sprite->name, "coin");
  img->SetNativeSize();
  // The template sets no size; 64 x 32 comes from the sprite, which shows that the copy holds the
  // resolved one.
  EXPECT_EQ(copy->rect().size(), (Vector2{64, 32}));
  // A sprite the source lacks leaves a null sprite with its reference kept.
  auto* gone = copy->FindComponent<Image>("Gone");
  EXPECT_EQ(gone->sprite, nullptr);
  EXPECT_EQ(gone->spriteRef.sprite, "missing");
  // One lookup for each of the two Images, the missing one included; neither the load nor
  // SetNativeSize added any.
  EXPECT_EQ(source->calls, 2);
}

TEST_F(TemplateTest, MalformedTemplatesReportFileLineColumnAndReason) {
  Write("Prefabs/Loop", R"({"children": [{"template": "Prefabs/Loop"}]})");
  struct Case {
    const char* what;
    const char* text;
    // Both count from 1.
    int line, column;
    const char* reason;  // a part of the reason
  };
  // Syntax errors point at where reading stopped, duplicate keys at the second key, and bad
  // settings at the value rather than its key. In the "colour" case the key starts at column 35
  // and its value at 45, so 45 is expected. Any change to the spacing of a text shifts its
  // numbers.
  const Case cases[] = {
      {"missing comma", "{\n  \"name\": \"A\"\n  \"active\": true\n}", 3, 3, "expected ',' or '}'"},
      {"unterminated string", "{\"name\": \"A}", 1, 13, "unterminated string"},
      {"trailing text", "{} x", 1, 4, "unexpected text after the end"},
      {"duplicate key", "{\"name\": \"A\",\n \"name\": \"B\"}", 2, 2, "duplicate key 'name'"},
      {"unknown component type",
       "{\"components\": [\n  {\"type\": \"Imagee\"}\n]}", 2, 12, "unknown component type 'Imagee'"},
      {"wrong value type",
       "{\"components\": [{\"type\": \"Text\",\n \"fontSize\": \"big\"}]}", 2, 14, "'fontSize' must be a whole number"},
      {"unknown setting",
       "{\"components\": [{\"type\": \"Image\", \"colour\": \"#FFFFFF\"}]}", 1, 45, "unknown setting 'colour' for Image"},
      {"bad colour",
       "{\"components\": [{\"type\": \"Image\", \"color\": \"red\"}]}", 1, 44, "'color' must be"},
      {"unknown enum value",
       "{\"components\": [{\"type\": \"Image\", \"imageType\": \"Fill\"}]}", 1, 48, "unknown value 'Fill'"},
      {"unknown key in an object", "{\"name\": \"A\", \"childs\": []}", 1, 25, "unknown key 'childs'"},
      {"bad rect vector", "{\"rect\": {\"pivot\": [0.5]}}", 1, 20, "[x, y] expected"},
      {"missing reference",
       "{\"components\": [{\"type\": \"ScrollRect\", \"content\": \"Viewport/Content\"}]}", 1, 51,
       "reference 'Viewport/Content' not found"},
      {"reference without the component",
       "{\"children\": [{\"name\": \"T\"}],\n \"components\": [{\"type\": \"Button\", \"targetGraphic\": \"T\"}]}", 2, 53,
       "reference 'T' has no Graphic"},
      {"missing nested template", "{\"children\": [{\"template\": \"Prefabs/Nope\"}]}", 1, 28,
       "nested template 'Prefabs/Nope' not found"},
      {"children not an array", "{\"children\": {}}", 1, 14, "an array of objects expected"},
  };
  scene_test::LogCapture quiet;
  for (const Case& c : cases) {
    Write("Bad", c.text);
    // Every case reuses the path "Bad", so the cache is emptied to make Load read the text just
    // written.
    Templates::ClearCache();
    try {
      Templates::Load("Bad");
      // Reached only if Load didn't throw. ADD_FAILURE doesn't leave the test, so the remaining
      // cases still run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const TemplateError& e) {
      EXPECT_EQ(e.file(), PathOf("Bad")) << c.what;
      EXPECT_EQ(e.line(), c.line) << c.what << ": " << e.what();
      EXPECT_EQ(e.column(), c.column) << c.what << ": " << e.what();
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.what << ": " << e.what();
      // rfind with start 0 can match only at the very beginning, so this checks that the message
      // starts with "file:line:".
      EXPECT_EQ(std::string(e.what()).rfind(PathOf("Bad") + ":" + std::to_string(c.line) + ":", 0), 0u) << e.what();
    }
  }
  // A template that includes itself is caught where it does so.
  try {
    // Written at the top of the test; ClearCache drops only loaded templates, so the file is still
    // there.
    Templates::Load("Prefabs/Loop");
    ADD_FAILURE() << "no error for a self-including template";
  } catch (const TemplateError& e) {
    EXPECT_EQ(e.file(), PathOf("Prefabs/Loop"));
    EXPECT_EQ(e.line(), 1);
    // The column of the "Prefabs/Loop" value, not of its "template" key, which starts at 16.
    EXPECT_EQ(e.column(), 28);
    EXPECT_NE(e.reason().find("includes itself"), std::string::npos) << e.what();
  }
  // A broken nested template names the inner file and where it was included.
  Write("Prefabs/Broken", "{\"name\": 5}");
  Write("Outer", "{\"children\": [\n {\"template\": \"Prefabs/Broken\"}]}");
  try {
    Templates::Load("Outer");
    ADD_FAILURE() << "no error for a broken nested template";
  } catch (const TemplateError& e) {
    EXPECT_EQ(e.file(), PathOf("Prefabs/Broken"));
    EXPECT_NE(e.reason().find("included from " + PathOf("Outer") + ":2:15"), std::string::npos) << e.what();
  }
}

// A missing top-level template is an ordinary result, null and a log line, whereas a missing
// nested one throws a TemplateError.
TEST_F(TemplateTest, MissingFileGivesNullAndOneLogLine) {
  scene_test::LogCapture log;
  EXPECT_EQ(Templates::Load("Panel/NoSuchPanel"), nullptr);
  EXPECT_EQ(Templates::Instantiate("Panel/NoSuchPanel"), nullptr);
  // An ASSERT, because the lines below index into the list. The first line comes from Load and the
  // second from Instantiate.
  ASSERT_EQ(log.lines.size(), 2u);  // one line per attempt
  EXPECT_NE(log.lines[0].text.find("Panel/NoSuchPanel"), std::string::npos);
  EXPECT_NE(log.lines[0].text.find(PathOf("Panel/NoSuchPanel")), std::string::npos);
  // A path that climbs out of the content folder is refused the same way.
  EXPECT_EQ(Templates::Load("../outside"), nullptr);
  // Once the file exists it loads (missing files are not cached).
  Write("Panel/NoSuchPanel", "{}");
  // The cache is deliberately not cleared before this, otherwise the check would pass even if
  // misses were remembered.
  EXPECT_NE(Templates::Load("Panel/NoSuchPanel"), nullptr);
}

TEST_F(TemplateTest, RegistryRoundTripForGameComponents) {
  RegisterCoinBurst();
  EXPECT_TRUE(ComponentRegistry::Has("UICurrencyCollect"));
  EXPECT_FALSE(ComponentRegistry::Has("UICurrentcyCollect"));
  // Asked while CoinBurst is registered under a single name; further down the same class gets a
  // second one.
  EXPECT_EQ(ComponentRegistry::NameOf(typeid(CoinBurst)), "UICurrencyCollect");
  EXPECT_EQ(ComponentRegistry::NameOf(typeid(Image)), "Image");

  // "Icon" and "/Gold/Image" both lead to children of the root here, as the component that names
  // them sits on the root itself.
  Write("Windows/Reward", R"({
    "components": [{"type": "UICurrencyCollect", "maxIcon": 7, "range": 1.5,
                    "iconTemplate": "Icon", "target": "/Gold/Image"}],
    "children": [
      {"name": "Icon", "active": false, "components": [{"type": "Image"}]},
      {"name": "Gold", "children": [{"name": "Image"}]}
    ]
  })");
  // Two copies of one template are needed to show that references don't lead to the template or to
  // the other copy.
  GameObject* a = Templates::Instantiate("Windows/Reward");
  GameObject* b = Templates::Instantiate("Windows/Reward");
  ASSERT_NE(a, nullptr);
  auto* ca = a->GetComponent<CoinBurst>();
  auto* cb = b->GetComponent<CoinBurst>();
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(ca->maxIcon, 7);
  EXPECT_FLOAT_EQ(ca->range, 1.5f);
  // Each copy points at its own children.
  EXPECT_EQ(ca->iconTemplate.get(), a->FindComponent<Image>("Icon"));
  EXPECT_EQ(ca->target.get(), a->Find("Gold/Image"));
  EXPECT_EQ(cb->target.get(), b->Find("Gold/Image"));
  EXPECT_NE(ca->target.get(), cb->target.get());

  // Without a reader the type is created with its defaults; settings are then unknown.
  ComponentRegistry::Register<CoinBurst>("PlainBurst");
  Write("Plain", R"({"components": [{"type": "PlainBurst"}]})");
  ASSERT_NE(Templates::Load("Plain"), nullptr);
  // 0 is the field's own initial value; a reader left over from the first registration would have
  // given 1.
  EXPECT_EQ(Templates::Load("Plain")->GetComponent<CoinBurst>()->maxIcon, 0);
  Write("PlainBad", R"({"components": [{"type": "PlainBurst", "maxIcon": 3}]})");
  // With no reader nothing asks for "maxIcon", so the load throws instead of dropping the setting
  // silently.
  EXPECT_THROW(Templates::Load("PlainBad"), TemplateError);
}

TEST_F(TemplateTest, ListRowTemplateLaysOutWhenInstantiated) {
  Write("Prefabs/TaskItem", R"({"rect": {"sizeDelta": [300, 120]}})");
  Write("TaskPanel", R"({
    "children": [{"name": "Content", "rect": {"pivot": [0.5, 1], "sizeDelta": [300, 0]},
                  "components": [{"type": "VerticalLayoutGroup", "spacing": 10},
                                 {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}]
  })");
  GameObject* panel = Templates::Instantiate("TaskPanel");
  GameObject* content = panel->Find("Content");
  const GameObject* row = Templates::Load("Prefabs/TaskItem");
  std::vector<GameObject*> rows;
  // Copies the loaded template straight under Content, the way a panel fills a list from a row
  // template.
  for (int i = 0; i < 3; ++i) rows.push_back(Instantiate(*row, content));
  scene_.RunLayout();
  // Three rows of 120 and two gaps of 10 make 380. The file gives Content a height of 0, so the
  // size comes from the ContentSizeFitter.
  EXPECT_FLOAT_EQ(content->rect().size().y, 3 * 120 + 2 * 10);
  EXPECT_EQ(rows[2]->name(), "TaskItem(Clone)");
  // Two rows with their gaps put the third row's top 2 * 130 = 260 down, and its centre is another
  // 60 below that, so y is -320.
  EXPECT_FLOAT_EQ(rows[2]->rect().anchoredPosition().y, -(2 * 130 + 60));
}

TEST_F(TemplateTest, RecyclingListReadsItsSettingsAndLoadsItsCellTemplate) {
  Write("Prefabs/Card", R"({"rect": {"sizeDelta": [90, 140]}, "components": [{"type": "Image"}],
    "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
  Write("BookPanel", R"({
    "children": [{"name": "Scroll View", "rect": {"sizeDelta": [300, 400]},
      "components": [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": false},
                     {"type": "RecyclingList", "cellTemplate": "Prefabs/Card", "lanes": 3, "margin": 0,
                      "spacing": [5, 10], "padding": [1, 2, 3, 4], "childAlignment": "UpperCenter"}],
      "children": [{"name": "Viewport", "rect": {"stretch": true},
        "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                  "sizeDelta": [0, 0]}}]}]}]
  })");
  GameObject* panel = Templates::Instantiate("BookPanel");
  ASSERT_NE(panel, nullptr);
  auto& list = panel->FindComponentChecked<RecyclingList>("Scroll View");
  EXPECT_EQ(list.lanes, 3);
  EXPECT_EQ(list.spacing, (Vector2{5, 10}));
  EXPECT_EQ(list.padding, (RectOffset{1, 2, 3, 4}));
  EXPECT_EQ(list.childAlignment, TextAnchor::UpperCenter);
  // Set before SetCount, so the cells built there are already filled with their row numbers.
  list.SetBinder([](GameObject& cell, int row) { cell.FindComponentChecked<Text>("Label").text = std::to_string(row); });
  list.SetCount(20);
  // The card's own size: 400 high shows lines 0..2 (3 + 150 + 150 = 303 < 400 < 453).
  EXPECT_EQ(list.builtCount(), 9);
  GameObject* cell = list.CellAt(4);
  ASSERT_NE(cell, nullptr);
  // A cell is named after its template and its row, without the "(Clone)" of a plain copy.
  EXPECT_EQ(cell->name(), "Card[4]");
  EXPECT_EQ(cell->parent(), panel->Find("Scroll View/Viewport/Content"));
  EXPECT_EQ(cell->FindComponentChecked<Text>("Label").text, "4");
  // The panel sets no "cellSize", so the size is taken from the card's own rect.
  EXPECT_EQ(cell->rect().size(), (Vector2{90, 140}));

  struct Bad {
    const char* settings;
    const char* reason;
  };
  const Bad bad[] = {
      {R"("axis": "Diagonal")", "unknown value 'Diagonal' (expected one of: Vertical, Horizontal)"},
      {R"("lanes": -1)", "'lanes' must be 0"},
      {R"("margin": -2)", "'margin' must be 0 or more"},
      {R"("cellSize": 90)", "'cellSize' must be [x, y]"},
      {R"("cellTemplate": "Prefabs/Nope")", "cell template 'Prefabs/Nope' not found"},
  };
  scene_test::LogCapture quiet;
  for (const Bad& b : bad) {
    // Each bad setting is put into an otherwise valid RecyclingList beside a ScrollRect, so that
    // the setting is the only thing to complain about.
    Write("BadList", std::string(R"({"components": [{"type": "ScrollRect"}, {"type": "RecyclingList", )") + b.settings +
                         "}]}");
    Templates::ClearCache();
    try {
      Templates::Load("BadList");
      ADD_FAILURE() << b.settings << ": no error";
    } catch (const TemplateError& e) {
      // Looks for a part of the reason, so the text around it may change without breaking the
      // test.
      EXPECT_NE(e.reason().find(b.reason), std::string::npos) << e.what();
    }
  }
}
