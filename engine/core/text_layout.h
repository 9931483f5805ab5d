// Text without fonts: UTF-8 stepping, the places where a line may break, and
// the greedy line breaker every text measurer shares (so the headless
// estimate, the real fonts, the renderer and the input field's caret all
// agree on where lines end).
//
// Break rules, for the languages the game ships (English, Hungarian,
// Simplified and Traditional Chinese):
//   - a line may break after a run of spaces, and between two characters when
//     either is CJK (Han, kana, hangul, CJK and full-width punctuation);
//   - never before closing punctuation (，。！？、；：）」』】 , . ! ? ; : ) ] and
//     the like), even after spaces, and never after opening punctuation
//     (（「『【 ( [ and the like): the punctuation moves with its neighbour;
//   - a word wider than the box keeps a line of its own (it is not cut).
// Breaking is linear in the text length: every unbreakable run is measured
// once and lines are filled greedily.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

// Decodes the next UTF-8 code point at text[i], advancing i; invalid bytes
// give U+FFFD and advance by one.
uint32_t NextCodePoint(std::string_view text, size_t& i);
// Start of the code point that ends at byte i (0 at the start).
size_t PrevCodePointStart(std::string_view text, size_t i);
size_t CodePointCount(std::string_view text);
// Byte offset of the code point with index n (clamped to the text's end).
size_t ByteOffsetOfCodePoint(std::string_view text, size_t n);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, uint32_t cp);

// User-perceived characters: a base with its combining marks, variation
// selectors and emoji modifiers, joined emoji sequences, flag pairs, CR LF.
// Boundaries are byte offsets; the caret moves and deletes by these.
size_t NextGraphemeBoundary(std::string_view text, size_t i);
size_t PrevGraphemeBoundary(std::string_view text, size_t i);

// Han ideographs, kana, hangul, CJK punctuation and full-width forms: lines
// may break before and after these without a space.
bool IsCjk(uint32_t cp);
// Closing punctuation that never starts a line.
bool IsNoLineStart(uint32_t cp);
// Opening punctuation that never ends a line.
bool IsNoLineEnd(uint32_t cp);

// One laid-out line of a text: bytes [begin, end) are drawn (a wrapped line
// leaves its trailing spaces out), the next line starts at `next`.
struct LineSpan {
  size_t begin = 0;
  size_t end = 0;
  size_t next = 0;
  float width = 0;
};

// Width of a run of text on one line (no newlines), in the caller's units.
using RunWidth = std::function<float(std::string_view run)>;

// Lines of `text`: a new one at every '\n' (a "\r\n" counts as one), and,
// when wrapWidth > 0, wherever the next unbreakable run would make the line
// wider than wrapWidth. A line's width is the sum of its runs' widths (the
// same sum that decided the breaks, so a box sized to it never wraps).
// There is always at least one line.
std::vector<LineSpan> BreakLines(std::string_view text, float wrapWidth, const RunWidth& width);

// The line holding byte offset `pos` (a position at a wrapped line's start
// belongs to that line).
size_t LineIndexOf(const std::vector<LineSpan>& lines, size_t pos);

}  // namespace engine
