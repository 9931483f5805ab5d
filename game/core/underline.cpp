/*
 * Fits an underline to a link by comparing preferred widths, either resizing a bar or repeating an
 * underscore. Apply measures afresh on every call, and returns without a change if the link text
 * is not there.
 */
#include "game/core/underline.h"

#include <cmath>
#include <string>

#include "engine/core/components.h"
#include "engine/core/template.h"

namespace game {

void UnderLine::Register() {
  engine::ComponentRegistry::Register<UnderLine>("UnderLine", [](UnderLine& u, engine::TemplateSettings& s) {
    s.Ref("URL", u.URL);
    s.Ref("URL_UderLine", u.URL_UderLine);
    s.Ref("Line_Image", u.Line_Image);
    u.Type = s.Int("Type", 0);
  });
}

int UnderLine::UnderscoreCount(double ratio) {
  // Written as a negated test so that NaN, which fails every comparison, also ends up as 1.
  if (!(ratio > 0) || !std::isfinite(ratio)) return 1;
  // Nearest whole number, a half going to the even neighbour.
  const double down = std::floor(ratio);
  const double rest = ratio - down;
  double n = down;
  // For example 2.5 stays 2, 3.5 becomes 4, and 2.6 becomes 3.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) n = down + 1;
  if (n < 1) return 1;
  if (n > 10000) return 10000;  // a runaway measure must not build a huge text
  return static_cast<int>(n);
}

void UnderLine::Apply() {
  engine::GameObject* url = URL.get();
  engine::Text* link = url ? url->GetComponent<engine::Text>() : nullptr;
  if (!link) return;
  if (Type == 1) {
    if (engine::GameObject* bar = Line_Image.get()) bar->GetComponent<engine::RectTransform>()->SetSizeWithCurrentAnchors(0, link->preferredWidth());
    return;
  }
  if (Type != 0) return;
  engine::GameObject* line = URL_UderLine.get();
  engine::Text* under = line ? line->GetComponent<engine::Text>() : nullptr;
  if (!under) return;
  // One underscore is set first to measure it in the text's own font and size. A link 95 wide over
  // an underscore 10 wide gives 9.5, hence 10 underscores.
  under->SetText("_");
  const float one = under->preferredWidth();
  const int n = one > 0 ? UnderscoreCount(static_cast<double>(link->preferredWidth()) / one) : 1;
  under->SetText(std::string(static_cast<size_t>(n), '_'));
}

}  // namespace game
