// Panels by name: every panel type registers once, under its type name, and
// any folder opens any panel by that name without including its header.
//
//   RegisterPanel<TurnRewardPanel>();                          // in RegisterWheelPanels()
//   PanelController::Instance().OpenByName("TurnRewardPanel", reward);
//
// Each game folder with panels exposes `void Register<Folder>Panels()` in
// game/<folder>/register.h, and the game calls every one of them at start-up
// (game/app), so a folder left out is a link error, not a screen that
// silently never opens. Registrations outlive scene reloads (the panel
// controller is rebuilt, the registry is not). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/panel.h"

namespace game {

using PanelFactory = std::function<std::unique_ptr<PanelBase>()>;

class PanelRegistry {
 public:
  // Registers `make` under `name`. A name registered twice is a wiring bug
  // (two panels claiming one screen): throws std::logic_error naming it.
  // An empty name or factory throws std::invalid_argument.
  static void Register(const std::string& name, PanelFactory make);
  // The factory registered under `name`; null when there is none.
  static const PanelFactory* Find(const std::string& name);
  static bool Contains(const std::string& name) { return Find(name) != nullptr; }
  // Every registered name, sorted.
  static std::vector<std::string> Names();
  // Forgets every registration (tests build their own set).
  static void Clear();
};

inline void RegisterPanel(const std::string& name, PanelFactory make) { PanelRegistry::Register(name, std::move(make)); }

template <class T>
void RegisterPanel() {
  RegisterPanel(T::kTypeName, [] { return std::make_unique<T>(); });
}

}  // namespace game
