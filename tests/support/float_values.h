// The float values the tests name again and again: the infinity and the NaN
// that flow through the report by design, and a float's bits, which is how
// the tests compare values that must be the same everywhere.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

namespace gw::testing {

inline constexpr float kInf = std::numeric_limits<float>::infinity();
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

inline std::uint32_t bitsOf(float v) { return std::bit_cast<std::uint32_t>(v); }

}  // namespace gw::testing
