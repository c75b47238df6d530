// Numbers as texts of a drawing or a report page, the same bytes on every
// platform.
#pragma once

#include <cstdint>
#include <string>

#include "textio/fixed_format.h"

namespace gw {

// A coordinate or a derived quantity with a fixed number of decimals, by
// std::to_chars (no locale, no C runtime printf): 1.5 with 4 -> "1.5000",
// -0.00001 with 4 -> "0.0000" (no negative zero), NaN -> "NaN".
std::string fixedText(double v, int decimals);

// Numbers that quote the text report: reportNumber, reportInteger
// (textio/fixed_format.h).

}  // namespace gw
