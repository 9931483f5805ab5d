// Sprite handles and text measurement: the two things the headless scene
// model needs from whoever draws it.
//
// The front end (or the game's loader) installs a SpriteSource that resolves
// (bundle, sprite name) pairs, and a TextMeasurer backed by real fonts. With
// nothing installed (headless tests) sprites resolve to null and text is
// measured by a simple deterministic estimate.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/text_layout.h"

namespace engine {

struct Sprite {
  std::string name;
  std::string bundle;
  // Size of the whole (untrimmed) picture in pixels.
  float width = 0;
  float height = 0;
  // Part of the native canvas that holds pixels (x, y from the lower-left).
  Rect trim;
  // Pivot in 0..1 of the native size.
  Vector2 pivot{0.5f, 0.5f};
  // Nine-slice borders in pixels (left, bottom, right, top); all zero when the sprite is not sliced.
  Vector4 border;
  // Set once the owning bundle is unloaded; a released sprite no longer draws.
  bool released = false;
  // Front-end data: texture handle (null until the picture is decoded, and
  // again when the front end frees it to stay within its budget) and whatever
  // keeps it alive.
  void* texture = nullptr;
  std::shared_ptr<void> keepAlive;
};
using SpritePtr = std::shared_ptr<Sprite>;

// Asks for the pictures of sprites that will be shown soon (list cells about
// to scroll into view) to be decoded ahead of need, off the main thread.
// Cheap for sprites already decoded or asked for; does nothing until a front
// end installs its decoder, and for null or released sprites.
void PrefetchSprite(Sprite& sprite);
void PrefetchSprites(std::span<const SpritePtr> sprites);
// The front end's decoder behind PrefetchSprite (null: none).
using SpritePrefetcher = void (*)(Sprite&);
void SetSpritePrefetcher(SpritePrefetcher prefetcher);

class SpriteSource {
 public:
  virtual ~SpriteSource() = default;
  // Null when the bundle or the sprite does not exist.
  virtual SpritePtr GetSprite(std::string_view bundle, std::string_view name) = 0;
  // Frees what nothing references any more (open bundles whose sprites no
  // one holds, their pictures). Default: nothing to free.
  virtual void ReleaseUnused() {}

  // The installed source (null when none). Installing replaces the previous one.
  static void Install(std::shared_ptr<SpriteSource> source);
  static SpriteSource* Get();
  // Resolves through the installed source; null when none is installed.
  static SpritePtr Resolve(std::string_view bundle, std::string_view name);
};

struct TextSize {
  float width = 0;
  float height = 0;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of a run of UTF-8 text on one line (no newlines) at a font size,
  // in canvas units. The default is the headless estimate below.
  virtual float Width(std::string_view run, int fontSize) const;
  // Distance between the baselines of two lines at a font size.
  virtual float LineHeight(int fontSize) const;
  // Size of UTF-8 text at a font size in canvas units. '\n' breaks lines.
  // With wrapWidth > 0 lines are broken as BreakLines (text_layout.h) says
  // so that none is wider than wrapWidth; with wrapWidth <= 0 nothing wraps.
  // The default lays the text out with Width and LineHeight.
  virtual TextSize Measure(std::string_view text, int fontSize, float wrapWidth) const;
  // The lines of a text, broken with Width.
  std::vector<LineSpan> Layout(std::string_view text, int fontSize, float wrapWidth) const;

  // Installing null restores the headless default.
  static void Install(std::shared_ptr<TextMeasurer> measurer);
  static const TextMeasurer& Get();
};

// Headless estimate: an ASCII character is 0.5 x size wide, any other
// character 1 x size; a line is 1.2 x size high.
class EstimateTextMeasurer final : public TextMeasurer {};

}  // namespace engine
