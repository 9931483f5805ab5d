// Text through SDL2_ttf.
//
// One font covers Latin, Simplified and Traditional Chinese (WenQuanYi Micro
// Hei); DejaVu Sans stands in when it is missing (then CJK glyphs show as
// boxes). SDL2_ttf has no fallback of its own, so the first font that opens
// serves every string. Lines are broken by the shared line breaker
// (engine/core/text_layout.h), measured with the same font that draws them,
// and each rendered line is cached as a white texture that drawing tints per
// vertex.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  // Candidate font files in order of preference.
  static std::vector<std::string> DefaultFontPaths();

  explicit FontLibrary(std::vector<std::string> candidates = DefaultFontPaths());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when no candidate font could be opened (one log line said so);
  // texts then measure as zero and draw nothing.
  bool available() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

  // The font at a pixel size (em height), opened on first use; null when
  // unavailable. Sizes are clamped to 1..512. At most kMaxFaces sizes stay
  // open (least recently used close first): the pointer is for use at once.
  TTF_Font* Get(int pixelSize);
  static constexpr size_t kMaxFaces = 12;
  size_t openFaces() const { return fonts_.size(); }
  // Distance between baselines of consecutive lines at that size.
  int LineSkip(int pixelSize);
  // Width in pixels of one line of text (no newlines) at a size, as drawn.
  int LineWidth(int pixelSize, std::string_view text);
  // The same for a run the line breaker measures, remembered: single
  // characters always, longer runs (words) up to a bound per size.
  int RunWidth(int pixelSize, std::string_view run);

 private:
  struct Widths {
    std::unordered_map<uint32_t, int> chars;
    std::unordered_map<std::string, int> runs;
  };
  struct Face {
    TTF_Font* font = nullptr;
    uint64_t lastUsed = 0;
  };
  std::string path_;
  std::map<int, Face> fonts_;
  uint64_t tick_ = 0;
  std::map<int, Widths> widths_;
};

struct TextLine {
  std::string text;
  int width = 0;  // pixels
};

// Splits text into lines (BreakLines with this font's widths): at '\n'
// always, and, when wrapWidth > 0, wherever a line would grow wider than
// wrapWidth; a single word wider than the box stays on its own line.
std::vector<TextLine> LayoutText(FontLibrary& fonts, int pixelSize, std::string_view text, int wrapWidth);

// Rendered lines as textures on one renderer, least recently used dropped
// first once the cache holds more than its byte budget. A line not drawn for
// `idleFrames` frames goes too (counters that roll through numbers, a
// closed screen's labels), so the cache holds about what recent frames show.
class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // white glyphs with alpha; null for an empty line
    int width = 0, height = 0;
  };

  TextCache(SDL_Renderer* renderer, FontLibrary& fonts, size_t byteBudget = 64u << 20);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of one line at a pixel size; valid until the next Line call
  // that evicts it (callers draw it at once).
  const Entry& Line(int pixelSize, std::string_view text);
  // Start of a frame, drawn or not: drops the lines last drawn more than
  // `idleFrames` frames ago; true when it dropped one with a texture.
  bool BeginFrame();
  void Clear();
  // Two seconds at 60 frames a second.
  static constexpr uint64_t kDefaultIdleFrames = 120;
  void SetIdleFrames(uint64_t frames) { idleFrames_ = frames; }

  size_t bytes() const { return bytes_; }
  size_t count() const { return map_.size(); }
  size_t renders() const { return renders_; }

 private:
  struct Key {
    int size;
    std::string text;
  };
  // Lookups take the text as a view: a hit copies nothing.
  struct KeyView {
    int size;
    std::string_view text;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const {
      return std::hash<std::string_view>()(k.text) * 31u + static_cast<size_t>(k.size);
    }
    size_t operator()(const Key& k) const { return (*this)(KeyView{k.size, k.text}); }
  };
  struct KeyEq {
    using is_transparent = void;
    static KeyView View(const Key& k) { return {k.size, k.text}; }
    static KeyView View(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return View(a).size == View(b).size && View(a).text == View(b).text;
    }
  };
  struct Node {
    Key key;
    Entry entry;
    uint64_t lastUsed = 0;  // frame_ when last drawn
  };

  void EvictTo(size_t budget);
  void DropBack();

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  size_t budget_;
  size_t bytes_ = 0;
  size_t renders_ = 0;
  uint64_t frame_ = 0;
  uint64_t idleFrames_ = kDefaultIdleFrames;
  std::list<Node> lru_;  // front = most recently used
  std::unordered_map<Key, std::list<Node>::iterator, KeyHash, KeyEq> map_;
  Entry empty_;
};

}  // namespace engine
