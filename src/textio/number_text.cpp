/*
 * Writes a double as fixed-point text, answering NaN and the infinities as words before
 * std::to_chars sees them.
 */
#include "textio/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace gw {

std::string fixedText(double v, int decimals) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // The largest doubles have 309 digits before the point; with sign and point that leaves room for
  // 89 decimals.
  std::array<char, 400> buffer{};
  const auto done = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed, decimals);
  std::string text(buffer.data(), done.ptr);
  // "-0.0000" is zero.
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace gw
