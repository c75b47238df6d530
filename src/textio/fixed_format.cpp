#include "textio/fixed_format.h"

#include <cmath>

#include "textio/exact_decimal.h"

namespace gw {

namespace {

std::string asterisks(int w) { return std::string(static_cast<std::size_t>(w), '*'); }

std::string rightAligned(const std::string& text, int w) {
  if (static_cast<int>(text.size()) > w) return asterisks(w);
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

// Adds one unit in the last place of a digit string; "999" becomes "1000".
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// round(|v| * 10^d) as a decimal digit string, with an exact tie going to
// the even last digit. Leading zeros are possible; an empty string is zero.
std::string scaledRoundedDigits(const ExactDecimal& x, int d) {
  const int digitCount = static_cast<int>(x.digits.size());
  // The digits of x down to the place 10^-d.
  const int keep = x.exponent + d;
  if (keep >= digitCount) {
    return x.digits + std::string(static_cast<std::size_t>(keep - digitCount), '0');
  }
  if (keep < 0) return {};  // |v| < 10^-(d+1): rounds to zero
  std::string kept = x.digits.substr(0, static_cast<std::size_t>(keep));
  const char first = x.digits[static_cast<std::size_t>(keep)];
  // digits has no trailing zeros, so anything after `first` makes it more
  // than an exact half.
  const bool moreAfter = keep + 1 < digitCount;
  const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
  if (first > '5' || (first == '5' && (moreAfter || lastOdd))) incrementDigits(kept);
  return kept;
}

std::string specialText(float v, int w) {
  if (std::isnan(v)) return rightAligned("NaN", w);
  if (v < 0) return rightAligned("-Inf", w);
  return rightAligned(w == 3 ? "Inf" : "+Inf", w);
}

}  // namespace

std::string formatFixed(float v, int w, int d) {
  if (w <= 0) return {};
  if (!std::isfinite(v)) return specialText(v, w);

  const ExactDecimal x = exactDecimal(v);
  std::string digits = scaledRoundedDigits(x, d);
  const std::size_t fraction = static_cast<std::size_t>(d);
  if (digits.size() < fraction + 1) digits.insert(0, fraction + 1 - digits.size(), '0');
  const std::size_t whole = digits.size() - fraction;

  std::string text = x.negative ? "-" : "";
  text.append(digits, 0, whole);
  text.push_back('.');
  text.append(digits, whole, fraction);

  const int length = static_cast<int>(text.size());
  if (length <= w) return rightAligned(text, w);
  const bool singleZeroWhole = whole == 1 && digits[0] == '0';
  if (length == w + 1 && singleZeroWhole) {
    // "0.250" in F4.3 -> ".250", "-0.250" in F5.3 -> "-.250"
    return text.erase(text.size() - fraction - 2, 1);
  }
  const bool allDecimalsZero = digits.find_first_not_of('0', whole) == std::string::npos;
  if (length == w + 2 && x.negative && singleZeroWhole && allDecimalsZero) {
    return text.substr(2);  // "-0.000" in F4.3 -> ".000"
  }
  return asterisks(w);
}

std::string formatInteger(std::int32_t v, int w) {
  if (w <= 0) return {};
  return rightAligned(std::to_string(v), w);  // INT32_MIN included
}

std::string formatText(std::string_view text, int w) {
  if (w <= 0) return {};
  const auto width = static_cast<std::size_t>(w);
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace gw
