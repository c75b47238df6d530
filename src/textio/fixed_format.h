// Field formatting of the line layouts: Fw.d, Iw and Aw.
//
// The write functions place a field of exactly w bytes at `out`, which has
// room for them, and return w (0 when w <= 0): the output operations lay
// their fields straight into the line. The format functions return the same
// bytes as a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gw {

// Fw.d: the exact binary value of v rounded to d decimals (an exact tie goes
// to the even digit), right-aligned in w columns.
//   2.0f   F6.3  -> " 2.000"      0.125f  F10.2 -> "      0.12"
//   -0.0f  F6.3  -> "-0.000"      0.25f   F4.3  -> ".250" (leading 0 dropped)
//   100.0f F6.3  -> "******"      +inf    F10.4 -> "      +Inf"
std::size_t writeFixed(char* out, float v, int w, int d);
std::string formatFixed(float v, int w, int d);

// Iw: 10 in I3 -> " 10", -5 -> " -5", 1000 -> "***".
std::size_t writeInteger(char* out, std::int32_t v, int w);
std::string formatInteger(std::int32_t v, int w);

// Aw: a shorter text right-aligned after blanks, a longer one cut to w bytes.
std::size_t writeText(char* out, std::string_view text, int w);
std::string formatText(std::string_view text, int w);

// A value as the text report prints it in the field Fw.d, without the
// leading blanks, for texts that quote the report: reportNumber(106.91357f,
// 10, 4) -> "106.9136", reportNumber(1e6f, 10, 4) -> "**********",
// reportNumber(0.25f, 4, 3) -> ".250".
std::string reportNumber(float v, int w, int d);

// An integer as the report prints it in the field Iw, without the leading
// blanks: reportInteger(60, 3) -> "60", reportInteger(1000, 3) -> "***".
std::string reportInteger(std::int32_t v, int w);

}  // namespace gw
