#include "game/dress/register.h"

#include "engine/core/template.h"
#include "game/dress/dress_role.h"
#include "game/dress/room_role.h"

namespace game {

void RegisterDressComponents() {
  engine::ComponentRegistry::Register<DressRole>("DressRole", [](DressRole& c, engine::TemplateSettings& s) {
    c.SetTemplateHairColor(s.String("HairColorID", c.HairColorID()));
  });
  engine::ComponentRegistry::Register<RoleItem>("RoleItem");
  engine::ComponentRegistry::Register<RoomRole>("RoomRole", [](RoomRole& c, engine::TemplateSettings& s) {
    s.Ref("itemParent", c.itemParent);
  });
  engine::ComponentRegistry::Register<RoomGridRole>("RoomGridRole", [](RoomGridRole& c, engine::TemplateSettings& s) {
    s.Ref("itemParent", c.itemParent);
  });
}

}  // namespace game
