// The exact decimal expansion of a finite float, the digit source of both
// number formats (fixed-point fields and the list form).
#pragma once

#include <string>

namespace gw {

// |v| = 0.d1 d2 d3 ... x 10^exponent, written out completely: every finite
// float has a terminating decimal expansion (at most about 112 significant
// digits). For zero, digits is empty and exponent 0.
//   0.375f -> {negative false, digits "375", exponent 0}
//   12.5f  -> {digits "125", exponent 2}
struct ExactDecimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

ExactDecimal exactDecimal(float v);

}  // namespace gw
