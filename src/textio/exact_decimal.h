// The exact decimal expansion of a finite float, the digit source of both
// number formats (fixed-point fields and the list form).
#pragma once

#include <string>

namespace gw {

// |v| = 0.d1 d2 d3 ... x 10^exponent, written out completely: every finite
// float has a terminating decimal expansion (at most 112 significant digits).
// digits has no leading or trailing zeros; for zero (either sign) it is empty
// and exponent is 0. v must be finite.
//   0.375f -> {negative false, digits "375", exponent 0}
//   12.5f  -> {digits "125", exponent 2}
//   100.0f -> {digits "1", exponent 3}
//   0.1f   -> {digits "100000001490116119384765625", exponent 0}
struct ExactDecimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

ExactDecimal exactDecimal(float v);

}  // namespace gw
