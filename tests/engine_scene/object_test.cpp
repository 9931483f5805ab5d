// Tree structure: finding by path, copying, sibling order, destruction.
#include <gtest/gtest.h>

#include "engine/core/components.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "helpers.h"

using namespace engine;

namespace {

// Lists the names in sibling order. Nothing is filtered, so inactive children appear too, as do
// destroyed ones until the flush takes them out of the tree.
std::vector<std::string> ChildNames(const GameObject& o) {
  std::vector<std::string> out;
  for (int i = 0; i < o.childCount(); ++i) out.push_back(o.GetChild(i)->name());
  return out;
}

// BookRewardPanel / BG / {YesButton, Title, Title(second)}, plus an inactive "Hidden".
GameObject* BuildPanel(Scene& scene) {
  GameObject* panel = scene.Create("BookRewardPanel");
  GameObject* bg = panel->AddChild("BG");
  // AddChild returns the new child, so the chained call nests Text below YesButton instead of
  // beside it.
  bg->AddChild("YesButton")->AddChild("Text");
  bg->AddChild("Title")->SetName("Title");
  // The two Title objects differ by their child count, 0 for the first and 1 for this one, which
  // lets a test tell which of them a lookup returned.
  bg->AddChild("Title")->AddChild("Second");
  panel->AddChild("Hidden")->SetActive(false);
  return panel;
}

}  // namespace

TEST(FindPath, TableOfPaths) {
  Scene scene;
  GameObject* panel = BuildPanel(scene);
  struct Case {
    const char* path;
    const char* expectName;  // null: expect not found
  };
  const Case cases[] = {
      {"BG/YesButton", "YesButton"},
      {"BG/YesButton/Text", "Text"},
      {"BG", "BG"},
      {"Hidden", "Hidden"},           // inactive objects are found
      {"", "BookRewardPanel"},        // the object itself
      {"BG/Missing", nullptr},
      {"YesButton", nullptr},         // only direct paths, no deep search
      {"BG/YesButton/Text/More", nullptr},
      {"bg/YesButton", nullptr},      // names are case-sensitive
  };
  for (const Case& c : cases) {
    GameObject* found = panel->Find(c.path);
    if (c.expectName) {
      // An assertion that ends the test on failure, because the next line dereferences the result.
      ASSERT_NE(found, nullptr) << c.path;
      EXPECT_EQ(found->name(), c.expectName) << c.path;
    } else {
      EXPECT_EQ(found, nullptr) << c.path;
    }
  }
  // With two children of one name, the first wins.
  EXPECT_EQ(panel->Find("BG/Title")->childCount(), 0);
}

TEST(FindPath, CheckedVariantNamesPathAndParent) {
  Scene scene;
  GameObject* tmpl = BuildPanel(scene);
  GameObject* copy = Instantiate(*tmpl);
  // No flush follows, so the button is still in the tree. The checked lookup must nevertheless
  // treat it as missing.
  Destroy(copy->Find("BG/YesButton"));
  try {
    copy->FindChecked("BG/YesButton");
    // Reached when the lookup fails to throw; without it the test would pass silently in that
    // case.
    FAIL() << "expected an exception";
  } catch (const std::runtime_error& e) {
    // The message names the object the search began at, here with the suffix that Instantiate
    // added to the copy's name.
    EXPECT_STREQ(e.what(), "not found: 'BG/YesButton' (below 'BookRewardPanel(Clone)')");
  }
  EXPECT_EQ(&copy->FindChecked("BG/Title"), copy->Find("BG/Title"));
  // The object at this path exists but carries no Image, so a missing component throws just as a
  // missing object does.
  EXPECT_THROW(copy->FindComponentChecked<Image>("BG/Title"), std::runtime_error);
}

TEST(FindPath, SceneRootsByNameAndPath) {
  Scene scene;
  GameObject* root = scene.Create("CanvasRoot");
  GameObject* windows = root->AddChild("CanvasWindows");
  scene.Create("Other");
  EXPECT_EQ(scene.Find("CanvasRoot"), root);
  EXPECT_EQ(scene.Find("CanvasRoot/CanvasWindows"), windows);
  // The first part of a path has to name a root, so a child is not found by its bare name.
  EXPECT_EQ(scene.Find("CanvasWindows"), nullptr);
  EXPECT_EQ(scene.Find("Nothing"), nullptr);
  // The root vanishes from lookups at once, without waiting for a flush.
  Destroy(root);
  EXPECT_EQ(scene.Find("CanvasRoot"), nullptr);
  EXPECT_THROW(scene.FindChecked("CanvasRoot"), std::runtime_error);
}

