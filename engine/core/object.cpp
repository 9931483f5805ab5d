/*
 * Runs the object tree: ownership, component hooks, rectangle placement, deferred destruction and
 * cloning. A GameObject owns its components and children through unique_ptr, while parent_, owner_
 * and rect_ are plain pointers that own nothing. Changes of activity, parent or scene go through
 * RefreshLifecycle, which calls ApplyComponentState to decide which hooks are due. Destroy marks a
 * subtree at once and queues it; FlushDestroyedQueue later delivers the last hooks and frees it.
 * Cloning builds a free tree without running Awake or OnEnable, redirects its references through
 * CopyScope and a CloneMap, and attaches it last.
 */
#include "engine/core/object.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "engine/base/log.h"
#include "engine/core/layout.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Runs one lifecycle hook; an exception is logged with the object's path and
// goes no further, so one faulty component cannot stop the frame.
template <class F>
void SafeHook(const char* hook, const Component& c, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("{} of {} on '{}' threw: {}", hook, typeid(c).name(),
               c.gameObject() ? c.gameObject()->Path() : std::string("?"), e.what());
  } catch (...) {
    Log::Error("{} of {} on '{}' threw a non-standard exception", hook, typeid(c).name(),
               c.gameObject() ? c.gameObject()->Path() : std::string("?"));
  }
}

// One queued request, with either object or component set. The raw pointer may be used only while
// life->freed is false; the shared life state outlives the object so that this can still be asked.
struct PendingDestroy {
  std::shared_ptr<LifeState> life;
  GameObject* object = nullptr;
  Component* component = nullptr;
};

std::vector<PendingDestroy>& DestroyQueue() {
  static std::vector<PendingDestroy> queue;
  return queue;
}

}  // namespace

// ---------------------------------------------------------------- copying

CopyScope*& CopyScope::Current() {
  // Thread-local, so a copy made on one thread does not register its references with a scope open
  // on another.
  thread_local CopyScope* current = nullptr;
  return current;
}

// Scopes nest: the constructor remembers the scope it covers and the destructor puts it back, so
// they must end in reverse order of creation.
CopyScope::CopyScope() : outer_(Current()) { Current() = this; }

CopyScope::~CopyScope() { Current() = outer_; }

// Stores the address of the reference itself, which must therefore stay put until RemapAll runs or
// Forget withdraws it. Returns false when no scope is open, and nothing is recorded.
bool CopyScope::Note(void* ref, Remap remap) {
  CopyScope* s = Current();
  if (!s) return false;
  s->refs_.emplace_back(ref, remap);
  return true;
}

void CopyScope::Forget(void* ref) {
  CopyScope* s = Current();
  if (!s) return;
  // Usually the newest entry: a temporary made and dropped by a copy constructor.
  for (auto it = s->refs_.rbegin(); it != s->refs_.rend(); ++it)
    if (it->first == ref) {
      // Blanked rather than erased, so no later entries have to shift; RemapAll skips null
      // entries.
      it->first = nullptr;
      return;
    }
}

void CopyScope::RemapAll(const CloneMap& map) {
  for (const auto& [ref, remap] : refs_)
    if (ref) remap(ref, map);
  refs_.clear();
}

// ---------------------------------------------------------------- Component

RectTransform& Component::transform() const { return owner_->rect(); }

const std::string& Component::name() const {
  // Static because the method returns a reference, which must stay valid after the call for a
  // component without an owner.
  static const std::string none;
  return owner_ ? owner_->name() : none;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  // Must be set before ApplyComponentState, which reads it. Without an owner the flag is just
  // stored, and takes effect when AddComponent applies the state.
  enabled_ = on;
  if (!owner_) return;
  owner_->ApplyComponentState(*this, owner_->activeInHierarchy_ && !owner_->IsDestroyed() && owner_->scene());
  LayoutTracking::Changed(*owner_);  // a text or layout element switched on or off
}

// ------------------------------------------------------------ RectTransform

Vector2 RectTransform::ParentSize() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->rect().size() : Vector2{};
}

Vector2 RectTransform::AnchorReference() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  if (!p) return {};
  const Rect pr = p->rect().rect();
  const Vector2 ps = pr.size();
  // The anchor point is picked between the two anchors by the pivot, then placed in the parent's
  // rectangle. With an 800 x 600 parent pivoted at its centre, pr.min() is (-400, -300), so both
  // anchors at (1, 1) give (400, 300), the upper right corner.
  const Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return pr.min() + Vector2::Scale(ps, a);
}

