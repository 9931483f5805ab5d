/*
 * Turns the studio's bare hex labels into engine colours and back. OfRow looks a colour up by row
 * number and hands its label to Parse, so both ways of failing end in the same empty result.
 */
#include "game/dress/colour_label.h"

#include "engine/base/log.h"
#include "game/config/common_data.h"

namespace game::ColourLabel {

std::optional<engine::Color> Parse(std::string_view label) {
  std::string html = "#";
  html += label;
  return engine::Color::FromHtml(html);
}

// Alpha is set to 1 first, so a translucent colour gives the same text as a solid one.
std::string Format(const engine::Color& colour) {
  // The engine's text form is "#RRGGBBAA": drop the "#" and the alpha.
  return engine::Color{colour.r, colour.g, colour.b, 1}.ToHtml().substr(1, 6);
}

std::optional<engine::Color> OfRow(int colourId) {
  const auto& colours = CommonData::Instance().BodyColor;
  auto row = colours.find(colourId);
  if (row == colours.end()) {
    engine::Log::Warn("colour {} is not in the colour table", colourId);
    return std::nullopt;
  }
  auto colour = Parse(row->second.colorLabel);
  if (!colour) engine::Log::Warn("colour {}: '{}' is not a colour", colourId, row->second.colorLabel);
  return colour;
}

}  // namespace game::ColourLabel
