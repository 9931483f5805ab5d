/*
 * Ties each component type to the name templates use for it; ContactPanel also gets a callback
 * that copies two template settings into its fields.
 */
#include "game/share/register.h"

#include "engine/core/template.h"
#include "game/share/contact_panel.h"

namespace game {

void RegisterShareComponents() {
  engine::ComponentRegistry::Register<ContactPanel>("ContactPanel", [](ContactPanel& c, engine::TemplateSettings& s) {
    c.gameName = s.Int("gameName", c.gameName);
    c.isAutoShow = s.Bool("isAutoShow", c.isAutoShow);
  });
  engine::ComponentRegistry::Register<OpenContactBtn>("OpenContactBtn");
}

}  // namespace game
