// Panels: every screen and pop-up window of the game.
//
// A panel is a component attached to the scene object "CanvasRoot"; its
// visual tree is an instance of a template from the built-in resources, put
// under one of the four canvas layers. PanelController opens panels by type,
// keeps open and cached ones by type name, re-shows a panel that is already
// open, and closes them. What closing does depends on the panel's CacheType.
//
// Life cycle of one panel (each step a virtual the panel may override; call
// the base unless the panel's own rules say otherwise):
//   OnInit       set panelPath, panelOrder, cacheType, isLoading; load tables; add listeners
//   Init         instantiate the template (base only)
//   Inited       find children by path, bind buttons
//   OnShow(para) fill from the open arguments (meaning defined per panel)
//   OpenAnimation  -> OnShowing, to the top of its layer, show, OnShowed
//   CloseAnimation -> OnClosing, hide, OnClosed, DestroyThisPanelObj
//   Destroy      remove listeners, release what OnInit took, then the base
//
// Every panel class derives from Panel<Itself> and declares its setup once;
// the type name is the key it is kept and registered under (panel_registry.h):
//   class DicePanel final : public Panel<DicePanel> {
//    public:
//     static constexpr PanelSetup kSetup{"DicePanel", "Panel/DicePanel/DicePanel", PanelOrder::Canvas};
//     ...
//   };
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/event_center.h"
#include "game/core/singleton.h"

namespace game {

// The canvas layers, bottom to top. Within a layer the panel shown last is on top.
enum class PanelOrder { Canvas = 0, CanvasEffect = 1, CanvasWindows = 2, CanvasTips = 3 };

enum class CacheType {
  Always = 0,    // closing hides the panel and keeps it for good
  Cache = 1,     // closing hides it; destroyed 5 s later unless opened again
  RealTime = 2,  // closing destroys it at once
};

// Open arguments: boxed values whose meaning each panel defines.
using PanelArgs = std::vector<std::any>;

// Boxes one open argument; text literals travel as std::string, so that a
// panel reads every text as PanelArg<std::string>.
template <class T>
std::any BoxPanelArg(T&& value) {
  using V = std::decay_t<T>;
  if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
    return std::any(std::string(value));
  } else {
    return std::any(std::forward<T>(value));
  }
}

// Reads argument i as T; throws std::invalid_argument naming the panel when
// it is missing or of another type (a caller bug, never player input).
template <class T>
const T& PanelArg(const PanelArgs& para, size_t i, const char* panel);

class PanelBase : public engine::Component {
 public:
  PanelBase() = default;
  ~PanelBase() override = default;

  virtual const char* TypeName() const = 0;

  std::string panelPath;
  engine::Weak<engine::RectTransform> panelTransform;
  engine::Weak<engine::CanvasGroup> canvasGroup;
  CacheType cacheType = CacheType::RealTime;
  PanelOrder panelOrder = PanelOrder::Canvas;
  bool isCaching = false;
  bool isLoading = false;

  virtual void OpenAnimation();
  virtual void CloseAnimation();
  virtual void OnInit() {}
  virtual void Inited() {}
  virtual void OnShow(const PanelArgs& /*para*/) {}
  virtual void OnShowing() {}
  virtual void OnShowed() {}
  virtual void OnClosing() {}
  virtual void OnClosed() {}
  // Unregisters `name`, destroys the template instance and this component.
  virtual void Destroy(PanelBase* panel, const std::string& name);
  // The press effect: scale to 0.9 of the bound scale in 0.1 s, back in
  // 0.1 s, then `callback`. Each click runs its own sequence. The action is
  // checked again when it runs: it does nothing when the panel or the button
  // is gone, the panel is closing or hidden, the button no longer takes
  // input, something now covers the button, or `stillAllowed` (optional,
  // also asked at the tap) says the panel left the state that allowed it.
  virtual void OnClickEventForButton(engine::Button* button, std::function<void()> callback,
                                     std::function<bool()> stillAllowed = {});
  // Whether a pressed action of `button` may still run (see above).
  bool AcceptsPressedAction(const engine::Button& button) const;
  // What the phone's back key presses while this panel is the top-most open
  // window: by default its "Close" or "BG/Close" button (null: nothing). A
  // panel with windows of its own answers for the one open on top; nullopt
  // lets the key through to the window below.
  virtual std::optional<engine::Button*> BackButton();

  void Close();
  // Loads and instantiates panelPath; false (logged) when the template is missing.
  bool Init();
  void DestroyThisPanelObj();
  void WaitCaching();

  // The template instance's root object (null before Init or after Destroy).
  engine::GameObject* root() const;
  // Child of the template instance by path; null when missing.
  engine::GameObject* Find(std::string_view path) const;
  // As Find, but throws naming the path and the panel.
  engine::GameObject& FindChecked(std::string_view path) const;
  template <class T>
  T& Get(std::string_view path) const {
    return root()->FindComponentChecked<T>(path);
  }

  // Panels are never copied as part of a template.
  std::unique_ptr<engine::Component> Clone() const override;
};

class PanelController : public SingleTon<PanelController> {
 public:
  PanelController() = default;

  // Every open or cached panel by type name.
  std::map<std::string, PanelBase*> panels;
  // Heavy panels on their loading route, not registered yet. A second
  // request meanwhile gets the panel being loaded (never a second copy).
  std::map<std::string, engine::Weak<PanelBase>> loading;
  std::map<PanelOrder, engine::Weak<engine::RectTransform>> panelOrders;
  engine::Weak<engine::RectTransform> root;

