/*
 * Ties component and panel types to the names by which they are created, and supplies the
 * functions that copy template settings into new components. RegisterDressComponents passes each
 * component's present value as the default, so a setting left out of a template keeps what the
 * constructor chose. ReadGradient does the same for colour keys, which need parsing and checks of
 * their own.
 */
#include "game/dress/register.h"

#include "engine/core/template.h"
#include "game/core/panel_registry.h"
#include "game/dress/air_panel.h"
#include "game/dress/color_panel.h"
#include "game/dress/dress_panel.h"
#include "game/dress/dress_role.h"
#include "game/dress/gradient.h"
#include "game/dress/room_role.h"

namespace game {

namespace {

// "EffectGradient": [[time, colour], ...] with colours as "#RRGGBB(AA)" or [r, g, b(, a)].
ColourGradient ReadGradient(engine::TemplateSettings& s, const char* key, const ColourGradient& fallback) {
  if (!s.Has(key)) return fallback;
  const nlohmann::json& raw = s.Raw(key);
  // An empty list is refused because a ColourGradient without keys would evaluate to plain white.
  // The keys may come in any order, as the constructor sorts them.
  if (!raw.is_array() || raw.empty()) s.Fail(key, "expected a list of [time, colour] keys");
  std::vector<std::pair<float, engine::Color>> keys;
  for (const auto& k : raw) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) s.Fail(key, "each key is [time, colour]");
    // Stays empty when the value is neither a string nor a list of three or four entries, and the
    // check after the branches then rejects it.
    std::optional<engine::Color> colour;
    if (k[1].is_string()) {
      colour = engine::Color::FromHtml(k[1].get<std::string>());
    } else if (k[1].is_array() && (k[1].size() == 3 || k[1].size() == 4)) {
      // Alpha starts at 1 for lists of three: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Channels are
      // taken as written, with no scaling from 0..255.
      float c[4] = {1, 1, 1, 1};
      for (size_t i = 0; i < k[1].size(); ++i) {
        if (!k[1][i].is_number()) s.Fail(key, "colour channels are numbers");
        c[i] = k[1][i].get<float>();
      }
      colour = engine::Color{c[0], c[1], c[2], c[3]};
    }
    // Fail must not return here, since the next statement dereferences the colour.
    if (!colour) s.Fail(key, "a key's colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
    keys.emplace_back(k[0].get<float>(), *colour);
  }
  return ColourGradient(std::move(keys));
}

}  // namespace

void RegisterDressComponents() {
  // The string is the "type" that templates write, so changing it breaks the templates that use
  // it.
  engine::ComponentRegistry::Register<DressRole>("DressRole", [](DressRole& c, engine::TemplateSettings& s) {
    c.SetTemplateHairColor(s.String("HairColorID", c.HairColorID()));
  });
  engine::ComponentRegistry::Register<RoleItem>("RoleItem");
  engine::ComponentRegistry::Register<RoomRole>("RoomRole", [](RoomRole& c, engine::TemplateSettings& s) {
    // May stay unset: CreateRole then puts the items under the role's own object.
    s.Ref("itemParent", c.itemParent);
  });
  engine::ComponentRegistry::Register<RoomGridRole>("RoomGridRole", [](RoomGridRole& c, engine::TemplateSettings& s) {
    s.Ref("itemParent", c.itemParent);
  });
  engine::ComponentRegistry::Register<ColorPanel>("ColorPanel");
  engine::ComponentRegistry::Register<CustomColor>("CustomColor");
  engine::ComponentRegistry::Register<Gradient>("Gradient", [](Gradient& c, engine::TemplateSettings& s) {
    // Templates give the enum by name, so the numeric values can change without touching them.
    c.GradientType = s.Enum<Gradient::Type1>(
        "GradientType", {{"Horizontal", Gradient::Type1::Horizontal}, {"Vertical", Gradient::Type1::Vertical}},
        c.GradientType);
    c.BlendMode = s.Enum<Gradient::Blend1>("BlendMode",
                                           {{"Override", Gradient::Blend1::Override},
                                            {"Add", Gradient::Blend1::Add},
                                            {"Multiply", Gradient::Blend1::Multiply}},
                                           c.BlendMode);
    c.Offset = s.Float("Offset", c.Offset);
    c.EffectGradient = ReadGradient(s, "EffectGradient", c.EffectGradient);
  });
}

void RegisterDressPanels() {
  RegisterPanel<DressPanel>();
  RegisterPanel<AirPanel>();
}

}  // namespace game
