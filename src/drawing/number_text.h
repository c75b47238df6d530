// Numbers as texts of a drawing or a report page, the same bytes on every
// platform.
#pragma once

#include <cstdint>
#include <string>

namespace gw::drawing {

// A coordinate or a derived quantity with a fixed number of decimals, by
// std::to_chars (no locale, no C runtime printf): 1.5 with 4 -> "1.5000",
// -0.00001 with 4 -> "0.0000" (no negative zero), NaN -> "NaN".
std::string fixedText(double v, int decimals);

// A value as the text report prints it in the field Fw.d, without the
// leading blanks: reportNumber(106.91357f, 10, 4) -> "106.9136",
// reportNumber(1e6f, 10, 4) -> "**********", reportNumber(0.25f, 4, 3) -> ".250".
std::string reportNumber(float v, int w, int d);

// An integer as the report prints it in the field Iw, without the leading
// blanks: reportInteger(60, 3) -> "60", reportInteger(1000, 3) -> "***".
std::string reportInteger(std::int32_t v, int w);

}  // namespace gw::drawing