  // Binds "CanvasRoot" of the current scene and its four layer children.
  // Throws with the missing name when the scene lacks them.
  void Init();

  // Opens or re-shows the panel of type T (same folder; other folders open by name).
  template <class T, class... Args>
  T* Open(Args&&... args) {
    PanelArgs para{BoxPanelArg(std::forward<Args>(args))...};
    return static_cast<T*>(OpenPanel(T::kTypeName, [] { return std::make_unique<T>(); }, para));
  }
  // Opens or re-shows the panel registered under `name` ("TurnPanel"), with
  // the arguments boxed as Open<T> boxes them. A name that nobody registered
  // logs one error line and opens nothing (null). See panel_registry.h.
  template <class... Args>
    requires(!(sizeof...(Args) == 1 && (std::is_same_v<std::decay_t<Args>, PanelArgs> && ...)))
  PanelBase* OpenByName(const std::string& name, Args&&... args) {
    return OpenByName(name, PanelArgs{BoxPanelArg(std::forward<Args>(args))...});
  }
  PanelBase* OpenByName(const std::string& name, const PanelArgs& para);
  // Open by type name with a factory (the drive mode and Open<T> use it).
  PanelBase* OpenPanel(const std::string& name, const std::function<std::unique_ptr<PanelBase>()>& make,
                       const PanelArgs& para);

  // Closes the panel registered under typeName; nothing when none is.
  void Close(const std::string& typeName);

  PanelBase* Get(const std::string& typeName) const;
  // The open or cached panel whose template instance is `window`, or null.
  PanelBase* PanelOf(const engine::GameObject& window) const;
  // What the phone's back key presses in `scene`: each open window from the
  // top is asked through its panel's BackButton; one without a panel offers
  // its close button, or lets the key through when it has none (the ad
  // banner). The game's front end calls it.
  engine::Button* BackKeyButton(engine::Scene& scene) const;
  // Whether an open window (any registered, showing panel other than a
  // toast) is drawn above `panel`: on a higher layer, or later on its own.
  bool IsCoveredByWindow(const PanelBase& panel) const;
  template <class T>
  T* Get() const {
    return dynamic_cast<T*>(Get(T::kTypeName));
  }
  engine::RectTransform* Layer(PanelOrder order) const;

  // Host of routines that must outlive their panel (the launcher object,
  // which registers itself). Until then the controller's root object serves.
  static engine::GameObject* RoutineHost();
  static void SetRoutineHost(engine::GameObject* host);

 private:
  void PlaceUnderLayer(PanelBase& panel);
  engine::Routine OpenLoading(engine::Weak<PanelBase> panel, std::string name, PanelArgs para);
};

// What a panel type states once: its type name, template, layer, caching
// policy and whether it opens behind the loading cover.
struct PanelSetup {
  const char* typeName;
  const char* path;
  PanelOrder order = PanelOrder::Canvas;
  CacheType cache = CacheType::RealTime;
  bool loading = false;
};

// The base of every concrete panel (`Base` lets a family of windows share a
// middle class, e.g. Panel<BookRewardPanel, RewardWindow>). It gives
//  - kTypeName and TypeName() from Derived::kSetup,
//  - panelPath, panelOrder, cacheType and isLoading set from kSetup before
//    OnInit runs (OnInit may still change them),
//  - Listen(): an event listener that Destroy removes again, so a panel
//    neither repeats its handlers in Destroy nor forgets one.
template <class Derived, class Base = PanelBase>
class Panel : public Base {
 public:
  static constexpr const char* kTypeName = Derived::kSetup.typeName;

  Panel() {
    static_assert(std::is_base_of_v<PanelBase, Base>, "a panel's middle base derives from PanelBase");
    this->panelPath = Derived::kSetup.path;
    this->panelOrder = Derived::kSetup.order;
    this->cacheType = Derived::kSetup.cache;
    this->isLoading = Derived::kSetup.loading;
  }

  const char* TypeName() const final { return kTypeName; }

  // Removes the listeners added through Listen, then the base's teardown.
  // Overrides release their own things and end with Panel::Destroy.
  void Destroy(PanelBase* panel, const std::string& name) override {
    StopListening();
    Base::Destroy(panel, name);
  }

 protected:
  // Adds `handler` of this panel as a listener of `type` until Destroy. The
  // bus drops it by itself if the panel goes without Destroy (scene reload).
  // The event's payload types are the handler's without references
  // (OnTimer(const std::string&) listens to a std::string event).
  template <class... A>
  void Listen(EventType type, void (Derived::*handler)(A...)) {
    using Listener = Callback<std::remove_cvref_t<A>...>;
    const Listener callback = Listener::Bind(static_cast<Derived*>(this), handler);
    EventCenter::AddListener(type, callback);
    unlisten_.push_back([type, callback] { EventCenter::RemoveListener(type, callback); });
  }
  void StopListening() {
    std::vector<std::function<void()>> pending;
    pending.swap(unlisten_);
    for (auto& remove : pending) remove();
  }

 private:
  std::vector<std::function<void()>> unlisten_;
};

template <class T>
const T& PanelArg(const PanelArgs& para, size_t i, const char* panel) {
  if (i >= para.size()) {
    throw std::invalid_argument(std::string(panel) + ": open argument " + std::to_string(i) + " missing");
  }
  const T* v = std::any_cast<T>(&para[i]);
  if (!v) {
    throw std::invalid_argument(std::string(panel) + ": open argument " + std::to_string(i) + " has the wrong type");
  }
  return *v;
}

}  // namespace game
