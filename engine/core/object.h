// The scene tree: game objects, their components and rectangle transforms,
// and weak handles that notice destruction.
//
// Ownership: a GameObject owns its children and its components; a Scene owns
// its root objects. Objects are created through Scene::Create,
// GameObject::AddChild or Instantiate and are never deleted by hand; Destroy
// marks them at once and frees them at the end of the frame.
//
// Component lifecycle (hooks are virtual, all optional):
//   Awake      once, the first time the object is active in a scene (also for disabled components)
//   OnEnable   each time the component becomes enabled on an active object in a scene
//   Start      once, in the update pass of the first frame the component is enabled
//   Update     every frame while enabled on an active object (Scene::RunUpdates)
//   OnDisable  each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy  once, when the destroyed object (or component) is freed, if Awake ran
// Objects outside any scene (loaded templates) never run hooks.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Component;
class GameObject;
class RectTransform;
class Scene;
struct LayoutTracking;

// Shared between an object and every weak handle to it.
struct LifeState {
  bool alive = true;   // false from the moment Destroy is called
  bool freed = false;  // true once the object's memory is gone
};

// Common base of game objects and components: just the liveness token.
class Object {
 public:
  Object() : life_(std::make_shared<LifeState>()) {}
  // A copy is a new object with its own liveness.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() {
    life_->alive = false;
    life_->freed = true;
  }

  // True from the moment Destroy was called on this object (or an ancestor).
  bool IsDestroyed() const { return !life_->alive; }
  const std::shared_ptr<LifeState>& lifeState() const { return life_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend void Destroy(Component*);
  friend void DestroyImmediate(Component*);
  void MarkDestroyed() { life_->alive = false; }
  std::shared_ptr<LifeState> life_;
};

// Non-owning handle that reads null once its object is destroyed. Routines,
// tweens and callbacks hold these instead of raw pointers.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}  // NOLINT
  Weak(T* p) : ptr_(p), life_(p ? p->lifeState() : nullptr) {}  // NOLINT: implicit by design
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Weak(const Weak<U>& o) : ptr_(o.unchecked()), life_(o.life()) {}  // NOLINT

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool expired() const { return get() == nullptr; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }
  // Same object (alive or not).
  bool operator==(const Weak& o) const { return ptr_ == o.ptr_; }
  bool operator==(const T* p) const { return get() == p; }

  // The pointer regardless of liveness (for identity only; never dereference).
  T* unchecked() const { return ptr_; }
  const std::shared_ptr<LifeState>& life() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeState> life_;
};

// Internal: while a tree is copied, the references made in the copies are
// noted here so the copy step can point them at the copied objects.
class CopyScope {
 public:
  using Remap = void (*)(void* ref, const class CloneMap& map);
  CopyScope();
  ~CopyScope();
  CopyScope(const CopyScope&) = delete;
  CopyScope& operator=(const CopyScope&) = delete;
  // Points every reference noted in this scope at the copies in `map`.
  void RemapAll(const CloneMap& map);
  // Ref<T> calls these from its copy constructor (true: noted) and destructor.
  static bool Note(void* ref, Remap remap);
  static void Forget(void* ref);

 private:
  static CopyScope*& Current();
  std::vector<std::pair<void*, Remap>> refs_;
  CopyScope* outer_ = nullptr;
};

// A component's reference to another object or component (what a template
// names as a path: a button's target graphic, a list's content). It is a
// weak handle (reads null once the target is destroyed) that copies
// re-point by themselves: when a tree is copied (Instantiate, CloneTree,
// nested templates), a Ref in a copied component that points into the
// copied tree points at the matching copy, one that points outside stays.
// No component code is needed for it; a plain Weak<T> member is not
// re-pointed (it is a handle for runtime use, routines and callbacks).
template <class T>
class Ref : public Weak<T> {
 public:
  using Weak<T>::Weak;
  Ref() = default;
  Ref(const Weak<T>& w) : Weak<T>(w) {}  // NOLINT: implicit by design
  // A copy made while a tree is copied is noted for re-pointing.
  Ref(const Ref& o) : Weak<T>(o) { noted_ = CopyScope::Note(this, &RemapThis); }
  Ref& operator=(const Ref& o) {
    Weak<T>::operator=(o);
    return *this;
  }
  Ref& operator=(const Weak<T>& w) {
    Weak<T>::operator=(w);
    return *this;
  }
  Ref& operator=(T* p) { return *this = Weak<T>(p); }
  ~Ref() {
    if (noted_) CopyScope::Forget(this);
  }

 private:
  static void RemapThis(void* self, const CloneMap& map);
  bool noted_ = false;  // waiting in a copy scope to be re-pointed
};

