/*
 * Holds the process-wide slots through which a front end supplies sprites, text widths and picture
 * decoding, with fallbacks while a slot is empty. Installing replaces a slot's content, and later
 * lookups see the new one. Measure calls Layout, which calls the virtual Width, so overriding
 * Width alone changes line breaks and measured size together.
 */
#include "engine/core/sprite.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::shared_ptr<SpriteSource>& InstalledSource() {
  static std::shared_ptr<SpriteSource> source;
  return source;
}

std::shared_ptr<TextMeasurer>& InstalledMeasurer() {
  static std::shared_ptr<TextMeasurer> measurer;
  return measurer;
}

}  // namespace

namespace {
SpritePrefetcher g_prefetcher = nullptr;
}  // namespace

void SetSpritePrefetcher(SpritePrefetcher prefetcher) { g_prefetcher = prefetcher; }

void PrefetchSprite(Sprite& sprite) {
  if (g_prefetcher && !sprite.released && !sprite.texture) g_prefetcher(sprite);
}

void PrefetchSprites(std::span<const SpritePtr> sprites) {
  for (const SpritePtr& s : sprites) {
    if (s) PrefetchSprite(*s);
  }
}

void SpriteSource::Install(std::shared_ptr<SpriteSource> source) { InstalledSource() = std::move(source); }
SpriteSource* SpriteSource::Get() { return InstalledSource().get(); }
SpritePtr SpriteSource::Resolve(std::string_view bundle, std::string_view name) {
  auto* s = Get();
  return s ? s->GetSprite(bundle, name) : nullptr;
}

void TextMeasurer::Install(std::shared_ptr<TextMeasurer> measurer) { InstalledMeasurer() = std::move(measurer); }
const TextMeasurer& TextMeasurer::Get() {
  static const EstimateTextMeasurer fallback;
  const auto& m = InstalledMeasurer();
  // The cast gives both branches one type, so the result refers to the object itself and no copy
  // is made.
  return m ? *m : static_cast<const TextMeasurer&>(fallback);
}

float TextMeasurer::Width(std::string_view run, int fontSize) const {
  const float size = static_cast<float>(std::max(fontSize, 0));
  float w = 0;
  // NextCodePoint moves i past the character it reads, hence no increment. At size 20, "aé" is 10
  // + 20 = 30 wide.
  for (size_t i = 0; i < run.size();) w += NextCodePoint(run, i) < 0x80 ? 0.5f * size : size;
  return w;
}

float TextMeasurer::LineHeight(int fontSize) const { return 1.2f * static_cast<float>(std::max(fontSize, 0)); }

std::vector<LineSpan> TextMeasurer::Layout(std::string_view text, int fontSize, float wrapWidth) const {
  return BreakLines(text, wrapWidth, [&](std::string_view run) { return Width(run, fontSize); });
}

TextSize TextMeasurer::Measure(std::string_view text, int fontSize, float wrapWidth) const {
  const auto lines = Layout(text, fontSize, wrapWidth);
  TextSize s;
  for (const LineSpan& l : lines) s.width = std::max(s.width, l.width);
  // Three lines at size 10 are 3 x 12 = 36 high.
  s.height = static_cast<float>(lines.size()) * LineHeight(fontSize);
  return s;
}

}  // namespace engine
