/*
 * Keeps a sign flag beside a string of decimal digits and converts between that pair, int64_t and
 * text. FromInt64 and Parse both produce one canonical form, which the defaulted equality and the
 * length-based ordering depend on.
 */
#include "game/state/big_int.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace game {

BigInt BigInt::FromInt64(int64_t value) {
  BigInt b;
  b.negative_ = value < 0;
  // Via unsigned so that the most negative value converts too.
  uint64_t magnitude = b.negative_ ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  b.digits_ = std::to_string(magnitude);
  return b;
}

std::optional<BigInt> BigInt::Parse(std::string_view text) {
  BigInt b;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    b.negative_ = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  b.digits_ = std::string(text);
  // "-0" and "-000" end up here as plain zero; with the sign kept, they would compare unequal to
  // "0".
  if (b.digits_ == "0") b.negative_ = false;
  return b;
}

std::string BigInt::ToString() const { return negative_ ? "-" + digits_ : digits_; }

std::optional<int64_t> BigInt::ToInt64() const {
  // The largest 64-bit magnitudes have 19 digits, and any 19-digit number still fits in uint64_t.
  if (digits_.size() > 19) return std::nullopt;
  uint64_t magnitude = 0;
  auto [ptr, ec] = std::from_chars(digits_.data(), digits_.data() + digits_.size(), magnitude);
  if (ec != std::errc()) return std::nullopt;
  // The negative side reaches one further: 9223372036854775808 passes only with a minus sign.
  const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (negative_ ? 1 : 0);
  if (magnitude > limit) return std::nullopt;
  return negative_ ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
  if (a.negative_ != b.negative_) return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
  // Without leading zeros, more digits means a larger magnitude; text order decides only between
  // equal lengths.
  std::strong_ordering magnitude = a.digits_.size() <=> b.digits_.size();
  if (magnitude == std::strong_ordering::equal) magnitude = a.digits_.compare(b.digits_) <=> 0;
  // Negatives reverse the order: 12 exceeds 5, so -12 is less than -5.
  if (a.negative_) return 0 <=> magnitude;
  return magnitude;
}

}  // namespace game