// Original -> copy map filled while a tree is instantiated, so components can
// point their references at the copies.
class CloneMap {
 public:
  void Add(const Object* from, Object* to) { map_[from] = to; }
  // The copy of `original` when it lies inside the copied tree, else `original` itself.
  template <class T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    auto it = map_.find(original);
    if (it == map_.end()) return original;
    return dynamic_cast<T*>(it->second);
  }
  template <class T>
  Weak<T> Map(const Weak<T>& original) const {
    if (!original.unchecked()) return {};
    auto it = map_.find(original.unchecked());
    if (it == map_.end()) return original;
    return Weak<T>(dynamic_cast<T*>(it->second));
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

template <class T>
void Ref<T>::RemapThis(void* self, const CloneMap& map) {
  Ref<T>& r = *static_cast<Ref<T>*>(self);
  r.noted_ = false;
  r = map.Map(static_cast<const Weak<T>&>(r));
}

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_), layoutRole_(o.layoutRole_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  RectTransform& transform() const;
  RectTransform& rect() const { return transform(); }
  const std::string& name() const;

  // The enabled switch (Unity's Behaviour.enabled); changing it runs OnEnable/OnDisable.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, on an object active in the hierarchy of a scene, not destroyed.
  bool isActiveAndEnabled() const { return live_ && !IsDestroyed(); }

  template <class T>
  T* GetComponent() const;

  // A new component with the same settings, not yet attached. Use
  // ComponentT<Derived> to get this for free from the copy constructor
  // (its Ref<T> members then point at the copies by themselves).
  virtual std::unique_ptr<Component> Clone() const = 0;
  // After a tree is copied, once every Ref in it points at the copies: for
  // state that follows from references (a toggle showing its check mark).
  virtual void OnCopied() {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}

  // What the layout system tracks this component as (set by LayoutComponent).
  enum class LayoutRole : unsigned char { None, Controller, Element };

 private:
  friend class LayoutComponent;
  void SetLayoutRole(LayoutRole role) { layoutRole_ = role; }
  friend class GameObject;
  friend class Scene;
  friend struct LayoutTracking;
  friend void DestroyImmediate(Component*);
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered, OnDisable not yet
  bool started_ = false;
  LayoutRole layoutRole_ = LayoutRole::None;
  bool layoutWatched_ = false;  // in its scene's list of layout settings to compare
};

