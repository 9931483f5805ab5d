/*
 * Builds panels from templates, registers them by type name and takes them through opening,
 * closing, caching and destruction. OpenPanel shows a registered panel again or makes a new one:
 * its component goes on the CanvasRoot object, while its visible tree is built separately and put
 * under a layer. A panel marked as loading takes the slower route through OpenLoading, behind the
 * loading cover. PanelController::Init has to run first, because it finds the root and the layers.
 */
#include "game/core/panel.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/core/calls.h"
#include "engine/core/pointer.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/tween.h"
#include "engine/front/app.h"
#include "game/core/helper_ui.h"
#include "game/core/loading_panel.h"

namespace game {

using engine::GameObject;
using engine::Log;

// ---- PanelBase --------------------------------------------------------------

GameObject* PanelBase::root() const {
  engine::RectTransform* rt = panelTransform.get();
  return rt ? rt->gameObject() : nullptr;
}

GameObject* PanelBase::Find(std::string_view path) const {
  GameObject* r = root();
  return r ? r->Find(path) : nullptr;
}

GameObject& PanelBase::FindChecked(std::string_view path) const {
  GameObject* r = root();
  if (!r) throw std::runtime_error(std::string("not found: '") + std::string(path) + "' (panel " + TypeName() + " is not built)");
  return r->FindChecked(path);
}

std::unique_ptr<engine::Component> PanelBase::Clone() const {
  throw std::logic_error(std::string("panel ") + TypeName() + " cannot be copied");
}

// Builds the tree without a parent; PlaceUnderLayer attaches it afterwards. A malformed and a
// missing template both give false with panelTransform not set here, and the caller then destroys
// the panel.
bool PanelBase::Init() {
  GameObject* instance = nullptr;
  try {
    instance = engine::Templates::Instantiate(panelPath, nullptr);
  } catch (const std::exception& e) {
    Log::Error("panel {}: template '{}' is malformed: {}", TypeName(), panelPath, e.what());
    return false;
  }
  if (!instance) {
    Log::Error("panel {}: template '{}' not found; the panel is not opened", TypeName(), panelPath);
    return false;
  }
  panelTransform = &instance->rect();
  canvasGroup = instance->GetComponent<engine::CanvasGroup>();
  // Showing, hiding and the press check all work through the canvas group, so a template without
  // one gets it here.
  if (!canvasGroup) canvasGroup = instance->AddComponent<engine::CanvasGroup>();
  return true;
}

void PanelBase::OpenAnimation() {
  OnShowing();
  // Last among its siblings means on top within its layer; IsCoveredByWindow relies on the same
  // order.
  if (auto* rt = panelTransform.get()) rt->SetAsLastSibling();
  if (auto* g = canvasGroup.get()) Helper::SetActive(g, true);
  OnShowed();
}

void PanelBase::CloseAnimation() {
  OnClosing();
  if (auto* g = canvasGroup.get()) Helper::SetActive(g, false);
  OnClosed();
  DestroyThisPanelObj();
}

void PanelBase::Close() { PanelController::Instance().Close(TypeName()); }

void PanelBase::DestroyThisPanelObj() {
  PanelController& pc = PanelController::Instance();
  // Acts on the panel registered under this type name; when there is none, nothing is destroyed or
  // cached.
  PanelBase* registered = pc.Get(TypeName());
  if (!registered) return;
  switch (registered->cacheType) {
    case CacheType::RealTime:
      registered->Destroy(registered, TypeName());
      break;
    case CacheType::Cache: {
      registered->isCaching = true;
      // Each close schedules its own check; none is cancelled by a reopen.
      engine::Weak<PanelBase> self(registered);
      engine::Invoke(*registered, "WaitCaching", [self] {
        if (PanelBase* p = self.get()) p->WaitCaching();
      }, 5.0f);
      break;
    }
    case CacheType::Always:
      registered->isCaching = true;
      break;
  }
}

void PanelBase::WaitCaching() {
  // A reopened panel has the mark cleared, so a check left from an earlier close does nothing.
  // Closed at 0 s, reopened at 2 s and closed again at 4 s, the panel goes at 5 s, when the first
  // check finds it cached.
  if (!isCaching) return;
  PanelBase* registered = PanelController::Instance().Get(TypeName());
  if (registered) registered->Destroy(registered, TypeName());
}

void PanelBase::Destroy(PanelBase* panel, const std::string& name) {
  // Unregistered first, so Get no longer returns a panel that is being destroyed.
  PanelController::Instance().panels.erase(name);
  if (!panel) return;
  if (GameObject* r = panel->root()) engine::Destroy(r);
  // The component sits on the CanvasRoot object, not in the panel's tree, so destroying the tree
  // alone would leave it behind.
  engine::Destroy(static_cast<engine::Component*>(panel));
  // Textures and templates are reference counted, so memory returns as soon
  // as the last user is gone; nothing else to collect here.
}

void PanelBase::OnClickEventForButton(engine::Button* button, std::function<void()> callback,
                                      std::function<bool()> stillAllowed) {
  if (!button) return;
  // The scale is taken once, when the listener is added, so a press during a running animation
  // still returns to the true size. A button at 1.2 shrinks to 1.08 and goes back to 1.2.
  const float s = button->rect().localScale().x;
  engine::Weak<engine::Button> weak(button);
  engine::Weak<PanelBase> self(this);
  button->onClick.AddListener([weak, self, s, callback, stillAllowed] {
    engine::Button* b = weak.get();
    if (!b) return;
    // Asked here so that a refused press shows no animation, and again before the action runs.
    if (stillAllowed && !stillAllowed()) return;
    engine::Sequence seq = engine::MakeSequence(*b->gameObject());
    seq.Append(engine::TweenScale(b->rect(), 0.9f * s, 0.1f));
    seq.Append(engine::TweenScale(b->rect(), s, 0.1f));
    // 0.2 s later the world may have moved on (a walk landed, a window
    // opened, the panel is closing): the action runs only if it still may.
    seq.AppendCallback([weak, self, callback, stillAllowed] {
      PanelBase* panel = self.get();
      engine::Button* pressed = weak.get();
      if (!panel || !pressed || !panel->AcceptsPressedAction(*pressed)) return;
      if (stillAllowed && !stillAllowed()) return;
      callback();
    });
  });
}

bool PanelBase::AcceptsPressedAction(const engine::Button& button) const {
  if (isCaching) return false;  // closed, waiting in the cache
  const GameObject* b = button.gameObject();
  if (!b || b->IsDestroyed() || !b->activeInHierarchy() || !button.IsInteractable()) return false;
  // Hidden or closing: its canvas group no longer shows or takes input.
  if (engine::CanvasGroup::EffectiveAlpha(*b) <= 0 || !engine::CanvasGroup::AllowsRaycasts(*b)) return false;
  // Covered since the tap: what a press at the button's centre would reach
  // now is neither the button, nor part of it, nor the object it belongs to.
  if (engine::Scene* scene = b->scene()) {
    // Hitting nothing counts as uncovered, as does a button without a scene.
    if (GameObject* hit = engine::RaycastTop(*scene, engine::PointerInput::ScreenCenterOf(*b))) {
      if (!hit->IsChildOf(b) && !b->IsChildOf(hit)) return false;
    }
  }
  return true;
}

std::optional<engine::Button*> PanelBase::BackButton() {
  GameObject* window = root();
  // A panel that is not built gives an optional holding null, which differs from the empty
  // optional BackKeyButton uses to let the key through.
  return window ? engine::CloseButtonOf(*window) : nullptr;
}

// ---- PanelController --------------------------------------------------------

void PanelController::Init() {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) throw std::runtime_error("PanelController::Init: no scene");
  GameObject& canvasRoot = scene->FindChecked("CanvasRoot");
  root = &canvasRoot.rect();
  static const std::pair<PanelOrder, const char*> kLayers[] = {
      {PanelOrder::Canvas, "Canvas"},
      {PanelOrder::CanvasEffect, "CanvasEffect"},
      {PanelOrder::CanvasTips, "CanvasTips"},
      {PanelOrder::CanvasWindows, "CanvasWindows"},
  };
  for (const auto& [order, name] : kLayers) panelOrders[order] = &canvasRoot.FindChecked(name).rect();
}

