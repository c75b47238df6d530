// The exact decimal expansion of a finite float, the digit source of both
// number formats (fixed-point fields and the list form).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace gw {

// |v| = 0.d1 d2 d3 ... x 10^exponent, written out completely: every finite
// float has a terminating decimal expansion (at most 112 significant digits,
// held in place: no allocation). digits() has no leading or trailing zeros;
// for zero (either sign) it is empty and exponent is 0. v must be finite.
//   0.375f -> {negative false, digits "375", exponent 0}
//   12.5f  -> {digits "125", exponent 2}
//   100.0f -> {digits "1", exponent 3}
//   0.1f   -> {digits "100000001490116119384765625", exponent 0}
struct ExactDecimal {
  static constexpr std::size_t kMaxDigits = 112;

  bool negative = false;
  int exponent = 0;
  std::array<char, kMaxDigits> digitBytes;  // the first digitCount are the digits
  std::size_t digitCount = 0;

  std::string_view digits() const { return {digitBytes.data(), digitCount}; }
};

ExactDecimal exactDecimal(float v);

}  // namespace gw
