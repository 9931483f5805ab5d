// An integer of any size, as the preference store keeps it: decimal text with
// a leading "-" when negative. Holds, compares and converts values; no
// arithmetic, which nothing in the game needs.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class BigInt {
 public:
  BigInt() = default;  // zero
  static BigInt FromInt64(int64_t value);
  // Optional sign ("+" or "-") and one or more decimal digits; nothing else.
  static std::optional<BigInt> Parse(std::string_view text);

  std::string ToString() const;
  bool IsNegative() const { return negative_; }
  // The value when it fits in 64 bits.
  std::optional<int64_t> ToInt64() const;

  friend bool operator==(const BigInt&, const BigInt&) = default;
  friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b);

 private:
  bool negative_ = false;
  std::string digits_ = "0";  // no leading zeros; "0" is never negative
};

}  // namespace game
