// Component hooks: which run, when, in which order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "helpers.h"

using namespace engine;

namespace {

// Appends "<tag>.<hook>" to a shared journal.
class Probe : public ComponentT<Probe> {
 public:
  Probe() = default;
  Probe(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  std::function<void()> onUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (journal_) journal_->push_back(tag_ + "." + hook);
  }
  std::vector<std::string>* journal_ = nullptr;
  std::string tag_;
};

using Journal = std::vector<std::string>;

}  // namespace

TEST(Lifecycle, FullSequenceOfOneComponent) {
  Journal j;
  Scene scene;
  GameObject* parent = scene.Create("Parent");
  GameObject* o = parent->AddChild("O");
  auto* p = o->AddComponent<Probe>(&j, "p");
  EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable"}));

  j.clear();
  scene.RunUpdates();
  scene.RunUpdates();
  EXPECT_EQ(j, (Journal{"p.Start", "p.Update", "p.Update"}));

  j.clear();
  parent->SetActive(false);  // the child's hierarchy state follows
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_TRUE(o->activeSelf());
  scene.RunUpdates();  // no update while inactive
  parent->SetActive(true);
  p->SetEnabled(false);
  scene.RunUpdates();
  p->SetEnabled(true);
  scene.RunUpdates();  // Start does not run again
  EXPECT_EQ(j, (Journal{"p.OnDisable", "p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Update"}));

  j.clear();
  Destroy(o);
  scene.RunUpdates();  // destroyed objects do not update while they wait for the flush
  EXPECT_TRUE(j.empty());
  Scene::FlushDestroyed();
  EXPECT_EQ(j, (Journal{"p.OnDisable", "p.OnDestroy"}));
}

TEST(Lifecycle, InactiveAndFreeTreesWaitForActivation) {
  Journal j;
  Scene scene;
  // A free tree (a loaded template) never runs hooks.
  auto tmpl = std::make_unique<GameObject>("Template");
  tmpl->AddComponent<Probe>(&j, "t");
  tmpl->AddChild("Child")->AddComponent<Probe>(&j, "c");
  EXPECT_TRUE(j.empty());

  // Its copy wakes when it enters the scene: parents before children.
  GameObject* copy = Instantiate(*tmpl);
  EXPECT_EQ(j, (Journal{"t.Awake", "t.OnEnable", "c.Awake", "c.OnEnable"}));

  // A component added to an inactive object waits for its first activation.
  j.clear();
  GameObject* hidden = scene.Create("Hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Probe>(&j, "h");
  EXPECT_TRUE(j.empty());
  hidden->SetActive(true);
  EXPECT_EQ(j, (Journal{"h.Awake", "h.OnEnable"}));

  // A disabled component still wakes, but is not enabled.
  j.clear();
  auto d = std::make_unique<Probe>(&j, "d");
  d->SetEnabled(false);
  copy->AddComponent(std::move(d));
  EXPECT_EQ(j, (Journal{"d.Awake"}));

  // Detaching from the scene disables; a component that never woke gets no OnDestroy.
  j.clear();
  auto owned = copy->DetachNow();
  EXPECT_EQ(j, (Journal{"t.OnDisable", "c.OnDisable"}));
  j.clear();
  auto never = std::make_unique<GameObject>("Never");
  never->AddComponent<Probe>(&j, "n");
  never.reset();
  EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, UpdateOrderFollowsHierarchyAndNewcomersStartNextFrame) {
  Journal j;
  Scene scene;
  GameObject* a = scene.Create("A");
  GameObject* b = scene.Create("B");
  a->AddComponent<Probe>(&j, "a1");
  GameObject* a2 = a->AddChild("A2");
  a2->AddComponent<Probe>(&j, "a2");
  a->AddComponent<Probe>(&j, "a3");  // second component of A: before A's children
  b->AddComponent<Probe>(&j, "b");
  j.clear();

  scene.RunUpdates();
  EXPECT_EQ(j, (Journal{"a1.Start", "a3.Start", "a2.Start", "b.Start",  //
                        "a1.Update", "a3.Update", "a2.Update", "b.Update"}));

  // A component added during an update starts on the next frame.
  j.clear();
  auto* b1 = b->GetComponent<Probe>();
  bool added = false;
  b1->onUpdate = [&] {
    if (!added) {
      added = true;
      b->AddComponent<Probe>(&j, "late");
    }
  };
  scene.RunUpdates();
  EXPECT_EQ(j, (Journal{"a1.Update", "a3.Update", "a2.Update", "b.Update", "late.Awake", "late.OnEnable"}));
  j.clear();
  scene.RunUpdates();
  EXPECT_EQ(j, (Journal{"late.Start", "a1.Update", "a3.Update", "a2.Update", "b.Update", "late.Update"}));
}

TEST(Lifecycle, DestroyDuringUpdateStopsLaterUpdatesThisFrame) {
  Journal j;
  Scene scene;
  GameObject* a = scene.Create("A");
  GameObject* b = scene.Create("B");
  auto* pa = a->AddComponent<Probe>(&j, "a");
  b->AddComponent<Probe>(&j, "b");
  scene.RunUpdates();
  j.clear();
  pa->onUpdate = [&] { Destroy(b); };
  scene.RunUpdates();
  EXPECT_EQ(j, (Journal{"a.Update"}));
  Scene::FlushDestroyed();
  EXPECT_EQ(j, (Journal{"a.Update", "b.OnDisable", "b.OnDestroy"}));
}

TEST(Lifecycle, ThrowingUpdateIsLoggedAndOthersStillRun) {
  scene_test::LogCapture log;
  Journal j;
  Scene scene;
  GameObject* bad = scene.Create("Bad");
  auto* p = bad->AddComponent<Probe>(&j, "bad");
  p->onUpdate = [] { throw std::runtime_error("boom"); };
  scene.Create("Good")->AddComponent<Probe>(&j, "good");
  scene.RunUpdates();
  EXPECT_EQ(std::count(j.begin(), j.end(), "good.Update"), 1);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find("Bad"), std::string::npos);
  EXPECT_NE(log.lines[0].text.find("boom"), std::string::npos);
}

TEST(Lifecycle, SceneTeardownDeliversLastHooks) {
  Journal j;
  {
    Scene scene;
    scene.Create("A")->AddComponent<Probe>(&j, "a");
    j.clear();
  }
  EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(Scene::Current(), nullptr);
}
