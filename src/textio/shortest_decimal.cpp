/*
 * Formats a float through std::to_chars after NaN and the infinities are dealt with; the string
 * form wraps the appending one.
 */
#include "textio/shortest_decimal.h"

#include <charconv>
#include <cmath>

namespace gw {

void appendShortestDecimal(std::string& out, float v) {
  // to_chars would spell these values nan and inf.
  if (std::isnan(v)) {
    out += "NaN";
    return;
  }
  if (std::isinf(v)) {
    out += v > 0 ? "Infinity" : "-Infinity";
    return;
  }
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  out.append(digits, end);
}

std::string shortestDecimal(float v) {
  std::string s;
  appendShortestDecimal(s, v);
  return s;
}

}  // namespace gw
