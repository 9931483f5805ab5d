// References between components re-point at the copies by themselves when a
// tree is copied: a component needs no code for it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "helpers.h"

using namespace engine;

namespace {

// A game component that knows nothing of copying: only Ref<T> fields.
class Pointers : public ComponentT<Pointers> {
 public:
  Ref<Image> icon;
  Ref<GameObject> target;
  Ref<RectTransform> slot;
  std::vector<Ref<Text>> labels;
  Ref<Image> elsewhere;    // outside the copied tree
  Weak<GameObject> handle;  // a runtime handle, not a template reference
};

// One whose copy constructor makes and drops a temporary Ref on the way.
class Fussy : public ComponentT<Fussy> {
 public:
  Fussy() = default;
  Fussy(const Fussy& o) : ComponentT<Fussy>(o), picked(o.picked) {
    Ref<GameObject> scratch = o.picked;  // dropped before the copy is remapped
    if (scratch) ++copies;
  }
  Ref<GameObject> picked;
  int copies = 0;
};

struct Tree {
  Scene scene;
  GameObject* outside = nullptr;
  std::unique_ptr<GameObject> tmpl;

  Tree() {
    outside = scene.Create("Outside");
    outside->AddComponent<Image>();
    tmpl = std::make_unique<GameObject>("Card");
    GameObject* icon = tmpl->AddChild("Icon");
    icon->AddComponent<Image>();
    GameObject* gold = tmpl->AddChild("Gold");
    GameObject* slot = gold->AddChild("Slot");
    auto* p = tmpl->AddComponent<Pointers>();
    p->icon = icon->GetComponent<Image>();
    p->target = gold;
    p->slot = &slot->rect();
    for (int i = 0; i < 3; ++i) p->labels.emplace_back(tmpl->AddChild("L" + std::to_string(i))->AddComponent<Text>());
    p->elsewhere = outside->GetComponent<Image>();
    p->handle = gold;
    gold->AddComponent<Fussy>()->picked = slot;
  }
};

}  // namespace

TEST(References, ACopyPointsAtItsOwnObjectsWithoutAnyCodeForIt) {
  Tree t;
  GameObject* a = Instantiate(*t.tmpl);
  GameObject* b = Instantiate(*t.tmpl);
  for (GameObject* copy : {a, b}) {
    SCOPED_TRACE(copy == a ? "first copy" : "second copy");
    const auto& p = copy->FindComponentChecked<Pointers>("");
    EXPECT_EQ(p.icon.get(), copy->FindComponent<Image>("Icon"));
    EXPECT_EQ(p.target.get(), copy->Find("Gold"));
    EXPECT_EQ(p.slot.get(), &copy->FindChecked("Gold/Slot").rect());
    ASSERT_EQ(p.labels.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.labels[static_cast<size_t>(i)].get(), copy->FindComponent<Text>("L" + std::to_string(i)));
    // What lies outside the copied tree stays where it was.
    EXPECT_EQ(p.elsewhere.get(), t.outside->GetComponent<Image>());
    // A plain handle is just copied.
    EXPECT_EQ(p.handle.get(), t.tmpl->Find("Gold"));
    const auto& f = copy->FindComponentChecked<Fussy>("Gold");
    EXPECT_EQ(f.picked.get(), copy->Find("Gold/Slot"));
    EXPECT_EQ(f.copies, 1);
  }
  // A copy of a copy points at its own objects too.
  GameObject* c = Instantiate(*a);
  EXPECT_EQ(c->FindComponentChecked<Pointers>("").target.get(), c->Find("Gold"));
  // Copying one component's object gives that copy's component.
  Pointers* single = Instantiate(t.tmpl->FindComponentChecked<Pointers>(""));
  EXPECT_EQ(single->target.get(), single->gameObject()->Find("Gold"));
  // Nothing points into the template: dropping it leaves every copy whole.
  t.tmpl.reset();
  EXPECT_NE(a->FindComponentChecked<Pointers>("").icon.get(), nullptr);
  EXPECT_NE(b->FindComponentChecked<Fussy>("Gold").picked.get(), nullptr);
}

