/*
 * Steps through UTF-8 by code points and by user-perceived characters, and splits text into lines.
 * Code points and graphemes are read through NextCodePoint, so malformed bytes are stepped over
 * the same way everywhere. BreakLines cuts the text at newlines and passes each non-empty
 * paragraph to BreakParagraph, which collects unbreakable runs, measures them with the caller's
 * callback and appends finished lines. Positions are byte offsets into the original text, and
 * nothing is kept between calls.
 */
#include "engine/core/text_layout.h"

#include <algorithm>
#include <iterator>

namespace engine {

// The caller must ensure i < t.size(), since the lead byte is read without a check.
uint32_t NextCodePoint(std::string_view t, size_t& i) {
  const auto b0 = static_cast<unsigned char>(t[i]);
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
  // A missing continuation byte consumes only the lead, so decoding resumes at the very next byte:
  // E4 B8 41 yields U+FFFD, U+FFFD, then 'A'.
  for (int k = 1; k < len; ++k) {
    const size_t at = i + static_cast<size_t>(k);
    if (at >= t.size() || (static_cast<unsigned char>(t[at]) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(t[at]) & 0x3Fu);
  }
  i += static_cast<size_t>(len);
  return cp;
}

size_t PrevCodePointStart(std::string_view t, size_t i) {
  if (i == 0) return 0;
  i = std::min(i, t.size());
  // Step back over at most three continuation bytes, then check that the
  // lead byte really spans up to i (else the last byte stands alone).
  size_t s = i - 1;
  for (int k = 0; k < 3 && s > 0 && (static_cast<unsigned char>(t[s]) & 0xC0) == 0x80; ++k) --s;
  size_t j = s;
  NextCodePoint(t, j);
  // With 'A' followed by a stray 0x80 and i = 2, the walk reaches 'A', but decoding it ends at 1,
  // not 2, so the stray byte at 1 is returned as its own code point.
  return j == i ? s : i - 1;
}

size_t CodePointCount(std::string_view t) {
  size_t n = 0;
  for (size_t i = 0; i < t.size(); ++n) NextCodePoint(t, i);
  return n;
}

size_t ByteOffsetOfCodePoint(std::string_view t, size_t n) {
  size_t i = 0;
  for (size_t k = 0; k < n && i < t.size(); ++k) NextCodePoint(t, i);
  return i;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  // Surrogates and values past U+10FFFF have no UTF-8 form, so U+FFFD is written instead. As an
  // example of the branches below, U+4F60 becomes E4 BD A0.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// ------------------------------------------------------------- graphemes

namespace {

// Marks that belong to the character before them.
bool IsExtend(uint32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x0483 && cp <= 0x0489) || (cp >= 0x0591 && cp <= 0x05BD) ||
         (cp >= 0x0610 && cp <= 0x061A) || (cp >= 0x064B && cp <= 0x065F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
         (cp >= 0x1DC0 && cp <= 0x1DFF) || cp == 0x200C || (cp >= 0x20D0 && cp <= 0x20FF) ||
         (cp >= 0x302A && cp <= 0x302F) || (cp >= 0x3099 && cp <= 0x309A) || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         (cp >= 0xFE20 && cp <= 0xFE2F) || (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F) ||
         (cp >= 0xE0100 && cp <= 0xE01EF);
}

// Kept apart from IsExtend because indicators join only in pairs, which NextGraphemeBoundary has
// to count.
bool IsRegionalIndicator(uint32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }

constexpr uint32_t kZwj = 0x200D;

}  // namespace

// Extends the cluster one code point at a time: k looks ahead, and j moves up to it only once that
// code point is accepted, so the one that ends the loop stays outside.
size_t NextGraphemeBoundary(std::string_view t, size_t i) {
  if (i >= t.size()) return t.size();
  size_t j = i;
  const uint32_t first = NextCodePoint(t, j);
  if (first == '\r' && j < t.size() && t[j] == '\n') return j + 1;
  if (first == '\r' || first == '\n') return j;
  bool afterZwj = false;
  int regional = IsRegionalIndicator(first) ? 1 : 0;
  while (j < t.size()) {
    size_t k = j;
    const uint32_t cp = NextCodePoint(t, k);
    if (IsExtend(cp) || cp == kZwj) {
      // Remembers whether the last accepted code point was the joiner; a mark after it clears the
      // flag. The 0x2000 floor below keeps a Latin letter after a joiner from being absorbed.
      afterZwj = cp == kZwj;
    } else if (afterZwj && cp >= 0x2000 && cp != '\r' && cp != '\n') {
      // An emoji joined to the previous one.
      afterZwj = false;
    } else if (regional == 1 && IsRegionalIndicator(cp)) {
      // A third indicator matches no branch and starts the next cluster, so four in a row give two
      // flags.
      regional = 2;  // a flag is a pair of indicators
    } else {
      break;
    }
    j = k;
  }
  return j;
}

size_t PrevGraphemeBoundary(std::string_view t, size_t i) {
  i = std::min(i, t.size());
  if (i == 0) return 0;
  // Clusters are short: walk forward from a safe start a little way back.
  size_t start = i;
  for (int k = 0; k < 32 && start > 0; ++k) start = PrevCodePointStart(t, start);
  // Back up further while the start sits inside a cluster (on a mark).
  while (start > 0) {
    size_t j = start;
    const uint32_t cp = NextCodePoint(t, j);
    // Indicators are backed over as well, because pairing depends on counting from the start of
    // their run; starting at an odd one would pair the wrong halves.
    if (!IsExtend(cp) && cp != kZwj && !IsRegionalIndicator(cp)) break;
    start = PrevCodePointStart(t, start);
  }
  size_t last = start;
  // Walks whole clusters until one reaches or passes i and returns where that one began, so an i
  // inside a cluster gives that cluster's own start.
  for (size_t b = start; b < i;) {
    last = b;
    b = NextGraphemeBoundary(t, b);
  }
  return last;
}

// --------------------------------------------------------- break classes

bool IsCjk(uint32_t cp) {
  // Curly quotes and U+2026 lie outside these ranges, so a break beside them needs spaces or a CJK
  // neighbour.
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE6F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

namespace {

bool InSorted(const uint32_t* begin, const uint32_t* end, uint32_t cp) { return std::binary_search(begin, end, cp); }

// Sorted code point lists.
constexpr uint32_t kNoStart[] = {
    '!', '%', ')', ',', '.', ':', ';', '?', ']', '}',
    0x2019, 0x201D, 0x2025, 0x2026, 0x2030, 0x2032, 0x2033, 0x203C, 0x2047, 0x2048, 0x2049, 0x2103,
    0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301B, 0x301E, 0x301F,
    0x303B, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096,
    0x309D, 0x309E, 0x30A0, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE,
    0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE,
    0xFE50, 0xFE51, 0xFE52, 0xFE54, 0xFE55, 0xFE56, 0xFE57, 0xFE5A, 0xFE5C, 0xFE5E,
    0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF60, 0xFF61, 0xFF63, 0xFF64,
    0xFF65, 0xFF70};

constexpr uint32_t kNoEnd[] = {
    '(', '[', '{', 0x00A1, 0x00BF, 0x2018, 0x201A, 0x201C, 0x201E,
    0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0x301A, 0x301D,
    0xFE59, 0xFE5B, 0xFE5D, 0xFF04, 0xFF08, 0xFF3B, 0xFF5B, 0xFF5F, 0xFF62, 0xFFE1, 0xFFE5};

// InSorted uses a binary search, which would miss entries in an unsorted list; an entry added out
// of order stops the build here instead.
static_assert(std::is_sorted(std::begin(kNoStart), std::end(kNoStart)));
static_assert(std::is_sorted(std::begin(kNoEnd), std::end(kNoEnd)));

// The ideographic space U+3000 is not included: it falls under IsCjk and is laid out as a glyph,
// so it counts towards the line's width.
bool IsBreakSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

}  // namespace

bool IsNoLineStart(uint32_t cp) { return InSorted(std::begin(kNoStart), std::end(kNoStart), cp); }
bool IsNoLineEnd(uint32_t cp) { return InSorted(std::begin(kNoEnd), std::end(kNoEnd), cp); }

// ---------------------------------------------------------- line breaking

namespace {

// Fills lines of one paragraph [begin, end) greedily from its unbreakable
// runs; `after` is where the text goes on past the paragraph.
void BreakParagraph(std::string_view text, size_t begin, size_t end, size_t after, float wrap, const RunWidth& width,
                    std::vector<LineSpan>& out) {
  LineSpan line{begin, begin, after, 0};
  bool lineHasRuns = false;
  float pendingSpaces = 0;  // width of the spaces after the line's last run

  // A run: glyphs [g0, g1) then spaces [g1, s1).
  auto place = [&](size_t g0, size_t g1, size_t s1) {
    const float wg = g1 > g0 ? width(text.substr(g0, g1 - g0)) : 0;
    const float ws = s1 > g1 ? width(text.substr(g1, s1 - g1)) : 0;
    // A line's first run is accepted whatever its width, which is how an overlong word gets a line
    // of its own. Pending spaces count only when another run follows them. With 10 units per
    // character and wrap 50, "ab cd ef" fits "ab cd" at exactly 50; "ef" would make 80, so the
    // first line has end 5 and next 6, and the space at 5 belongs to neither line's drawn bytes.
    if (lineHasRuns && wrap > 0 && line.width + pendingSpaces + wg > wrap) {
      line.next = g0;
      out.push_back(line);
      line = LineSpan{g0, g1, after, wg};
    } else {
      line.width += pendingSpaces + wg;
      line.end = g1;
    }
    lineHasRuns = true;
    pendingSpaces = ws;
  };

  size_t runStart = begin;
  size_t spacesAt = SIZE_MAX;  // where the current run's trailing spaces began
  uint32_t lastGlyph = 0;
  for (size_t i = begin; i < end;) {
    size_t j = i;
    const uint32_t cp = NextCodePoint(text, j);
    if (IsBreakSpace(cp)) {
      if (spacesAt == SIZE_MAX) spacesAt = i;
    } else {
      // Leading spaces pass this test too and are placed as a run without glyphs. Their width then
      // counts before the first word, and if that word does not fit, an empty line is left above
      // it.
      if (i > runStart) {
        const bool afterSpaces = spacesAt != SIZE_MAX;
        // The punctuation rules hold even across spaces, because lastGlyph is not updated by them.
        // Without spaces, one neighbour must also be CJK: 你好，世界 splits into 你, 好，, 世 and 界.
        bool canBreak = !IsNoLineStart(cp) && !IsNoLineEnd(lastGlyph);
        if (!afterSpaces) canBreak = canBreak && (IsCjk(cp) || IsCjk(lastGlyph));
        if (canBreak) {
          place(runStart, afterSpaces ? spacesAt : i, i);
          runStart = i;
        }
        spacesAt = SIZE_MAX;  // spaces that do not break belong to the run
      }
      lastGlyph = cp;
    }
    i = j;
  }
  // The loop places a run only when the next one begins, so the last is still waiting here. A
  // paragraph of spaces alone arrives as a run without glyphs and, when wrapping, gives an empty
  // line of width 0.
  place(runStart, spacesAt == SIZE_MAX ? end : spacesAt, end);
  if (wrap <= 0) {
    // Unwrapped lines keep their trailing spaces.
    line.end = end;
    line.width += pendingSpaces;
  }
  line.next = after;
  out.push_back(line);
}

}  // namespace

std::vector<LineSpan> BreakLines(std::string_view text, float wrapWidth, const RunWidth& width) {
  std::vector<LineSpan> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    const size_t after = nl == std::string_view::npos ? text.size() : nl + 1;
    // Also drops a carriage return that ends the whole text, with no newline after it.
    if (end > start && text[end - 1] == '\r') --end;
    if (end == start) {
      lines.push_back({start, start, after, 0});
    } else {
      BreakParagraph(text, start, end, after, wrapWidth, width, lines);
    }
    // Tested after the line is added, so empty text still gives one line and "a\n" gives two, the
    // second empty at offset 2.
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Needs lines in ascending order of begin, as BreakLines returns them. Offsets in skipped spaces
// or on a newline belong to the line before, those past the end to the last line; an empty list
// gives 0.
size_t LineIndexOf(const std::vector<LineSpan>& lines, size_t pos) {
  size_t index = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].begin <= pos) index = i;
    else break;
  }
  return index;
}

}  // namespace engine