// The anchors claim a share of the parent and sizeDelta_ is added to it: parent width 800, anchors
// 0.25 to 0.75 and delta 20 give 420. Without a parent the share is zero and sizeDelta_ is the
// size. The lookup climbs through the parents on each call.
Vector2 RectTransform::size() const {
  return Vector2::Scale(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
}

// In the object's own space, where the pivot is the origin. Size 100 x 40 with pivot (0.5, 0)
// spans x -50 to 50 and y 0 to 40.
Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Solves size() for sizeDelta_ on one axis; 0 is x and other values mean y. For a width of 300
// under an 800 wide parent with anchors 0 to 0.5, the delta becomes 300 - 400 = -100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
  const Vector2 ps = ParentSize();
  Vector2 sd = sizeDelta_;
  if (axis == 0)
    sd.x = value - ps.x * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = value - ps.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  // An equal value returns early here and in the next three setters, so a repeated assignment does
  // not report a layout change.
  if (anchorMin_ == v) return;
  anchorMin_ = v;
  if (gameObject()) LayoutTracking::Changed(*gameObject());
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (anchorMax_ == v) return;
  anchorMax_ = v;
  if (gameObject()) LayoutTracking::Changed(*gameObject());
}

void RectTransform::SetPivot(Vector2 v) {
  if (pivot_ == v) return;
  pivot_ = v;
  if (gameObject()) LayoutTracking::Changed(*gameObject());
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (sizeDelta_ == v) return;
  sizeDelta_ = v;
  if (gameObject()) LayoutTracking::Changed(*gameObject());
}

// Derived, not stored: a change of anchors, pivot or parent size moves the object while
// anchoredPosition_ stays the same.
Vector3 RectTransform::localPosition() const {
  const Vector2 p = AnchorReference() + anchoredPosition_;
  return {p.x, p.y, localZ_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  // The offset is taken from the present anchor reference, so parent, anchors and pivot should be
  // in place before this call; changing them later moves the object.
  anchoredPosition_ = p.xy() - AnchorReference();
  localZ_ = p.z;
}

Matrix4x4 RectTransform::localMatrix() const { return Matrix4x4::TRS(localPosition(), localEuler_, localScale_); }

Matrix4x4 RectTransform::localToWorldMatrix() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  // With column vectors the parent's matrix goes on the left, so the local step applies first.
  // Nothing is cached: the chain is multiplied anew on each call.
  return p ? p->rect().localToWorldMatrix() * localMatrix() : localMatrix();
}

Vector3 RectTransform::position() const { return localToWorldMatrix().GetTranslation(); }

void RectTransform::SetPosition(Vector3 world) {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  SetLocalPosition(p ? p->rect().worldToLocalMatrix().MultiplyPoint(world) : world);
}

// Multiplies the scales axis by axis and ignores rotation, so it does not describe the true
// stretch when a turned object sits under an unevenly scaled parent.
Vector3 RectTransform::lossyScale() const {
  Vector3 s = localScale_;
  for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
    s = Vector3::Scale(s, p->rect().localScale());
  return s;
}

