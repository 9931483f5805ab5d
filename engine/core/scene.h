// The scene: owner of the root objects, the per-frame component update pass
// and the deferred-destruction step.
//
// One scene is "current" (the first one made, or the one set): Instantiate
// without a parent and Scene::Create without a parent put objects there.
//
// Per frame the runner calls, in this order among its other steps:
//   scene.RunUpdates()          first-frame Start of new components, then Update
//   ... calls, routines, tweens, end-of-frame routines ...
//   Scene::FlushDestroyed()     frees what Destroy marked this frame
//   scene.RunLayout()           lays out the layouts that changed (before drawing)
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Scene {
 public:
  Scene();
  // Tears down every object (OnDisable/OnDestroy) and frees it.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The current scene; null when none exists.
  static Scene* Current();
  static void SetCurrent(Scene* scene);

  // New empty object, last child of `parent` or last root of this scene.
  GameObject* Create(std::string name, GameObject* parent = nullptr);
  // Takes ownership of a free tree as the last root.
  GameObject* AddRoot(std::unique_ptr<GameObject> root);

  int rootCount() const { return static_cast<int>(roots_.size()); }
  GameObject* GetRoot(int index) const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // A root object by name ("CanvasRoot"), or a path starting with one
  // ("CanvasRoot/CanvasWindows"). Destroyed objects are skipped; null when missing.
  GameObject* Find(std::string_view path) const;
  // As Find, but throws std::runtime_error "not found: 'X' (in the scene)".
  GameObject& FindChecked(std::string_view path) const;

  // Update pass: every component enabled on an active object, in hierarchy
  // order (roots in order, each object before its children, components in
  // order). Components that have not started get Start first (all of them
  // before any Update of the frame). Components enabled during the pass
  // start next frame.
  void RunUpdates();

  // Lays out what changed since the last layout (see layout.h): each layout
  // marked dirty once, outermost first; nothing when nothing changed. The
  // frame runs it (Frame::Step, step 8) and the front end again before drawing.
  void RunLayout();
  // Counts of layout work, for tests and benchmarks.
  struct LayoutStats {
    long long roots = 0;   // changed layouts laid out by RunLayout
    long long forced = 0;  // layouts laid out at once (LayoutRebuilder::ForceRebuild)
    size_t watched = 0;    // layout components whose settings RunLayout compares
  };
  const LayoutStats& layoutStats() const { return layoutStats_; }

  // Frees every object and component destroyed since the last flush
  // (OnDisable and OnDestroy run first). Objects destroyed by those hooks are
  // freed in the same flush.
  static void FlushDestroyed();
  // Number of destructions waiting for the flush.
  static size_t PendingDestroyCount();

 private:
  friend class GameObject;
  friend struct LayoutTracking;
  // What a layout read of a text, to notice when it changes.
  struct WatchedText {
    Weak<Component> text;
    std::string content;
    int fontSize = 0;
    float lineSpacing = 0;
    int overflow = 0;
  };

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Weak<Component>> updateList_;
  // Layout (layout.cpp): tops of the layouts to redo, the live layout
  // components whose settings are checked each pass, and the texts whose
  // size a layout read, with what it read.
  std::vector<Weak<GameObject>> layoutQueue_;
  std::vector<std::pair<Weak<Component>, std::array<float, 16>>> layoutSettings_;
  std::unordered_map<const Component*, WatchedText> layoutTexts_;
  LayoutStats layoutStats_;
};

}  // namespace engine