TEST(References, TemplatesAndTheTemplatesNestedInThemPointAtEachCopy) {
  Scene scene;
  ComponentRegistry::Register<Pointers>("Pointers", [](Pointers& c, TemplateSettings& s) {
    s.Ref("icon", c.icon);
    s.Ref("target", c.target);
    s.Ref("slot", c.slot);
  });
  // The row is copied into the panel when the panel is parsed; the panel is
  // copied into the scene when instantiated. Both copies re-point.
  auto row = Templates::Parse(R"({"name": "Row",
    "components": [{"type": "Pointers", "icon": "Icon", "target": "", "slot": "/Icon"}],
    "children": [{"name": "Icon", "components": [{"type": "Image"}]}]})",
                              "Row.json");
  const GameObject* rowTemplate = row.get();
  GameObject* holder = scene.Create("Holder");
  GameObject* rowCopy = Instantiate(*rowTemplate, holder);
  const auto& rp = rowCopy->FindComponentChecked<Pointers>("");
  EXPECT_EQ(rp.icon.get(), rowCopy->FindComponent<Image>("Icon"));
  EXPECT_EQ(rp.target.get(), rowCopy);
  EXPECT_EQ(rp.slot.get(), &rowCopy->FindChecked("Icon").rect());

  auto panel = Templates::Parse(R"({"name": "Panel",
    "components": [{"type": "Pointers", "target": "Rows/Row"}],
    "children": [{"name": "Rows", "children": [{"name": "Row",
      "components": [{"type": "Pointers", "icon": "Icon", "target": "/Rows"}],
      "children": [{"name": "Icon", "components": [{"type": "Image"}]}]}]}]})",
                                "Panel.json");
  GameObject* one = Instantiate(*panel);
  GameObject* two = Instantiate(*panel);
  for (GameObject* p : {one, two}) {
    EXPECT_EQ(p->FindComponentChecked<Pointers>("").target.get(), p->Find("Rows/Row"));
    const auto& inner = p->FindComponentChecked<Pointers>("Rows/Row");
    EXPECT_EQ(inner.icon.get(), p->FindComponent<Image>("Rows/Row/Icon"));
    EXPECT_EQ(inner.target.get(), p->Find("Rows"));
  }
  // The parsed template keeps pointing at its own objects.
  EXPECT_EQ(panel->FindComponentChecked<Pointers>("").target.get(), panel->Find("Rows/Row"));
}

TEST(References, EngineComponentsFollowTheirCopies) {
  Scene scene;
  auto tmpl = Templates::Parse(R"({"name": "Window",
    "children": [
      {"name": "Yes", "components": [{"type": "Image"}, {"type": "Button", "targetGraphic": ""}]},
      {"name": "Check", "components": [{"type": "Toggle", "isOn": false, "graphic": "Mark"}],
       "children": [{"name": "Mark", "components": [{"type": "Image"}]}]},
      {"name": "Volume", "components": [{"type": "Slider", "value": 0.25, "fillRect": "Fill"}],
       "children": [{"name": "Fill"}]},
      {"name": "Scroll View", "components": [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport"}],
       "children": [{"name": "Viewport", "children": [{"name": "Content"}]}]}
    ]})",
                               "Window.json");
  GameObject* w = Instantiate(*tmpl);
  EXPECT_EQ(w->FindComponentChecked<Button>("Yes").targetGraphic.get(), w->FindComponent<Image>("Yes"));
  auto& toggle = w->FindComponentChecked<Toggle>("Check");
  EXPECT_EQ(toggle.graphic.get(), w->FindComponent<Image>("Check/Mark"));
  EXPECT_FALSE(w->FindComponent<Image>("Check/Mark")->enabled()) << "the copy's own mark follows isOn";
  auto& slider = w->FindComponentChecked<Slider>("Volume");
  EXPECT_EQ(slider.fillRect.get(), &w->FindChecked("Volume/Fill").rect());
  EXPECT_FLOAT_EQ(w->FindChecked("Volume/Fill").rect().anchorMax().x, 0.25f);
  auto& scroll = w->FindComponentChecked<ScrollRect>("Scroll View");
  EXPECT_EQ(scroll.content.get(), &w->FindChecked("Scroll View/Viewport/Content").rect());
  EXPECT_EQ(scroll.viewport.get(), &w->FindChecked("Scroll View/Viewport").rect());
}