TEST(Instantiate, CloneNamingDeepCopyAndReferences) {
  Scene scene;
  GameObject* outside = scene.Create("Outside");
  Image* outsideImage = outside->AddComponent<Image>();

  GameObject* tmpl = scene.Create("GridGold");
  tmpl->rect().SetAnchoredPosition({12, -7});
  tmpl->rect().SetLocalEulerAngles({0, 0, 30});
  GameObject* icon = tmpl->AddChild("Icon");
  auto* img = icon->AddComponent<Image>();
  img->color = Color{1, 0, 0, 0.5f};
  img->spriteRef = {"dicecommon", "gold"};
  img->raycastTarget = false;
  GameObject* label = tmpl->AddChild("Label");
  label->SetActive(false);
  label->AddComponent<Text>()->text = "x10";
  auto* button = tmpl->AddComponent<Button>();
  // This reference points inside the copied tree, while the slider's below points outside it. The
  // two are treated differently by the copy, so both kinds are needed.
  button->targetGraphic = img;
  button->interactable = false;
  int clicks = 0;
  // The listener captures a local by reference, so the counter has to outlive any click on the
  // button.
  button->onClick.AddListener([&] { ++clicks; });
  auto* slider = tmpl->AddComponent<Slider>();
  slider->fillRect = &outsideImage->rect();  // outside the copied tree: kept as is

  GameObject* copy = Instantiate(*tmpl);
  EXPECT_EQ(copy->name(), "GridGold(Clone)");
  EXPECT_EQ(ChildNames(*copy), (std::vector<std::string>{"Icon", "Label"}));
  EXPECT_EQ(copy->rect().anchoredPosition(), (Vector2{12, -7}));
  EXPECT_EQ(copy->rect().localEulerAngles(), (Vector3{0, 0, 30}));
  EXPECT_FALSE(copy->Find("Label")->activeSelf());
  EXPECT_EQ(copy->FindComponentChecked<Text>("Label").text, "x10");

  auto* copyImg = copy->FindComponent<Image>("Icon");
  ASSERT_NE(copyImg, nullptr);
  // A different address shows that the component itself was duplicated; the following checks show
  // that its values came along.
  EXPECT_NE(copyImg, img);
  EXPECT_EQ(copyImg->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(copyImg->spriteRef, (SpriteRef{"dicecommon", "gold"}));
  EXPECT_FALSE(copyImg->raycastTarget);

  // The empty path means the object itself, so this fetches the button on the copy's root.
  auto* copyButton = &copy->FindComponentChecked<Button>("");
  EXPECT_EQ(copyButton->targetGraphic.get(), copyImg);  // re-pointed at the copy
  EXPECT_FALSE(copyButton->interactable);
  EXPECT_EQ(copyButton->onClick.listenerCount(), 0u);  // listeners stay with their owner
  EXPECT_EQ(copy->FindComponentChecked<Slider>("").fillRect.get(), &outsideImage->rect());

  // The copy is independent of the template.
  copyImg->color = Color::black();
  copy->Find("Icon")->SetName("Changed");
  EXPECT_EQ(img->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(icon->name(), "Icon");

  // Copying a component copies its object and returns the matching component.
  Image* iconCopy = Instantiate(*img, outside);
  // The copied object is Icon, the image's owner, and not the whole GridGold tree; the second
  // argument became its parent.
  EXPECT_EQ(iconCopy->gameObject()->name(), "Icon(Clone)");
  EXPECT_EQ(iconCopy->gameObject()->parent(), outside);
  // Neither copy ran the template's click listener.
  EXPECT_EQ(clicks, 0);
}

TEST(Siblings, OrderOperations) {
  Scene scene;
  GameObject* p = scene.Create("P");
  GameObject* a = p->AddChild("A");
  GameObject* b = p->AddChild("B");
  GameObject* c = p->AddChild("C");
  GameObject* d = p->AddChild("D");
  EXPECT_EQ(c->GetSiblingIndex(), 2);

  // The steps build on each other: every expected order is the starting order of the next step, so
  // inserting or reordering a step changes the results after it.
  struct Step {
    GameObject* obj;
    // The offset of 10 keeps plain indices apart from the codes 0 and 1. Indices -10 and -9 cannot
    // be expressed, since they would come out as those codes.
    int op;  // 0: first, 1: last, else SetSiblingIndex(op - 10)
    std::vector<std::string> expect;
  };
  // The index counts places after the object has been taken out. In the third step A leaves B, C,
  // D behind and goes in at index 2, which gives B, C, A, D.
  const Step steps[] = {
      {d, 0, {"D", "A", "B", "C"}},
      {d, 1, {"A", "B", "C", "D"}},
      {a, 12, {"B", "C", "A", "D"}},
      {d, 11, {"B", "D", "C", "A"}},
      {b, 10 + 99, {"D", "C", "A", "B"}},  // clamped to the last place
      {b, 10 - 5, {"B", "D", "C", "A"}},   // clamped to the first place
  };
  for (const Step& s : steps) {
    if (s.op == 0) s.obj->SetAsFirstSibling();
    else if (s.op == 1) s.obj->transform().SetAsLastSibling();
    else s.obj->SetSiblingIndex(s.op - 10);
    EXPECT_EQ(ChildNames(*p), s.expect);
  }
  EXPECT_EQ(p->GetChild(1), d);
  // Four children are left, so 0 to 3 are valid. Unlike SetSiblingIndex, GetChild throws on an
  // index out of range instead of clamping it.
  EXPECT_THROW(p->GetChild(4), std::out_of_range);
  EXPECT_THROW(p->GetChild(-1), std::out_of_range);

  // Moving to another parent appends; the old parent closes the gap.
  GameObject* q = scene.Create("Q");
  q->AddChild("X");
  d->SetParent(q, false);
  EXPECT_EQ(ChildNames(*p), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(ChildNames(*q), (std::vector<std::string>{"X", "D"}));
  EXPECT_EQ(d->transform().parent(), &q->transform());

  // Roots have an order too.
  q->SetAsFirstSibling();
  // Q was created after P, so without the move it would not be the first root.
  EXPECT_EQ(scene.GetRoot(0), q);
}

TEST(Siblings, RefusesCycles) {
  scene_test::LogCapture log;
  Scene scene;
  GameObject* a = scene.Create("A");
  GameObject* b = a->AddChild("B");
  // B is already below A, so this would close a loop. The call is refused with one log line and no
  // exception, and both objects keep their parents.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(Destruction, DeferredToFlushWithWeakHandlesNullAtOnce) {
  Scene scene;
  GameObject* root = scene.Create("Root");
  GameObject* row = root->AddChild("Row");
  GameObject* cell = row->AddChild("Cell");
  auto* img = cell->AddComponent<Image>();
  root->AddChild("After");

  // The handles cover the destroyed object, a child of it and a component on that child, to show
  // that marking the row reaches everything below it.
  Weak<GameObject> wRow = row, wCell = cell;
  Weak<Image> wImg = img;
  Weak<Component> wBase = wImg;  // converting handle follows the same object
  // Taken before the flush because the row's own memory must not be read afterwards; this state
  // can still be asked whether the object was freed.
  auto life = row->lifeState();

  Destroy(row);
  // Marked at once: handles read null, lookups skip it...
  EXPECT_FALSE(wRow);
  EXPECT_EQ(wCell.get(), nullptr);
  EXPECT_EQ(wImg.get(), nullptr);
  EXPECT_EQ(wBase.get(), nullptr);
  EXPECT_TRUE(row->IsDestroyed());
  EXPECT_EQ(root->Find("Row"), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Image>(), nullptr);
  // ...but the memory and the tree place stay until the end of the frame.
  EXPECT_FALSE(life->freed);
  EXPECT_EQ(root->childCount(), 2);
  // One entry stands for the whole subtree: Cell and its image go with the row and are not queued
  // separately.
  EXPECT_EQ(Scene::PendingDestroyCount(), 1u);
  Destroy(row);  // twice is harmless
  EXPECT_EQ(Scene::PendingDestroyCount(), 1u);

  // From here on row, cell and img dangle, so the remaining checks use the life state and the
  // root.
  Scene::FlushDestroyed();
  EXPECT_TRUE(life->freed);
  EXPECT_EQ(root->childCount(), 1);
  EXPECT_EQ(root->GetChild(0)->name(), "After");
  EXPECT_EQ(Scene::PendingDestroyCount(), 0u);
}

TEST(Destruction, ComponentAloneAndImmediate) {
  scene_test::LogCapture log;
  Scene scene;
  GameObject* o = scene.Create("O");
  auto* img = o->AddComponent<Image>();
  auto* txt = o->AddComponent<Text>();
  Weak<Image> wImg = img;
  Destroy(img);
  EXPECT_EQ(o->GetComponent<Image>(), nullptr);
  // The three are the transform, the image and the text. The list still holds the marked image
  // although GetComponent already skips it.
  EXPECT_EQ(o->components().size(), 3u);  // still there until the flush
  Scene::FlushDestroyed();
  EXPECT_EQ(o->components().size(), 2u);
  EXPECT_EQ(o->GetComponent<Text>(), txt);

  // The refusal is reported by one log line and leaves the transform unmarked.
  Destroy(&o->rect());  // refused: every object keeps its transform
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_FALSE(o->rect().IsDestroyed());

  GameObject* child = o->AddChild("Child");
  auto life = child->lifeState();
  // Frees the child within the call, with no flush in between, so the pointer must not be used
  // after this line.
  DestroyImmediate(child);
  EXPECT_TRUE(life->freed);
  EXPECT_EQ(o->childCount(), 0);

  // Detaching hands the object over without destroying it.
  GameObject* keep = o->AddChild("Keep");
  // Ownership passes to the caller. The object now belongs to no scene, and dropping the returned
  // pointer would delete it.
  std::unique_ptr<GameObject> owned = keep->DetachNow();
  EXPECT_EQ(owned.get(), keep);
  EXPECT_EQ(o->childCount(), 0);
  EXPECT_FALSE(keep->IsDestroyed());
  EXPECT_EQ(keep->scene(), nullptr);
  // The scene takes ownership back. The object has stayed at the same address, so the raw pointer
  // is still good for the comparison below.
  scene.AddRoot(std::move(owned));
  EXPECT_EQ(scene.Find("Keep"), keep);
}
