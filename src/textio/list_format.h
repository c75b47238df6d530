// List-form text of a real (without the leading blank of the line).
#pragma once

#include <string>

namespace gw {

// The shortest digits that read back as the same float (among equally short
// candidates the nearest to the exact value, an exact tie taking the larger):
//   3.5f -> "3.5"   1.0f -> "1."   1e7f -> "1.E+7"   1e-7f -> "1.E-7"
//   0.0f -> "0."    -0.0f -> "-0." +inf -> "+Inf"    NaN -> "NaN"
//   7.55078125f -> "7.5507813" (a tie, where to_chars would give ...12)
std::string formatListReal(float v);

}  // namespace gw