Vector3 RectTransform::eulerAngles() const {
  Vector3 t, e, s;
  localToWorldMatrix().Decompose(t, e, s);
  return e;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  const Rect r = rect();
  const Matrix4x4 m = localToWorldMatrix();
  // Corners run from lower left to upper left, upper right and lower right, as seen in the
  // object's own space.
  out[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
  out[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
  out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
  out[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

// This and the forwards below need an owning GameObject, which holds the hierarchy; they do not
// test for null as the size and position methods do.
RectTransform* RectTransform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? &p->rect() : nullptr;
}
int RectTransform::childCount() const { return gameObject()->childCount(); }
RectTransform* RectTransform::GetChild(int index) const { return &gameObject()->GetChild(index)->rect(); }
RectTransform* RectTransform::Find(std::string_view path) const {
  GameObject* o = gameObject()->Find(path);
  return o ? &o->rect() : nullptr;
}
void RectTransform::SetParent(RectTransform* p, bool worldPositionStays) {
  gameObject()->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}
int RectTransform::GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }
void RectTransform::SetSiblingIndex(int index) { gameObject()->SetSiblingIndex(index); }
void RectTransform::SetAsFirstSibling() { gameObject()->SetAsFirstSibling(); }
void RectTransform::SetAsLastSibling() { gameObject()->SetAsLastSibling(); }

void RectTransform::CopyValuesFrom(const RectTransform& o) {
  // The four values that feed size or the anchor reference go through their setters so that
  // changes are reported. The position is copied as an anchored offset, so under a parent of
  // another size the local position can differ.
  SetAnchorMin(o.anchorMin_);
  SetAnchorMax(o.anchorMax_);
  SetPivot(o.pivot_);
  SetSizeDelta(o.sizeDelta_);
  anchoredPosition_ = o.anchoredPosition_;
  localZ_ = o.localZ_;
  localScale_ = o.localScale_;
  localEuler_ = o.localEuler_;
}

// --------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  // The RectTransform is component 0 from the start. CloneNode relies on that when it begins at
  // index 1, and rect_ would dangle if it were removed, which is why both component destroy
  // functions refuse it.
  auto rt = std::make_unique<RectTransform>();
  rect_ = rt.get();
  rt->owner_ = this;
  components_.push_back(std::move(rt));
}

GameObject::~GameObject() {
  // Children go first, so their components never see a half-gone parent.
  children_.clear();
  components_.clear();
}

// The root's scene_ decides for the whole tree; a free tree yields null.
Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshLifecycle();
  LayoutTracking::ChildrenChanged(parent_);  // an entry of its parent's list came or went
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range(
        fmt::format("child index {} out of range (childCount {}) of '{}'", index, childCount(), name_));
  return children_[static_cast<size_t>(index)].get();
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

int GameObject::GetSiblingIndex() const {
  const std::vector<std::unique_ptr<GameObject>>* list =
      parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  std::vector<std::unique_ptr<GameObject>>* list =
      parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list || list->empty()) return;
  const int last = static_cast<int>(list->size()) - 1;
  // Out-of-range requests are clamped, so -1 means first and a large index means last.
  index = std::clamp(index, 0, last);
  const int from = GetSiblingIndex();
  if (from == index) return;
  auto first = list->begin();
  // Rotating shifts the objects in between by one and keeps their order. In A B C D, moving A to 2
  // gives B C A D; moving D to 1 gives A D B C.
  if (from < index)
    std::rotate(first + from, first + from + 1, first + index + 1);
  else
    std::rotate(first + index, first + from, first + from + 1);
  LayoutTracking::ChildrenChanged(parent_);
}

// Hands ownership to the caller, so dropping the result frees the object. A free tree root is in
// no list and yields null. No hooks are run here: a caller that keeps the object has to refresh
// its lifecycle afterwards.
std::unique_ptr<GameObject> GameObject::Unlink() {
  std::vector<std::unique_ptr<GameObject>>* list =
      parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return nullptr;
  GameObject* oldParent = parent_;
  // Called while the parent link still stands; the old parent's list is reported only after the
  // object has left it.
  LayoutTracking::Unlinking(*this);
  std::unique_ptr<GameObject> self;
  for (auto it = list->begin(); it != list->end(); ++it) {
    if (it->get() == this) {
      self = std::move(*it);
      list->erase(it);
      break;
    }
  }
  parent_ = nullptr;
  scene_ = nullptr;
  LayoutTracking::ChildrenChanged(oldParent);
  return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  // A null newParent is a no-op only for an object that is already a scene root; a free root goes
  // on to the error below.
  if (newParent == parent_ && (newParent || scene_)) return;
  // IsChildOf counts the object itself, so this also stops an object from becoming its own parent.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("SetParent: '{}' cannot go under its own descendant '{}'", Path(), newParent->Path());
    return;
  }
  if (!parent_ && !scene_) {
    Log::Error("SetParent: '{}' is a free tree root; use AdoptChild", name_);
    return;
  }
  // Both the scene and the world matrix are found through the parent chain, so they must be read
  // before Unlink cuts it.
  Scene* target = newParent ? nullptr : scene();
  if (!newParent && !target) {
    Log::Error("SetParent: '{}' belongs to no scene and no parent was given", Path());
    return;
  }
  const Matrix4x4 oldWorld = rect_->localToWorldMatrix();
  std::unique_ptr<GameObject> self = Unlink();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    LayoutTracking::Linked(*this);
    LayoutTracking::ChildrenChanged(newParent);
    if (newParent->IsDestroyed()) MarkSubtreeDestroyed();  // goes with its new parent
  } else {
    scene_ = target;
    target->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    // Cancels the new parent's matrix: a world position of (130, 0) under an unrotated, unscaled
    // parent at (100, 0) becomes local (30, 0). The new link must already be in place, because
    // SetLocalPosition measures from the new parent's anchors.
    const Matrix4x4 local = newParent ? newParent->rect().worldToLocalMatrix() * oldWorld : oldWorld;
    Vector3 t, e, s;
    local.Decompose(t, e, s);
    rect_->SetLocalEulerAngles(e);
    rect_->SetLocalScale(s);
    rect_->SetLocalPosition(t);
  }
  // Runs after the transform is settled, so hooks fired by the move see the final placement.
  RefreshLifecycle();
  LayoutTracking::Changed(*this);  // its size may follow the new parent's
}

