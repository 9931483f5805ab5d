// libFuzzer target for the integer lists of the preference store. Whatever
// the text: every piece between commas is either a value or rejected, in
// order; a value is the piece's own decimal text; and a list written out
// again reads back the same with nothing rejected.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/state/int_list.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const game::IntListParse list = game::ParseIntList(text);
  size_t pieces = text.empty() ? 0 : 1;
  for (char c : text) pieces += c == ',';
  Require(list.values.size() + list.rejected.size() == pieces);
  // Pieces are consumed left to right: values keep their order.
  size_t v = 0, r = 0, start = 0;
  for (size_t i = 0; i < pieces; ++i) {
    const size_t comma = text.find(',', start);
    const std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (r < list.rejected.size() && list.rejected[r].data() == piece.data() && list.rejected[r].size() == piece.size()) {
      ++r;
    } else {
      Require(v < list.values.size());
      const std::string written = std::to_string(list.values[v]);
      // The piece is that number's text, up to leading zeros and "-0".
      std::string_view digits = piece;
      bool negative = !digits.empty() && digits.front() == '-';
      if (negative) digits.remove_prefix(1);
      while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
      if (digits == "0") negative = false;
      Require((negative ? "-" + std::string(digits) : std::string(digits)) == written);
      ++v;
    }
    start = comma == std::string_view::npos ? text.size() : comma + 1;
  }
  Require(v == list.values.size() && r == list.rejected.size());
  const game::IntListParse again = game::ParseIntList(game::JoinIntList(list.values));
  Require(again.values == list.values && again.rejected.empty());
  return 0;
}
