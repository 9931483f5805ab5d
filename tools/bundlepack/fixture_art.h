// Sprites drawn in code for the showcase layout, the screenshot tests and
// the benchmark, so they need no art files: an arrow (shows rotation and
// mirroring), a shaded disc (radial fills), a frame for nine-slicing, a
// colourful card (fills, backgrounds) and a star placed off-centre on a large
// transparent canvas (trimming).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/bundle.h"

namespace bundlepack {

struct RgbaPicture {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom
};

std::vector<RgbaPicture> FixturePictures();
// PNG bytes of an RGBA picture.
bool EncodeRgbaPng(const RgbaPicture& picture, std::vector<uint8_t>& png, std::string* error);
// The whole fixture bundle ("fixture"), trimmed and packed.
bool MakeFixtureBundle(std::vector<uint8_t>& bundle, std::string* error);

}  // namespace bundlepack