GameObject* GameObject::AddChild(std::string name) {
  return AdoptChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject* GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  if (!child) return nullptr;
  GameObject* raw = child.get();
  raw->parent_ = this;
  raw->scene_ = nullptr;
  children_.push_back(std::move(child));
  LayoutTracking::Linked(*raw);
  // Marking comes before the refresh, so a child added to a destroyed object gets no Awake or
  // OnEnable.
  if (IsDestroyed()) raw->MarkSubtreeDestroyed();
  raw->RefreshLifecycle();
  LayoutTracking::ChildrenChanged(this);
  LayoutTracking::Changed(*raw);
  return raw;
}

std::unique_ptr<GameObject> GameObject::DetachNow() {
  std::unique_ptr<GameObject> self = Unlink();
  // The tree now has no scene, so live components get OnDisable. OnDestroy is not sent and awoken_
  // stays set, so attaching the tree again brings OnEnable without a second Awake.
  if (self) self->RefreshLifecycle();
  return self;
}

// Empty parts are skipped, so "a//b/" equals "a/b" and an empty path returns this object. The
// first living child with a matching name wins, inactive ones included; if the rest of the path
// fails below it, a later sibling of the same name is not tried.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* o = this;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& c : o->children_) {
      if (!c->IsDestroyed() && c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    o = next;
  }
  return const_cast<GameObject*>(o);
}

GameObject& GameObject::FindChecked(std::string_view path) const {
  GameObject* o = Find(path);
  if (!o) throw std::runtime_error(fmt::format("not found: '{}' (below '{}')", path, name_));
  return *o;
}

void ThrowMissingComponent(const GameObject& below, std::string_view path, std::string_view what) {
  throw std::runtime_error(fmt::format("no {} on '{}' (below '{}')", what, path, below.name()));
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  // A component added to a destroyed object is marked as well and gets no hooks, but stays owned
  // until the object is freed.
  if (IsDestroyed()) {
    raw->MarkDestroyed();
    return raw;
  }
  ApplyComponentState(*raw, activeInHierarchy_ && scene());
  LayoutTracking::Changed(*this);  // a text, say, now gives this object a preferred size
  return raw;
}

void GameObject::RefreshLifecycle() {
  RefreshLifecycle(parent_ ? parent_->activeInHierarchy_ : true, scene() != nullptr);
}

void GameObject::RefreshLifecycle(bool parentActive, bool inScene) {
  // Set before the hooks run, so they read the new value. The children loop reads it afresh for
  // each child, so a hook that deactivates this object also affects children not yet visited.
  activeInHierarchy_ = activeSelf_ && parentActive;
  const bool running = activeInHierarchy_ && inScene && !IsDestroyed();
  // Index loops: hooks may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) ApplyComponentState(*components_[i], running);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshLifecycle(activeInHierarchy_, inScene);
}

