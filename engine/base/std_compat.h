// The few C++20 library pieces an older standard library lacks, filled in so
// the code everywhere else is written against the standard names alone.
//
// Today that is the browser build: Emscripten 3.1.6 ships libc++ 13, which has
// coroutines only as <experimental/coroutine>, no std::bit_cast and no
// floating-point std::from_chars. The web build force-includes this header in
// every C++ file; elsewhere it is a plain include of <coroutine>.
#pragma once

#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#include <bit>
#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#include <charconv>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
namespace std {
namespace compat_detail {
// std::from_chars for floating point (chars_format::general) on top of
// strtod: no leading whitespace or '+', no hexadecimal, and the result is
// left untouched on failure, as the standard asks. The C library's locale is
// always "C" in the browser, so the decimal point is '.'.
template <class T, class Parse>
from_chars_result FloatFromChars(const char* first, const char* last, T& value, Parse parse) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || *p == '+' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') {
    return {first, errc::invalid_argument};
  }
  // "0x1p3" reads as 0 followed by "x1p3", not as hexadecimal.
  std::string text(first, last);
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(static_cast<size_t>(p - first) + 1);
  char* end = nullptr;
  errno = 0;
  const T v = parse(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = v;
  return {stop, errc{}};
}
}  // namespace compat_detail

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return compat_detail::FloatFromChars(first, last, value, [](const char* s, char** e) { return strtod(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return compat_detail::FloatFromChars(first, last, value, [](const char* s, char** e) { return strtof(s, e); });
}
}  // namespace std
#endif
