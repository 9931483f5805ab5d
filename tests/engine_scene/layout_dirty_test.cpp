// Layouts are redone when something they read changes, once per frame, and
// cost nothing otherwise; the result is always what a full layout gives.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/frame.h"
#include "engine/core/layout.h"
#include "engine/core/scene.h"
#include "helpers.h"

using namespace engine;

namespace {

// A column that counts how often it is laid out.
class CountingColumn final : public ComponentT<CountingColumn, HorizontalOrVerticalLayoutGroup> {
 public:
  int layouts = 0;
  void SetLayoutAlong(int axis) override {
    if (axis == 0) ++layouts;  // once per layout: x comes first
    Layout(true, axis);
  }
  Vector2 PreferredSize() const override { return Preferred(true); }
};

// Every layout value of every object below `root`, as text: two equal
// snapshots mean two identical layouts.
std::string Snapshot(const GameObject& root) {
  std::ostringstream out;
  std::function<void(const GameObject&, const std::string&)> walk = [&](const GameObject& o, const std::string& path) {
    if (o.IsDestroyed()) return;
    const RectTransform& r = o.rect();
    out << path << " a" << r.anchorMin().x << "," << r.anchorMin().y << "-" << r.anchorMax().x << "," << r.anchorMax().y
        << " p" << r.anchoredPosition().x << "," << r.anchoredPosition().y << " s" << r.sizeDelta().x << ","
        << r.sizeDelta().y << "\n";
    for (int i = 0; i < o.childCount(); ++i) walk(*o.GetChild(i), path + "/" + std::to_string(i) + o.GetChild(i)->name());
  };
  walk(root, "root");
  return out.str();
}

// What a whole layout from scratch gives for the tree as it stands: a copy
// outside any scene (where nothing is known about where the layouts are, so
// all of it is walked), laid out in full.
std::string FullLayout(const GameObject& root) {
  std::unique_ptr<GameObject> copy = CloneTree(root);
  LayoutRebuilder::ForceRebuild(*copy);
  return Snapshot(*copy);
}

GameObject* Box(GameObject* parent, const std::string& name, Vector2 size) {
  GameObject* o = parent->AddChild(name);
  o->rect().SetSizeDelta(size);
  return o;
}

// A panel 600 x 800 holding a column list (fitted to its entries, entries as
// wide as the column) with a plain entry, a wrapped text, an entry with a
// LayoutElement and a nested row; and, beside it, a second independent list.
struct Panel {
  Scene scene;
  GameObject* root = nullptr;
  GameObject* content = nullptr;
  CountingColumn* column = nullptr;
  GameObject* plain = nullptr;
  GameObject* label = nullptr;
  GameObject* fixed = nullptr;
  GameObject* row = nullptr;
  GameObject* other = nullptr;
  CountingColumn* otherColumn = nullptr;

  Panel() {
    Frame::ResetTiming();
    root = scene.Create("Panel");
    root->rect().SetSizeDelta({600, 800});
    content = root->AddChild("Content");
    content->rect().SetAnchorMin({0, 1});
    content->rect().SetAnchorMax({1, 1});
    content->rect().SetPivot({0.5f, 1});
    content->rect().SetSizeDelta({-20, 0});
    column = content->AddComponent<CountingColumn>();
    column->spacing = 10;
    column->padding = {5, 5, 5, 5};
    column->childControlWidth = true;
    column->childControlHeight = true;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    plain = Box(content, "Plain", {100, 60});
    label = Box(content, "Label", {100, 30});
    auto* t = label->AddComponent<Text>();
    t->text = "a few words that wrap";
    t->fontSize = 20;  // 10 units per Latin character in the headless measurer
    fixed = Box(content, "Fixed", {100, 10});
    fixed->AddComponent<LayoutElement>()->preferredHeight = 50;
    row = Box(content, "Row", {100, 40});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 4;
    h->childControlWidth = true;
    for (const char* w : {"ab", "abcd"}) {
      auto* wt = Box(row, w, {10, 10})->AddComponent<Text>();
      wt->text = w;
      wt->fontSize = 20;
    }
    other = root->AddChild("Other");
    other->rect().SetPivot({0.5f, 1});
    other->rect().SetSizeDelta({200, 0});
    otherColumn = other->AddComponent<CountingColumn>();
    other->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) Box(other, "O" + std::to_string(i), {50, 30});
  }
  ~Panel() { Frame::ResetTiming(); }

