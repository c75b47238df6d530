// The numeric model of the calculation.
//
// Every quantity is stored as a float. Every formula is evaluated in the x87
// 80-bit extended format (long double) from the exact values of its float
// operands and rounded to float exactly once, where it is assigned:
//
//   float A = store(ext(B1) * ext(H) / 2);
//
// `ext` lifts a float operand into extended precision (exactly), `store` is
// the single rounding point. A float * float product written without `ext`
// would be rounded to float on the way, which the model forbids.
//
// Tangent, sine, cosine and arc tangent take a float argument (an argument
// given as a formula is stored first) and return the unrounded extended value.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

namespace gw {

static_assert(std::numeric_limits<long double>::digits == 64,
              "gravity-wall needs long double to be the x87 80-bit extended "
              "format (64-bit significand), as on x86-64 Linux with GCC; "
              "this platform's long double is different, so the calculation "
              "would not reproduce its reports");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<float>::digits == 24,
              "float must be IEEE 754 single precision");

using Extended = long double;

// An operand of a formula: the exact value of a stored float.
constexpr Extended ext(float v) { return static_cast<Extended>(v); }

// The rounding point: an extended result assigned to a stored quantity.
constexpr float store(Extended v) { return static_cast<float>(v); }

// Degrees to radians: one unit in the last place above the float nearest pi/180.
inline constexpr float kDegToRad = 0.017453294f;
// Pi as the calculation uses it: one unit in the last place above the float nearest pi.
inline constexpr float kPi = 3.141593f;
// Unit weight of water (kN/m3) in the buoyancy formula.
inline constexpr float kWaterUnitWeight = 9.8f;

static_assert(std::bit_cast<std::uint32_t>(kDegToRad) == 0x3C8EFA36u);
static_assert(std::bit_cast<std::uint32_t>(kPi) == 0x40490FDCu);
static_assert(std::bit_cast<std::uint32_t>(kWaterUnitWeight) == 0x411CCCCDu);

// Extended-precision trigonometry of a float argument; the result is not rounded.
Extended tanOf(float radians);
Extended sinOf(float radians);
Extended cosOf(float radians);
Extended atanOf(float value);

}  // namespace gw
