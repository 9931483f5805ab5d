// The underline of a link text (contact panel, links in windows). On Start it
// sizes the underline to the text: style 1 stretches a bar to the text's
// preferred width (keeping its height); style 0 fills a text with as many "_"
// as fit under the link, rounded to the nearest whole number (a half to the
// even neighbour), at least one.
#pragma once

#include "engine/core/object.h"

namespace game {

class UnderLine final : public engine::ComponentT<UnderLine> {
 public:
  engine::Ref<engine::GameObject> URL;           // holds the link text
  engine::Ref<engine::GameObject> URL_UderLine;  // holds the "_" text (style 0)
  engine::Ref<engine::GameObject> Line_Image;    // the bar (style 1)
  int Type = 0;

  // Registers "UnderLine" for templates: {"URL": path, "URL_UderLine": path,
  // "Line_Image": path, "Type": 0 or 1}.
  static void Register();

  // What Start does; callable again after the link text changes.
  void Apply();
  // The number of underscores for a text `ratio` underscores wide.
  static int UnderscoreCount(double ratio);


 protected:
  void Start() override { Apply(); }
};

}  // namespace game
