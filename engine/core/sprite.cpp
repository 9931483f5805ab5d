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

// One measured unit of a line: a word with its trailing space, or a single
// wide character (which may break anywhere).
struct Piece {
  float width = 0;
  float trailingSpace = 0;
};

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
  return m ? *m : static_cast<const TextMeasurer&>(fallback);
}

TextSize EstimateTextMeasurer::Measure(std::string_view text, int fontSize, float wrapWidth) const {
  const float size = static_cast<float>(std::max(fontSize, 0));
  const float narrow = 0.5f * size, wide = size, lineHeight = 1.2f * size;
  float maxWidth = 0;
  int lines = 0;

  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Break the line into pieces.
    std::vector<Piece> pieces;
    Piece word;
    bool inWord = false;
    for (size_t i = 0; i < line.size();) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      size_t len = 1;
      if (c >= 0xF0) len = 4;
      else if (c >= 0xE0) len = 3;
      else if (c >= 0xC0) len = 2;
      i += len;
      if (c == ' ') {
        word.trailingSpace += narrow;
        pieces.push_back(word);
        word = {};
        inWord = false;
      } else if (c >= 0x80) {
        if (inWord) pieces.push_back(word);
        pieces.push_back({wide, 0});
        word = {};
        inWord = false;
      } else {
        if (!inWord && word.trailingSpace > 0) {
          pieces.push_back(word);
          word = {};
        }
        word.width += narrow;
        inWord = true;
      }
    }
    if (inWord || word.trailingSpace > 0) pieces.push_back(word);

    // Lay the pieces out greedily.
    float current = 0;
    int lineCount = 1;
    float widest = 0;
    for (const Piece& p : pieces) {
      if (wrapWidth > 0 && current > 0 && current + p.width > wrapWidth) {
        ++lineCount;
        current = 0;
      }
      widest = std::max(widest, current + p.width);
      current += p.width + p.trailingSpace;
    }
    maxWidth = std::max(maxWidth, widest);
    lines += lineCount;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return {maxWidth, lines * lineHeight};
}

}  // namespace engine
