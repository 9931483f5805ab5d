// The studio's colour notation: HTML hex text without the leading "#"
// ("FFC0A0"), as the colour table, DressRole::HairColorID and saved outfits
// store it. Reading puts "#" in front and parses an HTML colour (6 or 8
// digits); writing gives 6 upper-case digits RRGGBB, alpha left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace game::ColourLabel {

std::optional<engine::Color> Parse(std::string_view label);
std::string Format(const engine::Color& colour);
// The colour of a "Table/total_color" row; none (logged) when the row is
// missing or its label is not a colour.
std::optional<engine::Color> OfRow(int colourId);

}  // namespace game::ColourLabel
