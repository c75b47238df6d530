#include "textio/list_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "textio/exact_decimal.h"

namespace gw {

namespace {

// Significant digits (no leading zeros) and the decimal exponent of the
// point: the value is 0.digits * 10^exponent.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// Whether 0.digits * 10^exponent, read back with round to nearest, gives
// exactly the float whose bits are `bits` (a positive value).
bool readsBackAs(const Digits& candidate, std::uint32_t bits) {
  std::string text = "0." + candidate.digits + "e" + std::to_string(candidate.exponent);
  float back = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
  return error == std::errc() && end == text.data() + text.size() &&
         std::bit_cast<std::uint32_t>(back) == bits;
}

Digits roundedUp(Digits d) {
  for (auto it = d.digits.rbegin(); it != d.digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return d;
    }
    *it = '0';
  }
  d.digits.insert(d.digits.begin(), '1');  // 9.99 -> 10.00: one place up
  ++d.exponent;
  return d;
}

// The shortest digits that read back as |v|; among candidates of that length
// the nearest to the exact value, an exact half-way tie taking the larger.
// The candidates that read back lie in one interval around the value, so at
// each length only the two neighbours of the exact value need to be tried.
Digits shortestDigits(float v) {
  const ExactDecimal exact = exactDecimal(v);
  const auto bits = std::bit_cast<std::uint32_t>(std::fabs(v));
  const std::size_t total = exact.digits().size();
  for (std::size_t k = 1; k < total; ++k) {
    const Digits below{std::string(exact.digits().substr(0, k)), exact.exponent};
    const Digits above = roundedUp(below);
    // The rest beyond k digits is never zero (no trailing zeros), so it is
    // below one half when the next digit is below 5; a lone 5 is an exact
    // tie, which takes the larger candidate.
    const bool preferAbove = exact.digits()[k] >= '5';
    const bool belowOk = readsBackAs(below, bits);
    const bool aboveOk = readsBackAs(above, bits);
    if (belowOk && aboveOk) return preferAbove ? above : below;
    if (belowOk) return below;
    if (aboveOk) return above;
  }
  return {std::string(exact.digits()), exact.exponent};
}

std::string zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

}  // namespace

std::string formatListReal(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  if (v == 0) return std::signbit(v) ? "-0." : "0.";

  Digits d = shortestDigits(v);
  while (d.digits.back() == '0') d.digits.pop_back();
  const std::string& D = d.digits;
  const int k = static_cast<int>(D.size());
  const int n = d.exponent - 1;  // the first digit stands for a multiple of 10^n

  std::string text = std::signbit(v) ? "-" : "";
  if (n >= -6 && n <= -1) {
    text += "0." + zeros(-n - 1) + D;
  } else if (n >= 0 && n <= 6) {
    if (k > n + 1) {
      text += D.substr(0, static_cast<std::size_t>(n + 1)) + "." + D.substr(static_cast<std::size_t>(n + 1));
    } else {
      text += D + zeros(n + 1 - k) + ".";
    }
  } else {
    text += D.substr(0, 1) + "." + D.substr(1) + "E" + (n < 0 ? "-" : "+") + std::to_string(std::abs(n));
  }
  return text;
}

}  // namespace gw
