/*
 * Owns a tree of game objects through its root list, looks objects up by path and drives their
 * per-frame hooks. Objects enter as roots or as children of an existing object. One process-wide
 * pointer names the current scene: the first scene built claims it, and it falls back to null when
 * that scene dies, even if others remain.
 */
#include "engine/core/scene.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "engine/base/log.h"

namespace engine {
namespace {

Scene*& CurrentScene() {
  static Scene* current = nullptr;
  return current;
}

template <class F>
void SafeUpdateHook(const char* hook, Component& c, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("{} of {} on '{}' threw: {}", hook, typeid(c).name(), c.gameObject()->Path(), e.what());
  } catch (...) {
    Log::Error("{} of {} on '{}' threw a non-standard exception", hook, typeid(c).name(), c.gameObject()->Path());
  }
}

}  // namespace

Scene::Scene() {
  if (!CurrentScene()) CurrentScene() = this;
}

Scene::~Scene() {
  // Every root is torn down while all of them are still in the list and linked to the scene; only
  // then are the links cut and the memory freed. Indexing stays valid if the list grows meanwhile.
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->TearDown();
  for (auto& r : roots_) r->scene_ = nullptr;
  roots_.clear();
  if (CurrentScene() == this) CurrentScene() = nullptr;
}

Scene* Scene::Current() { return CurrentScene(); }
void Scene::SetCurrent(Scene* scene) { CurrentScene() = scene; }

GameObject* Scene::Create(std::string name, GameObject* parent) {
  if (parent) return parent->AddChild(std::move(name));
  return AddRoot(std::make_unique<GameObject>(std::move(name)));
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
  if (!root) return nullptr;
  GameObject* raw = root.get();
  raw->parent_ = nullptr;
  raw->scene_ = this;
  roots_.push_back(std::move(root));
  // Runs last, once the object is in the list and knows its scene.
  raw->RefreshLifecycle();
  return raw;
}

GameObject* Scene::GetRoot(int index) const {
  if (index < 0 || index >= rootCount())
    throw std::out_of_range(fmt::format("root index {} out of range (rootCount {})", index, rootCount()));
  return roots_[static_cast<size_t>(index)].get();
}

GameObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& r : roots_) {
    // The first live root with a matching name decides: for "A/B", a second root "A" is not tried
    // when the first lacks "B".
    if (r->IsDestroyed() || r->name() != first) continue;
    return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
  }
  return nullptr;
}

GameObject& Scene::FindChecked(std::string_view path) const {
  GameObject* o = Find(path);
  if (!o) throw std::runtime_error(fmt::format("not found: '{}' (in the scene)", path));
  return *o;
}

void Scene::RunUpdates() {
  updateList_.clear();
  // Snapshot in hierarchy order; hooks may change the tree while we run them.
  std::vector<GameObject*> stack;
  // Pushed in reverse so they pop in order: roots A, B give A, A's children, then B.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy_ || o->IsDestroyed()) continue;
    for (auto& c : o->components_)
      if (c->live_ && !c->IsDestroyed()) updateList_.emplace_back(c.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i].get();
    if (c && c->live_ && !c->started_) {
      // Set before the call, so a Start that throws is not retried and Update still follows.
      c->started_ = true;
      SafeUpdateHook("Start", *c, [&] { c->Start(); });
    }
  }
  // A second pass, so every Start in the snapshot precedes the first Update. Each entry is checked
  // again because an earlier hook may have disabled or destroyed it.
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i].get();
    if (c && c->live_ && c->started_) SafeUpdateHook("Update", *c, [&] { c->Update(); });
  }
}

void Scene::FlushDestroyed() { FlushDestroyedQueue(); }
size_t Scene::PendingDestroyCount() { return DestroyQueueSize(); }

}  // namespace engine
