#include "engine/front/text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>

#include "engine/base/log.h"

namespace engine {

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
        fonts_[16] = probe;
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
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
}

TTF_Font* FontLibrary::Get(int pixelSize) {
  if (path_.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
  if (!f) {
    Log::Error("cannot open font {} at size {}: {}", path_, pixelSize, TTF_GetError());
    return nullptr;
  }
  fonts_[pixelSize] = f;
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

uint32_t NextCodePoint(std::string_view t, size_t& i) {
  const auto b0 = static_cast<unsigned char>(t[i]);
  auto cont = [&](size_t k) -> int {
    if (i + k >= t.size()) return -1;
    const auto b = static_cast<unsigned char>(t[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  uint32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const int c = cont(static_cast<size_t>(k));
    if (c < 0) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | static_cast<uint32_t>(c);
  }
  i += static_cast<size_t>(len);
  return cp;
}

bool IsCjk(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

namespace {

// A place where a line may end: the line keeps [.., end) and the next one
// starts at resume (past a breaking space).
struct BreakAt {
  size_t end, resume;
};

void WrapParagraph(FontLibrary& fonts, int pixelSize, std::string_view para, int wrapWidth,
                   std::vector<TextLine>& lines) {
  std::vector<BreakAt> breaks;
  bool prevCjk = false;
  for (size_t i = 0; i < para.size();) {
    size_t j = i;
    const uint32_t cp = NextCodePoint(para, j);
    if (cp == ' ') {
      breaks.push_back({i, j});
    } else if (i > 0 && (IsCjk(cp) || prevCjk)) {
      breaks.push_back({i, i});
    }
    prevCjk = IsCjk(cp);
    i = j;
  }
  breaks.push_back({para.size(), para.size()});

  size_t lineStart = 0;
  size_t k = 0;
  while (lineStart < para.size()) {
    // Longest run of break opportunities that still fits.
    size_t best = SIZE_MAX;
    for (size_t m = k; m < breaks.size(); ++m) {
      if (breaks[m].end <= lineStart) continue;
      const int w = fonts.LineWidth(pixelSize, para.substr(lineStart, breaks[m].end - lineStart));
      if (w <= wrapWidth) {
        best = m;
      } else {
        if (best == SIZE_MAX) best = m;  // a word wider than the box keeps its own line
        break;
      }
    }
    if (best == SIZE_MAX) best = breaks.size() - 1;
    std::string_view piece = para.substr(lineStart, breaks[best].end - lineStart);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    if (!piece.empty() || breaks[best].end == para.size()) {
      lines.push_back({std::string(piece), fonts.LineWidth(pixelSize, piece)});
    }
    lineStart = breaks[best].resume;
    k = best + 1;
  }
}

}  // namespace

std::vector<TextLine> LayoutText(FontLibrary& fonts, int pixelSize, std::string_view text, int wrapWidth) {
  std::vector<TextLine> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (wrapWidth <= 0 || para.empty()) {
      lines.push_back({std::string(para), fonts.LineWidth(pixelSize, para)});
    } else {
      WrapParagraph(fonts, pixelSize, para, wrapWidth, lines);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, size_t byteBudget)
    : renderer_(renderer), fonts_(fonts), budget_(byteBudget) {}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() { EvictTo(0); }

void TextCache::EvictTo(size_t budget) {
  while (bytes_ > budget && !lru_.empty()) {
    Node& n = lru_.back();
    if (n.entry.texture) SDL_DestroyTexture(n.entry.texture);
    bytes_ -= static_cast<size_t>(n.entry.width) * static_cast<size_t>(n.entry.height) * 4;
    map_.erase(n.key);
    lru_.pop_back();
  }
  if (budget == 0) {
    for (auto& n : lru_) {
      if (n.entry.texture) SDL_DestroyTexture(n.entry.texture);
    }
    lru_.clear();
    map_.clear();
    bytes_ = 0;
  }
}

const TextCache::Entry& TextCache::Line(int pixelSize, std::string_view text) {
  if (text.empty()) return empty_;
  auto it = map_.find(KeyView{pixelSize, text});
  if (it != map_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->entry;
  }
  Key key{pixelSize, std::string(text)};
  Entry e;
  if (TTF_Font* font = fonts_.Get(pixelSize)) {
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
  EvictTo(budget_ > cost ? budget_ - cost : 0);
  lru_.push_front(Node{key, e});
  map_.emplace(std::move(key), lru_.begin());
  bytes_ += cost;
  return lru_.front().entry;
}

}  // namespace engine