  // The front end's frame: the frame's own layout step, then once more before drawing.
  void FrontEndFrame() {
    Frame::Step(&scene, 1.0 / 60);
    scene.RunLayout();
    scene.RunLayout();
  }
  Text& LabelText() const { return label->FindComponentChecked<Text>(""); }
};

}  // namespace

TEST(LayoutOnChange, ADirtyLayoutRunsOncePerFrameACleanOneNotAtAll) {
  Panel p;
  p.FrontEndFrame();
  EXPECT_EQ(p.column->layouts, 1) << "laid out once on the first frame, though layout ran three times";
  EXPECT_EQ(p.otherColumn->layouts, 1);
  const long long roots = p.scene.layoutStats().roots;

  for (int i = 0; i < 5; ++i) p.FrontEndFrame();
  EXPECT_EQ(p.column->layouts, 1) << "nothing changed: not laid out";
  EXPECT_EQ(p.otherColumn->layouts, 1);
  EXPECT_EQ(p.scene.layoutStats().roots, roots);

  // A change to one list lays out that list only, once, however many changes the frame had.
  p.plain->rect().SetSizeDelta({100, 80});
  p.LabelText().text = "other words";
  Box(p.content, "New", {100, 20});
  p.FrontEndFrame();
  EXPECT_EQ(p.column->layouts, 2);
  EXPECT_EQ(p.otherColumn->layouts, 1);

  // A change made after the frame's layout step is laid out before drawing.
  Frame::Step(&p.scene, 1.0 / 60);
  p.plain->SetActive(false);
  p.scene.RunLayout();
  EXPECT_EQ(p.column->layouts, 3);
  p.scene.RunLayout();
  EXPECT_EQ(p.column->layouts, 3);

  // Positions, scale and rotation are not inputs of a layout.
  p.content->rect().SetAnchoredPosition({3, 4});
  p.root->rect().SetLocalScale({2, 2, 1});
  p.row->rect().SetLocalEulerAngles({0, 0, 30});
  p.LabelText().color = Color{1, 0, 0, 1};
  p.FrontEndFrame();
  EXPECT_EQ(p.column->layouts, 3);
  EXPECT_EQ(p.otherColumn->layouts, 1);
}

