/*
 * Makes the studio known by name: two component types with the settings a template may give them,
 * and one panel type.
 */
#include "game/room/register.h"

#include "engine/core/template.h"
#include "game/core/panel_registry.h"
#include "game/room/room_move_item.h"
#include "game/room/room_panel.h"

namespace game {

void RegisterRoomComponents() {
  engine::ComponentRegistry::Register<RoomMoveItem>("RoomMoveItem", [](RoomMoveItem& c, engine::TemplateSettings& s) {
    // The current value is passed as the fallback, so the component's own default holds without a
    // setting.
    c.keepGrabOffset = s.Bool("keepGrabOffset", c.keepGrabOffset);
  });
  engine::ComponentRegistry::Register<ItemScale>("ItemScale", [](ItemScale& c, engine::TemplateSettings& s) {
    c.scaleSpeed = s.Float("scaleSpeed", c.scaleSpeed);
  });
}

void RegisterRoomPanels() { RegisterPanel<RoomPanel>(); }

}  // namespace game
