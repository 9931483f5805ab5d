/*
 * Keeps one process-wide table from panel name to factory and opens panels through it. Start-up
 * code fills the table; OpenByName looks a name up and hands OpenPanel a factory that checks what
 * it builds. A name without a factory still works while its panel is open or cached.
 */
#include "game/core/panel_registry.h"

#include <map>
#include <stdexcept>

#include "engine/base/log.h"

namespace game {

namespace {

std::map<std::string, PanelFactory>& Table() {
  static std::map<std::string, PanelFactory> table;
  return table;
}

}  // namespace

void PanelRegistry::Register(const std::string& name, PanelFactory make) {
  if (name.empty()) throw std::invalid_argument("RegisterPanel: empty panel name");
  if (!make) throw std::invalid_argument("RegisterPanel: panel '" + name + "' has no factory");
  auto [it, added] = Table().emplace(name, std::move(make));
  if (!added) {
    throw std::logic_error("RegisterPanel: panel '" + name +
                           "' is registered twice (remove the stand-in or the second registration)");
  }
}

// The pointer leads into the table itself: later registrations leave it valid, Clear does not.
const PanelFactory* PanelRegistry::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> PanelRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& entry : Table()) names.push_back(entry.first);
  return names;
}

void PanelRegistry::Clear() { Table().clear(); }

PanelBase* PanelController::OpenByName(const std::string& name, const PanelArgs& para) {
  const PanelFactory* make = PanelRegistry::Find(name);
  // An open or cached panel is shown again as it is, as Open<T> does.
  if (!make && !Get(name)) {
    engine::Log::Error("cannot open '{}': no panel is registered under that name", name);
    return nullptr;
  }
  // Get found the panel in this case, so an empty factory is enough to show it again.
  if (!make) return OpenPanel(name, PanelFactory{}, para);
  // Borrows name and the table entry, so it must run before this call returns.
  return OpenPanel(name, [&name, make] {
    std::unique_ptr<PanelBase> panel = (*make)();
    if (!panel || name != panel->TypeName()) {
      throw std::logic_error("panel registered as '" + name + "' is built as '" +
                             (panel ? panel->TypeName() : "nothing") + "'");
    }
    return panel;
  }, para);
}

}  // namespace game
