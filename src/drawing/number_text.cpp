/*
 * Turns numbers into text in two ways, by std::to_chars for coordinates and by the report's own
 * fixed-width formatting, with the padding removed, for printed values.
 */
#include "drawing/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

#include "textio/fixed_format.h"

namespace gw::drawing {

std::string fixedText(double v, int decimals) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // A double has at most 309 digits before the point, so with a sign and the point 89 decimals
  // still fit.
  std::array<char, 400> buffer{};
  const auto done = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed, decimals);
  std::string text(buffer.data(), done.ptr);
  // "-0.0000" is zero.
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string reportNumber(float v, int w, int d) {
  std::string field = formatFixed(v, w, d);
  const std::size_t start = field.find_first_not_of(' ');
  // A field of blanks only gives an empty text.
  return start == std::string::npos ? std::string() : field.substr(start);
}

std::string reportInteger(std::int32_t v, int w) {
  std::string field = formatInteger(v, w);
  const std::size_t start = field.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : field.substr(start);
}

}  // namespace gw::drawing