// Moves a component to the wanted state and does nothing if it is there already. awoken_ and live_
// change before their hooks are called, so a hook that triggers another refresh does not receive
// the same call twice.
void GameObject::ApplyComponentState(Component& c, bool running) {
  if (c.IsDestroyed()) return;  // the flush delivers its last hooks
  if (running && !c.awoken_) {
    c.awoken_ = true;
    SafeHook("Awake", c, [&] { c.Awake(); });
    if (c.IsDestroyed()) return;
    running = activeInHierarchy_ && !IsDestroyed();  // Awake may have switched things off
  }
  // Awake does not depend on enabled_, which first counts here: a disabled component in a running
  // object is awoken but gets no OnEnable.
  const bool want = running && c.enabled_;
  if (want && !c.live_) {
    c.live_ = true;
    LayoutTracking::LiveChanged(c);
    SafeHook("OnEnable", c, [&] { c.OnEnable(); });
  } else if (!want && c.live_) {
    c.live_ = false;
    LayoutTracking::LiveChanged(c);
    SafeHook("OnDisable", c, [&] { c.OnDisable(); });
  }
}

// Changes marks only. The objects stay in memory and their final hooks are still owed, but Find
// and cloning pass over them from now on.
void GameObject::MarkSubtreeDestroyed() {
  MarkDestroyed();
  for (auto& c : components_) c->MarkDestroyed();
  for (auto& child : children_) child->MarkSubtreeDestroyed();
}

// Sends the hooks itself because ApplyComponentState returns early for destroyed components. A
// component that was not awoken gets no OnDestroy, and clearing the flags makes a second pass
// harmless.
void GameObject::TearDown() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.live_) {
      c.live_ = false;
      LayoutTracking::LiveChanged(c);
      SafeHook("OnDisable", c, [&] { c.OnDisable(); });
    }
    if (c.awoken_) {
      c.awoken_ = false;
      SafeHook("OnDestroy", c, [&] { c.OnDestroy(); });
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->TearDown();
}

// ------------------------------------------------------------- destruction

void Destroy(GameObject* obj) {
  if (!obj || obj->IsDestroyed()) return;
  obj->MarkSubtreeDestroyed();
  LayoutTracking::ChildrenChanged(obj->parent());  // it leaves its list at once
  DestroyQueue().push_back({obj->lifeState(), obj, nullptr});
}

void Destroy(Component* c) {
  if (!c || c->IsDestroyed()) return;
  if (dynamic_cast<RectTransform*>(c)) {
    Log::Error("Destroy: the RectTransform of '{}' cannot be destroyed on its own", c->name());
    return;
  }
  c->MarkDestroyed();
  if (GameObject* owner = c->gameObject()) LayoutTracking::Changed(*owner);
  DestroyQueue().push_back({c->lifeState(), nullptr, c});
}

void DestroyImmediate(Component* c) {
  // Tests freed rather than IsDestroyed, since the flush calls this for components that Destroy
  // has already marked.
  if (!c || c->lifeState()->freed) return;
  if (dynamic_cast<RectTransform*>(c)) {
    Log::Error("DestroyImmediate: the RectTransform of '{}' cannot be destroyed on its own", c->name());
    return;
  }
  c->MarkDestroyed();
  if (c->live_) {
    c->live_ = false;
    LayoutTracking::LiveChanged(*c);
    SafeHook("OnDisable", *c, [&] { c->OnDisable(); });
  }
  if (c->awoken_) {
    c->awoken_ = false;
    SafeHook("OnDestroy", *c, [&] { c->OnDestroy(); });
  }
  // Erasing the list entry frees c, so the owner is fetched first and c is not touched afterwards.
  GameObject* owner = c->owner_;
  if (!owner) return;
  auto& list = owner->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      list.erase(it);
      break;
    }
  }
  LayoutTracking::Changed(*owner);
}

void DestroyImmediate(GameObject* obj) {
  if (!obj || obj->lifeState()->freed) return;
  obj->MarkSubtreeDestroyed();
  LayoutTracking::ChildrenChanged(obj->parent());
  // A hook in TearDown may free obj, so its life state is checked before obj is used again. The
  // weak pointer can still lock while a queue entry holds the state, hence the second test on
  // freed.
  std::weak_ptr<LifeState> life = obj->lifeState();
  obj->TearDown();
  if (auto l = life.lock(); !l || l->freed) return;
  // A free tree root has an outside owner; it is only torn down and marked.
  std::unique_ptr<GameObject> self = obj->Unlink();
}