// Also finds panels that are closed but still cached; isCaching tells them apart.
PanelBase* PanelController::Get(const std::string& typeName) const {
  auto it = panels.find(typeName);
  return it == panels.end() ? nullptr : it->second;
}

PanelBase* PanelController::PanelOf(const GameObject& window) const {
  for (const auto& [name, panel] : panels)
    if (panel->root() == &window) return panel;
  return nullptr;
}

engine::Button* PanelController::BackKeyButton(engine::Scene& scene) const {
  return engine::FindBackButton(scene, [this](GameObject& window) -> std::optional<engine::Button*> {
    if (PanelBase* panel = PanelOf(window)) return panel->BackButton();
    // Not a panel: the ad's video closes through its Close; a strip without
    // one (the ad banner) is no window to close and lets the key through.
    // (A press that something covers does nothing: see OnClickEventForButton.)
    if (engine::Button* close = engine::CloseButtonOf(window)) return close;
    return std::nullopt;
  });
}

bool PanelController::IsCoveredByWindow(const PanelBase& panel) const {
  const GameObject* mine = panel.root();
  for (const auto& [name, other] : panels) {
    // Cached panels stay registered while hidden, and a toast does not count as a covering window.
    if (other == &panel || other->isCaching || name == ToastTip::kTypeName) continue;
    const GameObject* theirs = other->root();
    if (!theirs || !theirs->activeInHierarchy() || engine::CanvasGroup::EffectiveAlpha(*theirs) <= 0) continue;
    if (other->panelOrder != panel.panelOrder) {
      // Layers are compared by the numeric value of PanelOrder, so the order of its values decides
      // which layer counts as higher.
      if (static_cast<int>(other->panelOrder) > static_cast<int>(panel.panelOrder)) return true;
      continue;
    }
    // Within one layer the later sibling covers the earlier one: index 3 covers index 1.
    if (mine && theirs->parent() == mine->parent() && theirs->GetSiblingIndex() > mine->GetSiblingIndex()) return true;
  }
  return false;
}

