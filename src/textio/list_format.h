// List-form text of a real (without the leading blank of the line).
#pragma once

#include <cstddef>
#include <string>

namespace gw {

// Room for the longest list-form real: "-0.0000012345678" takes 16 bytes.
inline constexpr std::size_t kListRealRoom = 32;

// The shortest digits that read back as the same float (among equally short
// candidates the nearest to the exact value, an exact tie taking the larger):
//   3.5f -> "3.5"   1.0f -> "1."   1e7f -> "1.E+7"   1e-7f -> "1.E-7"
//   0.0f -> "0."    -0.0f -> "-0." +inf -> "+Inf"    NaN -> "NaN"
//   7.55078125f -> "7.5507813" (a tie, where to_chars would give ...12)
// writeListReal places the text at `out`, which has kListRealRoom bytes,
// and returns its length.
std::size_t writeListReal(char* out, float v);
std::string formatListReal(float v);

}  // namespace gw
