/*
 * Opens one font file at many pixel sizes, measures and wraps text with it, and keeps rendered
 * lines as textures. The constructor picks the file; when no candidate opens, widths come out as 0
 * and lines have no texture. LayoutText breaks text using RunWidth, which remembers widths per
 * size, while TextCache::Line renders through FontLibrary::Get and keeps its results in a list,
 * most recently drawn first. TextCache::BeginFrame advances the frame count by which those lines
 * age, so it belongs once at the start of each frame.
 */
#include "engine/front/text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <sys/stat.h>

#include "engine/base/log.h"

namespace engine {

// Order is preference: the constructor takes the first path that opens, so DRESSUP_FONT wins when
// set and not empty.
std::vector<std::string> FontLibrary::DefaultFontPaths() {
  std::vector<std::string> paths;
  if (const char* env = std::getenv("DRESSUP_FONT"); env && *env) paths.emplace_back(env);
  paths.emplace_back("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  paths.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  return paths;
}

FontLibrary::FontLibrary(std::vector<std::string> candidates) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error("text disabled: SDL_ttf cannot start: {}", TTF_GetError());
    return;
  }
  std::string tried;
  for (auto& c : candidates) {
    struct stat st;
    if (::stat(c.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      if (TTF_Font* probe = TTF_OpenFont(c.c_str(), 16)) {
        // The probe stays as the size 16 face. Its stamp of 0 is below any tick Get hands out, so
        // it is the first to close if nobody asks for that size.
        fonts_[16] = Face{probe, 0};
        path_ = c;
        break;
      }
    }
    if (!tried.empty()) tried += ", ";
    tried += c;
  }
  if (path_.empty()) {
    Log::Error("text disabled: no usable font found (tried {})", tried);
  } else if (path_.find("wqy") == std::string::npos) {
    Log::Warn("font {} in use: Chinese texts will not show (install fonts-wqy-microhei)", path_);
  }
}

FontLibrary::~FontLibrary() {
  for (auto& [size, face] : fonts_) TTF_CloseFont(face.font);
  fonts_.clear();
}

// The pointer belongs to the library and may be closed by a later call for another size, so
// callers fetch it again rather than keep it.
TTF_Font* FontLibrary::Get(int pixelSize) {
  if (path_.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  ++tick_;
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) {
    it->second.lastUsed = tick_;
    return it->second.font;
  }
  // The new face opens before an old one closes, so a failed open costs no cached face.
  TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
  if (!f) {
    Log::Error("cannot open font {} at size {}: {}", path_, pixelSize, TTF_GetError());
    return nullptr;
  }
  // A face of the CJK font holds a few hundred kilobytes of tables, and
  // best-fit labels try many sizes: the faces used least recently close.
  // (Resizing one face instead costs twice as much as opening another.)
  if (fonts_.size() >= kMaxFaces) {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
  }
  fonts_[pixelSize] = Face{f, tick_};
  return f;
}

int FontLibrary::LineSkip(int pixelSize) {
  TTF_Font* f = Get(pixelSize);
  return f ? TTF_FontLineSkip(f) : 0;
}

int FontLibrary::LineWidth(int pixelSize, std::string_view text) {
  TTF_Font* f = Get(pixelSize);
  if (!f || text.empty()) return 0;
  std::string s(text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Uses the same clamp as Get, so sizes that share a face share their widths. A single character is
// looked up by code point, a longer run by its text.
int FontLibrary::RunWidth(int pixelSize, std::string_view run) {
  if (run.empty() || path_.empty()) return 0;
  Widths& w = widths_[std::clamp(pixelSize, 1, 512)];
  size_t i = 0;
  const uint32_t first = NextCodePoint(run, i);
  if (i == run.size()) {
    auto it = w.chars.find(first);
    if (it != w.chars.end()) return it->second;
    // A CJK glyph sits inside its advance, so the advance is its width; the
    // glyph's metrics cost half of a shaped measurement.
    int advance = 0;
    if (IsCjk(first) && TTF_GlyphMetrics32(Get(pixelSize), first, nullptr, nullptr, nullptr, nullptr, &advance) == 0) {
      return w.chars[first] = advance;
    }
    return w.chars[first] = LineWidth(pixelSize, run);
  }
  {
    // Full-width text neither kerns nor joins: a run of it (a character with
    // the punctuation kept beside it) is the sum of its characters.
    int sum = 0;
    bool allCjk = true;
    for (size_t j = 0; j < run.size() && allCjk;) {
      const size_t at = j;
      allCjk = IsCjk(NextCodePoint(run, j));
      // Each piece is one character, so the recursion ends one level down. Two 3-byte characters
      // with advances of 20 move j from 0 to 3 to 6 and give 40; one other character discards the
      // sum and the whole run is measured.
      if (allCjk) sum += RunWidth(pixelSize, run.substr(at, j - at));
    }
    if (allCjk) return sum;
  }
  auto it = w.runs.find(std::string(run));
  if (it != w.runs.end()) return it->second;
  // Words repeat across texts, but a long session sees many: start afresh
  // rather than grow without bound.
  if (w.runs.size() >= 20000) w.runs.clear();
  const int width = LineWidth(pixelSize, run);
  w.runs.emplace(std::string(run), width);
  return width;
}

std::vector<TextLine> LayoutText(FontLibrary& fonts, int pixelSize, std::string_view text, int wrapWidth) {
  const auto spans = BreakLines(text, static_cast<float>(wrapWidth),
                                [&](std::string_view run) { return static_cast<float>(fonts.RunWidth(pixelSize, run)); });
  std::vector<TextLine> lines;
  lines.reserve(spans.size());
  for (const LineSpan& s : spans) {
    lines.push_back({std::string(text.substr(s.begin, s.end - s.begin)), static_cast<int>(std::lround(s.width))});
  }
  return lines;
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, size_t byteBudget)
    : renderer_(renderer), fonts_(fonts), budget_(byteBudget) {}

// Destroying an SDL renderer also frees its textures, so the cache must go before its renderer.
TextCache::~TextCache() { Clear(); }

void TextCache::Clear() { EvictTo(0); }

void TextCache::DropBack() {
  Node& n = lru_.back();
  if (n.entry.texture) SDL_DestroyTexture(n.entry.texture);
  bytes_ -= static_cast<size_t>(n.entry.width) * static_cast<size_t>(n.entry.height) * 4;
  // The key is read from the node itself, so the map entry goes before the node does.
  map_.erase(n.key);
  lru_.pop_back();
}

// With idleFrames_ at 60, a line last drawn in frame 100 survives frame 160 and goes in frame 161.
// Returns true only when a texture was freed, not for entries without one.
bool TextCache::BeginFrame() {
  ++frame_;
  bool freed = false;
  // The list runs from most to least recently drawn: stop at the first line still in use.
  while (!lru_.empty() && lru_.back().lastUsed + idleFrames_ < frame_) {
    freed = freed || lru_.back().entry.texture != nullptr;
    DropBack();
  }
  return freed;
}

void TextCache::EvictTo(size_t budget) {
  while (bytes_ > budget && !lru_.empty()) DropBack();
  // Entries whose render failed count 0 bytes, so the loop above can stop with some still listed;
  // a budget of 0 must remove them too.
  if (budget == 0) {
    for (auto& n : lru_) {
      if (n.entry.texture) SDL_DestroyTexture(n.entry.texture);
    }
    lru_.clear();
    map_.clear();
    bytes_ = 0;
  }
}

// The reference points into the list node and holds until that line is evicted, which a later call
// for another text can do.
const TextCache::Entry& TextCache::Line(int pixelSize, std::string_view text) {
  if (text.empty()) return empty_;
  auto it = map_.find(KeyView{pixelSize, text});
  if (it != map_.end()) {
    // Splicing moves the node without invalidating the iterator in map_, and together with the new
    // stamp keeps the list in the age order BeginFrame relies on.
    lru_.splice(lru_.begin(), lru_, it->second);
    it->second->lastUsed = frame_;
    return it->second->entry;
  }
  Key key{pixelSize, std::string(text)};
  Entry e;
  if (TTF_Font* font = fonts_.Get(pixelSize)) {
    // White is neutral under SDL colour modulation, so the key needs no colour.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) {
      e.texture = SDL_CreateTextureFromSurface(renderer_, s);
      e.width = s->w;
      e.height = s->h;
      SDL_FreeSurface(s);
      if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      ++renders_;
    }
  }
  const size_t cost = static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4;
  // Makes room before adding: with a budget of 1,000,000 bytes, a 200 by 20 line costs 16,000, so
  // older lines shrink to 984,000. A line as big as the budget or bigger empties the cache and is
  // kept alone.
  EvictTo(budget_ > cost ? budget_ - cost : 0);
  // A failed render is stored as well, so it is not tried again each frame while it stays in use.
  lru_.push_front(Node{key, e, frame_});
  map_.emplace(std::move(key), lru_.begin());
  bytes_ += cost;
  return lru_.front().entry;
}

}  // namespace engine