engine::RectTransform* PanelController::Layer(PanelOrder order) const {
  auto it = panelOrders.find(order);
  return it == panelOrders.end() ? nullptr : it->second.get();
}

namespace {
// Held outside the controller instance, so the host stays set when that instance is reset.
engine::Weak<GameObject>& RoutineHostSlot() {
  static engine::Weak<GameObject> host;
  return host;
}
}  // namespace

GameObject* PanelController::RoutineHost() {
  // The host set by SetRoutineHost comes first, then the CanvasRoot object; with neither the
  // result is null.
  if (GameObject* host = RoutineHostSlot().get()) return host;
  engine::RectTransform* r = Instance().root.get();
  return r ? r->gameObject() : nullptr;
}

void PanelController::SetRoutineHost(GameObject* host) { RoutineHostSlot() = host; }

void PanelController::PlaceUnderLayer(PanelBase& panel) {
  engine::RectTransform* layer = Layer(panel.panelOrder);
  engine::RectTransform* rt = panel.panelTransform.get();
  if (layer && rt) rt->SetParent(layer, false);
}

PanelBase* PanelController::OpenPanel(const std::string& name, const std::function<std::unique_ptr<PanelBase>()>& make,
                                      const PanelArgs& para) {
  if (PanelBase* existing = Get(name)) {
    // Reopening skips Init and Inited. The caching mark is cleared only after both calls below, so
    // OnShow and the opening hooks can still see that the panel came from the cache.
    const bool wasCaching = existing->isCaching;
    existing->OnShow(para);
    existing->OpenAnimation();
    if (wasCaching) existing->isCaching = false;
    return existing;
  }
  if (auto it = loading.find(name); it != loading.end()) {
    // The arguments of this second call are not used; the route shows the panel with those of the
    // first.
    if (PanelBase* onItsWay = it->second.get()) return onItsWay;  // shown when its route ends
    loading.erase(it);
  }
  GameObject* host = root.get() ? root->gameObject() : nullptr;
  if (!host) {
    Log::Error("cannot open {}: the panel controller has no CanvasRoot (Init not run)", name);
    return nullptr;
  }
  auto* panel = static_cast<PanelBase*>(host->AddComponent(make()));
  panel->OnInit();
  // Read after OnInit, so a panel may still choose the loading route there.
  if (panel->isLoading) {
    GameObject* routineHost = RoutineHost();
    // Entered before the routine starts, because the route erases the entry when it ends; one
    // added afterwards could stay behind.
    loading[name] = panel;
    engine::StartRoutineDetached(*routineHost, OpenLoading(panel, name, para));
    return panel;
  }
  if (!panel->Init()) {
    // Its own Destroy removes whatever OnInit took (listeners, tables).
    panel->Destroy(panel, name);
    return nullptr;
  }
  PlaceUnderLayer(*panel);
  panel->Inited();
  // Registered before OnShow, so a panel that closes itself there is found by name. During Inited
  // it is not registered yet.
  panels[name] = panel;
  panel->OnShow(para);
  panel->OpenAnimation();
  return panel;
}

void PanelController::Close(const std::string& typeName) {
  // A panel still on its loading route is not registered, so closing it by name has no effect.
  if (PanelBase* p = Get(typeName)) p->CloseAnimation();
}

// The name and arguments are taken by value because the routine goes on after the caller has
// returned; references would dangle.
engine::Routine PanelController::OpenLoading(engine::Weak<PanelBase> weak, std::string name, PanelArgs para) {
  // However the route ends (shown, failed, its host gone), it is no longer loading.
  struct Done {
    std::string name;
    ~Done() {
      // The check keeps this clean-up from creating a new controller when the old one has already
      // been dropped.
      if (PanelController::HasInstance()) PanelController::Instance().loading.erase(name);
    }
  } done{name};
  Open<LoadingPanel>(1.0f);
  PanelBase* panel = weak.get();
  if (!panel) co_return;
  if (!panel->Init()) {
    Close(LoadingPanel::kTypeName);
    panel->Destroy(panel, name);
    co_return;
  }
  PlaceUnderLayer(*panel);
  co_await engine::WaitSeconds(0.5f);
  // The panel can be destroyed during a wait, so the pointer is fetched again after each one. The
  // two waits bring the route to about 1 s.
  panel = weak.get();
  if (!panel) co_return;
  panel->Inited();
  co_await engine::WaitSeconds(0.5f);
  panel = weak.get();
  if (!panel) co_return;
  // Only now can Get find the panel; until here `loading` is what keeps a second open from
  // building another.
  panels[name] = panel;
  panel->OnShow(para);
  panel->OpenAnimation();
  // The cover closes after the panel is shown, so the unfinished screen is not exposed in between.
  Close(LoadingPanel::kTypeName);
}

}  // namespace game