TEST(LayoutOnChange, EveryInputOfALayoutLaysItOutAgain) {
  struct Case {
    const char* what;
    std::function<void(Panel&)> change;
    bool movesSomething = true;  // false: laid out again, but everything stays where it was
  };
  const std::string longText(200, 'x');
  const Case cases[] = {
      {"an entry's size", [](Panel& p) { p.plain->rect().SetSizeDelta({100, 90}); }},
      {"an entry's pivot", [](Panel& p) { p.plain->rect().SetPivot({0, 0}); }},
      {"an entry added", [](Panel& p) { Box(p.content, "Added", {10, 70}); }},
      {"an entry destroyed", [](Panel& p) { Destroy(p.fixed); }},
      {"an entry moved first", [](Panel& p) { p.row->SetAsFirstSibling(); }},
      {"an entry hidden", [](Panel& p) { p.label->SetActive(false); }},
      {"an entry moved in from elsewhere", [](Panel& p) { p.other->GetChild(0)->SetParent(p.content, false); }},
      {"an entry moved out", [](Panel& p) { p.plain->SetParent(p.other, false); }},
      {"a text's words", [longText](Panel& p) { p.LabelText().text = longText; }},
      {"a text's size", [](Panel& p) { p.LabelText().fontSize = 40; }},
      {"a text's line spacing", [](Panel& p) { p.LabelText().lineSpacing = 2; }},
      {"a text's wrapping", [longText](Panel& p) {
         p.LabelText().text = longText;
         p.scene.RunLayout();
         p.LabelText().horizontalOverflow = Text::HorizontalOverflow::Overflow;
       }},
      {"a text switched off", [](Panel& p) { p.LabelText().SetEnabled(false); }, false},
      {"a text added", [longText](Panel& p) { p.plain->AddComponent<Text>()->text = longText; }},
      {"a layout element's value", [](Panel& p) { p.fixed->GetComponent<LayoutElement>()->preferredHeight = 120; }},
      {"a layout element's ignore flag", [](Panel& p) { p.fixed->GetComponent<LayoutElement>()->ignoreLayout = true; }},
      {"a layout element removed", [](Panel& p) { Destroy(p.fixed->GetComponent<LayoutElement>()); }, false},
      {"the column's spacing", [](Panel& p) { p.column->spacing = 30; }},
      {"the column's padding", [](Panel& p) { p.column->padding = {0, 40, 20, 0}; }},
      {"the column's alignment", [](Panel& p) {
         p.column->childControlWidth = false;
         p.scene.RunLayout();
         p.column->childAlignment = TextAnchor::UpperRight;
       }},
      {"the fitter's mode", [](Panel& p) {
         p.content->GetComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::MinSize;
       }},
      {"the nested row's words", [longText](Panel& p) { p.row->FindComponentChecked<Text>("ab").text = "abcdefgh"; }},
      {"the nested row's group removed", [](Panel& p) { Destroy(p.row->GetComponent<HorizontalLayoutGroup>()); }, false},
      {"the panel resized (the list follows its width)", [](Panel& p) { p.root->rect().SetSizeDelta({300, 800}); }},
      {"the list's anchors", [](Panel& p) { p.content->rect().SetAnchorMax({0.5f, 1}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Panel p;
    p.FrontEndFrame();
    const int before = p.column->layouts;
    const std::string laidOut = Snapshot(*p.root);
    c.change(p);
    p.FrontEndFrame();
    EXPECT_GT(p.column->layouts, before) << "the change was not noticed";
    const std::string dirty = Snapshot(*p.root);
    if (c.movesSomething) {
      EXPECT_NE(dirty, laidOut) << "the change did nothing (a weak case)";
    }
    EXPECT_EQ(FullLayout(*p.root), dirty) << "a full layout differs from the one redone on change";
  }
}

TEST(LayoutOnChange, AHiddenListIsLaidOutWhenShown) {
  Panel p;
  p.FrontEndFrame();
  p.content->SetActive(false);
  p.FrontEndFrame();
  const int before = p.column->layouts;
  // Changes while hidden cost nothing now ...
  Box(p.content, "Added", {10, 70});
  p.LabelText().text = std::string(120, 'y');
  p.FrontEndFrame();
  EXPECT_EQ(p.column->layouts, before);
  // ... and show once it is back.
  p.content->SetActive(true);
  p.FrontEndFrame();
  EXPECT_EQ(p.column->layouts, before + 1);
  EXPECT_EQ(FullLayout(*p.root), Snapshot(*p.root));
}

TEST(LayoutOnChange, AListMovedElsewhereFollowsItsNewParent) {
  Panel p;
  p.FrontEndFrame();
  // Moved, with its entries, under a plain frame in another plain frame.
  GameObject* frame = p.scene.Create("Frame");
  frame->rect().SetSizeDelta({400, 900});
  GameObject* inner = frame->AddChild("Inner");
  inner->rect().SetAnchorMin({0, 0});
  inner->rect().SetAnchorMax({1, 1});
  inner->rect().SetSizeDelta({0, 0});
  p.content->SetParent(inner, false);
  p.FrontEndFrame();
  const int before = p.column->layouts;
  EXPECT_FLOAT_EQ(p.content->rect().size().x, 380);
  // The outer frame's width reaches the list through the stretched inner one.
  frame->rect().SetSizeDelta({250, 900});
  p.FrontEndFrame();
  EXPECT_EQ(p.column->layouts, before + 1);
  const std::string dirty = Snapshot(*frame);
  LayoutRebuilder::ForceRebuild(*frame);
  EXPECT_EQ(Snapshot(*frame), dirty);
  // The frame it left no longer lays anything out for it.
  const int forced = p.column->layouts;
  p.root->rect().SetSizeDelta({100, 100});
  p.FrontEndFrame();
  EXPECT_EQ(p.column->layouts, forced);
}

TEST(LayoutOnChange, AListShownAndHiddenEveryFrameIsWatchedOnce) {
  Panel p;
  p.FrontEndFrame();
  const size_t watched = p.scene.layoutStats().watched;
  EXPECT_EQ(watched, 6u) << "2 columns, 2 fitters, a row, a layout element";
  for (int i = 0; i < 50; ++i) {
    p.content->SetActive(false);
    p.content->SetActive(true);
    p.FrontEndFrame();
  }
  EXPECT_EQ(p.scene.layoutStats().watched, watched);
  // Switched off, it is no longer compared; back on, it is again, once.
  p.content->SetActive(false);
  p.FrontEndFrame();
  EXPECT_EQ(p.scene.layoutStats().watched, watched - 4);
  p.content->SetActive(true);
  p.FrontEndFrame();
  EXPECT_EQ(p.scene.layoutStats().watched, watched);
  p.column->spacing = 40;  // and its settings still count
  const int before = p.column->layouts;
  p.FrontEndFrame();
  EXPECT_EQ(p.column->layouts, before + 1);
}

TEST(LayoutOnChange, ForceRebuildLaysOutAtOnceAndCountsForTheFrame) {
  Panel p;
  p.FrontEndFrame();
  Box(p.content, "Added", {10, 70});
  // A panel reading a laid-out value right after a change lays out at once.
  LayoutRebuilder::ForceRebuild(*p.content);
  EXPECT_FLOAT_EQ(p.content->FindChecked("Added").rect().anchoredPosition().y,
                  -(5 + 60 + 10 + p.label->rect().size().y + 10 + 50 + 10 + p.row->rect().size().y + 10 + 70 / 2.0f));
  const int after = p.column->layouts;
  p.FrontEndFrame();
  EXPECT_EQ(p.column->layouts, after) << "already laid out: the frame does not do it again";

  // A tree outside any scene is laid out by ForceRebuild too.
  GameObject free("Free");
  free.rect().SetSizeDelta({100, 100});
  free.AddComponent<VerticalLayoutGroup>();
  GameObject* a = free.AddChild("A");
  a->rect().SetSizeDelta({10, 10});
  GameObject* b = free.AddChild("B");
  b->rect().SetSizeDelta({10, 10});
  LayoutRebuilder::ForceRebuild(free);
  EXPECT_FLOAT_EQ(b->rect().anchoredPosition().y, -15);
}

TEST(LayoutOnChange, RandomChangesGiveWhatAFullLayoutGives) {
  // Lists in lists, grids, fitters, texts and layout elements, changed at
  // random: after every frame, a full layout must change nothing.
  Scene scene;
  Frame::ResetTiming();
  std::mt19937 rng(20240611);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  GameObject* root = scene.Create("Root");
  root->rect().SetSizeDelta({800, 1200});
  // Weak: destroyed entries are freed at the end of their frame.
  std::vector<Weak<GameObject>> objects{root};
  std::vector<Weak<GameObject>> containers;
  auto addContainer = [&](GameObject* parent, int kind) {
    GameObject* c = parent->AddChild("C" + std::to_string(objects.size()));
    c->rect().SetSizeDelta({static_cast<float>(200 + pick(300)), static_cast<float>(100 + pick(300))});
    if (pick(2)) {
      c->rect().SetAnchorMin({0, 1});
      c->rect().SetAnchorMax({1, 1});
      c->rect().SetSizeDelta({-static_cast<float>(pick(40)), 100});
    }
    if (kind == 0) {
      auto* g = c->AddComponent<VerticalLayoutGroup>();
      g->childControlWidth = pick(2);
      g->childControlHeight = pick(2);
      g->spacing = static_cast<float>(pick(10));
    } else if (kind == 1) {
      auto* g = c->AddComponent<HorizontalLayoutGroup>();
      g->childControlWidth = pick(2);
      g->childForceExpandHeight = pick(2);
    } else {
      auto* g = c->AddComponent<GridLayoutGroup>();
      g->cellSize = {static_cast<float>(40 + pick(60)), static_cast<float>(40 + pick(60))};
    }
    if (pick(2)) {
      auto* f = c->AddComponent<ContentSizeFitter>();
      f->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
      if (kind == 1 && pick(2)) f->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    objects.push_back(c);
    containers.push_back(c);
    return c;
  };
  auto addEntry = [&](GameObject* parent) {
    GameObject* e = parent->AddChild("E" + std::to_string(objects.size()));
    e->rect().SetSizeDelta({static_cast<float>(20 + pick(100)), static_cast<float>(20 + pick(100))});
    const int k = pick(4);
    if (k == 0) {
      auto* t = e->AddComponent<Text>();
      t->text = std::string(static_cast<size_t>(1 + pick(40)), 'w');
      t->fontSize = 10 + pick(20);
    } else if (k == 1) {
      e->AddComponent<LayoutElement>()->preferredHeight = static_cast<float>(pick(80));
    }
    objects.push_back(e);
    return e;
  };
  for (int i = 0; i < 4; ++i) {
    GameObject* c = addContainer(root, pick(3));
    for (int j = 0; j < 3; ++j) addEntry(c);
    GameObject* inner = addContainer(c, pick(3));
    for (int j = 0; j < 3; ++j) addEntry(inner);
  }
  LayoutRebuilder::ForceRebuild(*root);
  scene.RunLayout();

  auto live = [&](GameObject* o) { return o != nullptr; };
  std::vector<std::string> log;
  for (int frame = 0; frame < 400; ++frame) {
    const int changes = 1 + pick(3);
    for (int k = 0; k < changes; ++k) {
      GameObject* o = objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))].get();
      if (!live(o) || o == root) continue;
      GameObject* c = containers[static_cast<size_t>(pick(static_cast<int>(containers.size())))].get();
      switch (pick(12)) {
        case 0:
          o->rect().SetSizeDelta({static_cast<float>(10 + pick(200)), static_cast<float>(10 + pick(200))});
          log.push_back("resize " + o->name());
          break;
        case 1:
          o->SetActive(!o->activeSelf());
          log.push_back("toggle " + o->name());
          break;
        case 2:
          if (live(c)) {
            addEntry(c);
            log.push_back("add under " + c->name());
          }
          break;
        case 3:
          if (o->parent() != root && o->childCount() == 0) {
            log.push_back("destroy " + o->name());
            Destroy(o);
          }
          break;
        case 4:
          o->SetSiblingIndex(pick(4));
          log.push_back("reorder " + o->name());
          break;
        case 5:
          if (auto* t = o->GetComponent<Text>()) {
            t->text = std::string(static_cast<size_t>(1 + pick(60)), 'z');
            log.push_back("text " + o->name());
          }
          break;
        case 6:
          if (auto* le = o->GetComponent<LayoutElement>()) {
            le->preferredHeight = static_cast<float>(pick(100));
            le->ignoreLayout = pick(4) == 0;
            log.push_back("element " + o->name());
          }
          break;
        case 7:
          if (auto* g = o->GetComponent<HorizontalOrVerticalLayoutGroup>()) {
            g->spacing = static_cast<float>(pick(20));
            g->childControlHeight = pick(2);
            log.push_back("group " + o->name());
          }
          break;
        case 8:
          if (auto* g = o->GetComponent<LayoutGroup>()) {
            g->SetEnabled(!g->enabled());
            log.push_back("group on/off " + o->name());
          }
          break;
        case 9:
          if (live(c) && !c->IsChildOf(o) && o->parent() != root) {
            o->SetParent(c, false);
            log.push_back("move " + o->name() + " under " + c->name());
          }
          break;
        case 10:
          // Not an input: only where no layout places the object (a layout's entries stay where it put them).
          if (o->parent() == root) {
            o->rect().SetAnchoredPosition({static_cast<float>(pick(50)), 0});
            log.push_back("position " + o->name());
          }
          break;
        default:
          if (auto* f = o->GetComponent<ContentSizeFitter>()) {
            f->verticalFit = pick(2) ? ContentSizeFitter::FitMode::PreferredSize : ContentSizeFitter::FitMode::Unconstrained;
            log.push_back("fitter " + o->name());
          }
          break;
      }
    }
    Frame::Step(&scene, 1.0 / 60);
    scene.RunLayout();
    const std::string dirty = Snapshot(*root);
    const std::string full = FullLayout(*root);
    if (full != dirty) {
      std::string recent;
      for (size_t i = log.size() > 6 ? log.size() - 6 : 0; i < log.size(); ++i) recent += log[i] + "; ";
      ADD_FAILURE() << "frame " << frame << ": a full layout differs after: " << recent;
      break;
    }
  }
  Frame::ResetTiming();
}
