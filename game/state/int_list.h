// Integer lists as the preference store keeps them: decimal ints joined by
// commas, "3,12,7" (appending is one SQL statement that adds ",n").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct IntListParse {
  std::vector<int> values;
  // Pieces that were not a decimal int (empty, signs other than a leading
  // '-', spaces, beyond the int range, any other text), in order.
  std::vector<std::string_view> rejected;
};

// Every piece between commas that is a whole decimal int, in order; an empty
// text is an empty list. The views in `rejected` point into `text`.
IntListParse ParseIntList(std::string_view text);

// The stored form of a list: ParseIntList(JoinIntList(v)).values == v.
std::string JoinIntList(const std::vector<int>& values);

}  // namespace game