void FlushDestroyedQueue() {
  auto& queue = DestroyQueue();
  // Hooks may call Destroy again and push to the queue. Moving the entries into batch keeps those
  // pushes from disturbing the inner loop, and the outer loop repeats until no new requests
  // remain.
  while (!queue.empty()) {
    std::vector<PendingDestroy> batch = std::move(queue);
    queue.clear();
    for (PendingDestroy& e : batch) {
      // The target may have been freed after it was queued, for example a child whose parent went
      // through DestroyImmediate. TearDown can do the same, so the test is repeated after it.
      if (e.life->freed) continue;
      if (e.component) {
        DestroyImmediate(e.component);
      } else {
        GameObject* obj = e.object;
        obj->TearDown();
        if (e.life->freed) continue;
        std::unique_ptr<GameObject> self = obj->Unlink();
      }
    }
  }
}

size_t DestroyQueueSize() {
  // Entries whose object is already gone (freed with its scene, say) do not count.
  auto& queue = DestroyQueue();
  queue.erase(std::remove_if(queue.begin(), queue.end(), [](const PendingDestroy& e) { return e.life->freed; }),
              queue.end());
  return queue.size();
}

// ----------------------------------------------------------------- cloning

std::unique_ptr<GameObject> GameObject::CloneNode(const GameObject& src, CloneMap& map) {
  // Built directly: the copy is a free tree, so no lifecycle work is due until it is attached.
  auto dst = std::make_unique<GameObject>(src.name_);
  dst->activeSelf_ = src.activeSelf_;
  // Objects, transforms and components are entered in the map as original and copy, which lets
  // RemapAll redirect references of any of these kinds.
  map.Add(&src, dst.get());
  dst->rect_->CopyValuesFrom(*src.rect_);
  map.Add(src.rect_, dst->rect_);
  dst->components_.reserve(src.components_.size());
  for (size_t i = 1; i < src.components_.size(); ++i) {
    const Component& c = *src.components_[i];
    if (c.IsDestroyed()) continue;
    std::unique_ptr<Component> copy = c.Clone();
    if (!copy) continue;
    map.Add(&c, copy.get());
    // Linked by hand instead of through AddComponent, which would apply lifecycle state to a
    // half-built tree. The child link below is made the same way.
    copy->owner_ = dst.get();
    dst->components_.push_back(std::move(copy));
  }
  dst->children_.reserve(src.children_.size());
  for (const auto& child : src.children_) {
    if (child->IsDestroyed()) continue;
    std::unique_ptr<GameObject> copy = CloneNode(*child, map);
    copy->parent_ = dst.get();
    dst->children_.push_back(std::move(copy));
  }
  return dst;
}

std::unique_ptr<GameObject> CloneTree(const GameObject& tmpl, CloneMap* mapOut) {
  CloneMap local;
  CloneMap& map = mapOut ? *mapOut : local;
  std::unique_ptr<GameObject> copy;
  {
    // Every Ref copied with the components is noted; once every copy
    // exists, each points at the copy of what it pointed at.
    CopyScope refs;
    copy = GameObject::CloneNode(tmpl, map);
    // Has to wait for the whole tree, since a component may refer to an object copied after it,
    // and must run while refs still exists.
    refs.RemapAll(map);
  }
  copy->name_ += "(Clone)";
  std::vector<GameObject*> stack{copy.get()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Called after remapping, so a component finds its references already pointing into the copy.
    // A parent comes before its descendants, but the last sibling is visited first.
    for (auto& c : o->components_) c->OnCopied();
    for (auto& child : o->children_) stack.push_back(child.get());
  }
  // The copy has no scene yet, so this settles activeInHierarchy_ without running Awake or
  // OnEnable.
  copy->RefreshLifecycle();
  return copy;
}

GameObject* InstantiateMapped(const GameObject& tmpl, GameObject* parent, CloneMap& map) {
  // Checked before cloning, so a call with nowhere to attach the copy fails without building one.
  if (!parent && !Scene::Current())
    throw std::logic_error(fmt::format("Instantiate '{}': no parent and no current scene", tmpl.name()));
  std::unique_ptr<GameObject> copy = CloneTree(tmpl, &map);
  if (parent) return parent->AdoptChild(std::move(copy));
  return Scene::Current()->AddRoot(std::move(copy));
}

GameObject* Instantiate(const GameObject& tmpl, GameObject* parent) {
  CloneMap map;
  return InstantiateMapped(tmpl, parent, map);
}

}  // namespace engine