// Gives a component its Clone() from its copy constructor.
template <class Derived, class Base = Component>
class ComponentT : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// Position, size and orientation of an object relative to its parent's
// rectangle. Every GameObject has exactly one, as its first component.
//
//   rect size    = parent size * (anchorMax - anchorMin) + sizeDelta
//   localPosition.xy = parent.rect.min + parent.size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   rect         = (-pivot * size, size) in the object's own space
//   world matrix = parent world * Translate(localPosition) * Rotate(localEulerAngles) * Scale(localScale)
// The anchored position is what is stored; localPosition follows it when the
// parent resizes. An object without a parent has a zero parent rectangle.
class RectTransform final : public ComponentT<RectTransform> {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  // Anchors, pivot and size are what layouts read: changing them marks the
  // layouts that depend on this object for the next layout pass (layout.h).
  // Positions, scale and rotation do not.
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vector2 v);

  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 p);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  // Degrees, as set (not normalised).
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }

  // The rectangle in the object's own space.
  Rect rect() const;
  // Size of the rectangle (rect().size()).
  Vector2 size() const;
  // Sets sizeDelta so that the rectangle has this size along x (axis 0) or y (axis 1).
  void SetSizeWithCurrentAnchors(int axis, float size);

  Matrix4x4 localMatrix() const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

  // World position of the pivot.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  // Product of the scales up the chain (ignores rotation).
  Vector3 lossyScale() const;
  // World rotation as Euler angles (each in [0, 360)).
  Vector3 eulerAngles() const;

  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
  Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }
  Vector3 InverseTransformVector(Vector3 world) const { return worldToLocalMatrix().MultiplyVector(world); }
  // The four corners of the rectangle in world space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]) const;

  // Hierarchy shortcuts through the owning object.
  RectTransform* parent() const;
  int childCount() const;
  RectTransform* GetChild(int index) const;
  RectTransform* Find(std::string_view path) const;
  void SetParent(RectTransform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  // Copies every layout value (anchors, pivot, position, size, scale, rotation) from another transform.
  void CopyValuesFrom(const RectTransform& other);
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

 private:
  Vector2 ParentSize() const;
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  float localZ_ = 0;
  Vector3 localScale_{1, 1, 1};
  Vector3 localEuler_;
};

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  RectTransform& rect() const { return *rect_; }
  RectTransform& transform() const { return *rect_; }

  // The scene that owns this object's root, or null for a free tree (a loaded template).
  Scene* scene() const;
  GameObject* parent() const { return parent_; }
  GameObject* root();

  // Children in sibling order (draw order: later siblings draw on top).
  // A destroyed child stays counted (and reachable by index) until the
  // end-of-frame flush frees it; Find, layout, drawing and hit tests skip it.
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range outside 0..childCount-1.
  GameObject* GetChild(int index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  bool IsChildOf(const GameObject* ancestor) const;  // true for itself too

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the valid range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  // Moves this object under `parent` (null: to the root of its scene) as the
  // last child. With worldPositionStays the world position, rotation and
  // scale are kept (local values recomputed; exact unless a non-uniform
  // scale meets a rotation, whose shear no Euler/scale pair can hold), else
  // the local values are.
  // A free tree root cannot be moved this way (use AdoptChild).
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // New empty child, last sibling.
  GameObject* AddChild(std::string name);
  // Takes ownership of a free tree and puts it last among the children, keeping its local values.
  GameObject* AdoptChild(std::unique_ptr<GameObject> child);
  // Removes this object from its parent or scene at once; the caller owns it
  // afterwards. Its components get OnDisable; nothing is destroyed.
  std::unique_ptr<GameObject> DetachNow();

  // Finds a descendant by a '/'-separated path of names ("BG/YesButton"),
  // inactive objects included, destroyed ones skipped; the first child of a
  // name wins. Empty path: this object. Null when missing.
  GameObject* Find(std::string_view path) const;
  // As Find, but throws std::runtime_error
  //   not found: 'BG/YesButton' (below 'BookRewardPanel(Clone)')
  GameObject& FindChecked(std::string_view path) const;
  // Component of type T on the object at path; null when the object or the component is missing.
  template <class T>
  T* FindComponent(std::string_view path) const;
  // As FindComponent, but throws with the path and the type named.
  template <class T>
  T& FindComponentChecked(std::string_view path) const;
  // "CanvasRoot/Canvas/DicePanel(Clone)" for messages.
  std::string Path() const;

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponent(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  // First live component of type T (or derived), null when none.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Self first, then descendants depth-first; inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Self first, then ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  friend struct LayoutTracking;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DestroyImmediate(GameObject*);
  friend void DestroyImmediate(Component*);
  friend std::unique_ptr<GameObject> CloneTree(const GameObject&, CloneMap*);
  static std::unique_ptr<GameObject> CloneNode(const GameObject& src, CloneMap& map);
  friend void FlushDestroyedQueue();

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return;
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  // Recomputes activeInHierarchy for this subtree and delivers the hooks that follow from it.
  void RefreshLifecycle();
  void RefreshLifecycle(bool parentActive, bool inScene);
  void ApplyComponentState(Component& c, bool running);
  // OnDisable + OnDestroy for the subtree, before it is freed.
  void TearDown();
  void MarkSubtreeDestroyed();
  // Takes this object out of its owner (parent or scene roots); null for a free root.
  std::unique_ptr<GameObject> Unlink();

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  // Layout bookkeeping (layout.cpp): live layout groups and size fitters on
  // this object and in its whole subtree, and whether it waits in its
  // scene's layout queue.
  bool layoutQueued_ = false;
  int layoutControllers_ = 0;
  int layoutBelow_ = 0;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on scene roots only
  RectTransform* rect_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::FindComponent(std::string_view path) const {
  GameObject* o = Find(path);
  return o ? o->GetComponent<T>() : nullptr;
}

// Throws std::runtime_error "no <what> on 'path' (below 'name')".
[[noreturn]] void ThrowMissingComponent(const GameObject& below, std::string_view path, std::string_view what);

template <class T>
T& GameObject::FindComponentChecked(std::string_view path) const {
  GameObject& o = FindChecked(path);
  T* t = o.GetComponent<T>();
  if (!t) ThrowMissingComponent(*this, path, typeid(T).name());
  return *t;
}

// Deferred destruction: marks the object (its subtree, its components) as
// destroyed at once, so weak handles read null and lookups skip it; frees it
// in Scene::FlushDestroyed at the end of the frame. Null and already
// destroyed objects are ignored. A free tree root is only marked (its owner frees it).
void Destroy(GameObject* obj);
void Destroy(Component* component);  // the RectTransform cannot be destroyed alone
// At once: hooks, unlink, free. Not for use on an object whose hooks are running.
void DestroyImmediate(GameObject* obj);
void DestroyImmediate(Component* component);

// Deep copy of a tree (every component and setting, inactive parts too),
// not attached anywhere. The copy's root is named after the template plus
// "(Clone)"; children keep their names. References between components of the
// tree point at the copies. `map` (optional) receives original -> copy.
std::unique_ptr<GameObject> CloneTree(const GameObject& tmpl, CloneMap* map = nullptr);
// CloneTree, then put the copy under `parent` (keeping the template's local
// values) or, with no parent, at the root of the current scene. Throws
// std::logic_error when there is neither a parent nor a current scene.
GameObject* Instantiate(const GameObject& tmpl, GameObject* parent = nullptr);
// Copies the component's whole object and returns the copy's matching component.
template <class T>
  requires std::derived_from<T, Component>
T* Instantiate(const T& component, GameObject* parent = nullptr);

GameObject* InstantiateMapped(const GameObject& tmpl, GameObject* parent, CloneMap& map);

// Internal: the deferred-destruction queue behind Destroy (use Scene::FlushDestroyed).
void FlushDestroyedQueue();
size_t DestroyQueueSize();

template <class T>
  requires std::derived_from<T, Component>
T* Instantiate(const T& component, GameObject* parent) {
  CloneMap map;
  InstantiateMapped(*component.gameObject(), parent, map);
  return map.Map(const_cast<T*>(&component));
}

}  // namespace engine
