/*
 * Converts between comma-separated text and integers, setting aside pieces that are not whole
 * ints.
 */
#include "game/state/int_list.h"

#include <charconv>

namespace game {

IntListParse ParseIntList(std::string_view text) {
  IntListParse out;
  // Empty text is an empty list, not one rejected piece.
  if (text.empty()) return out;
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be consumed: "3,,4x,7" gives 3 and 7 and rejects "" and "4x".
    if (!piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size()) {
      out.values.push_back(value);
    } else {
      out.rejected.push_back(piece);
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

std::string JoinIntList(const std::vector<int>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(values[i]);
  }
  return text;
}

}  // namespace game
