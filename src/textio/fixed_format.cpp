#include "textio/fixed_format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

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
  const int digitCount = static_cast<int>(x.digits().size());
  // The digits of x down to the place 10^-d.
  const int keep = x.exponent + d;
  if (keep >= digitCount) {
    return std::string(x.digits()) + std::string(static_cast<std::size_t>(keep - digitCount), '0');
  }
  if (keep < 0) return {};  // |v| < 10^-(d+1): rounds to zero
  std::string kept(x.digits().substr(0, static_cast<std::size_t>(keep)));
  const char first = x.digits()[static_cast<std::size_t>(keep)];
  // digits has no trailing zeros, so anything after `first` makes it more
  // than an exact half.
  const bool moreAfter = keep + 1 < digitCount;
  const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
  if (first > '5' || (first == '5' && (moreAfter || lastOdd))) incrementDigits(kept);
  return kept;
}

// The same, without the full expansion: |v| = m * 2^e, so |v| * 10^d is
// m * 10^d shifted by e, and the bits shifted out decide the rounding.
// Exact with 128-bit integers for every value a report field can show;
// nothing for the rest (huge values, very many digits).
std::optional<std::string> scaledRoundedDigitsFast(float v, int d) {
  using U128 = unsigned __int128;
  if (d > 18) return std::nullopt;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(v) & 0x7FFFFFFFu;
  const int biased = static_cast<int>(bits >> 23);
  const std::uint32_t m = biased == 0 ? (bits & 0x7FFFFFu) : ((bits & 0x7FFFFFu) | 0x800000u);
  const int e = biased == 0 ? -149 : biased - 150;

  U128 scaled = m;  // below 2^24 * 10^18 < 2^84
  for (int i = 0; i < d; ++i) scaled *= 10;
  U128 q;
  if (e >= 0) {
    if (e > 40) return std::nullopt;
    q = scaled << e;
  } else if (-e >= 100) {
    q = 0;  // below 2^-16: rounds to zero
  } else {
    const int shift = -e;
    q = scaled >> shift;
    const U128 rest = scaled & ((U128{1} << shift) - 1);
    const U128 half = U128{1} << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  }
  if (q > UINT64_MAX) return std::nullopt;
  return std::to_string(static_cast<std::uint64_t>(q));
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

  std::optional<std::string> fast = scaledRoundedDigitsFast(v, d);
  std::string digits = fast ? *fast : scaledRoundedDigits(exactDecimal(v), d);
  const bool negative = std::signbit(v);
  const std::size_t fraction = static_cast<std::size_t>(d);
  if (digits.size() < fraction + 1) digits.insert(0, fraction + 1 - digits.size(), '0');
  const std::size_t whole = digits.size() - fraction;

  std::string text = negative ? "-" : "";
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
  if (length == w + 2 && negative && singleZeroWhole && allDecimalsZero) {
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
