#include "textio/fixed_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "textio/exact_decimal.h"

namespace gw {

namespace {

// Copies the bytes to out; returns the byte after them.
char* copied(char* out, std::string_view bytes) {
  if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
  return out + bytes.size();
}

std::size_t asterisks(char* out, int w) {
  std::memset(out, '*', static_cast<std::size_t>(w));
  return static_cast<std::size_t>(w);
}

std::size_t rightAligned(char* out, std::string_view text, int w) {
  const auto width = static_cast<std::size_t>(w);
  if (text.size() > width) return asterisks(out, w);
  const std::size_t blanks = width - text.size();
  std::memset(out, ' ', blanks);
  copied(out + blanks, text);
  return width;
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
  const std::string_view all = x.digits();
  const int digitCount = static_cast<int>(all.size());
  // The digits of x down to the place 10^-d.
  const int keep = x.exponent + d;
  if (keep >= digitCount) { return std::string(all) + std::string(static_cast<std::size_t>(keep - digitCount), '0'); }
  if (keep < 0) return {};  // |v| < 10^-(d+1): rounds to zero
  std::string kept(all.substr(0, static_cast<std::size_t>(keep)));
  const char first = all[static_cast<std::size_t>(keep)];
  // The digits have no trailing zeros, so anything after `first` makes it
  // more than an exact half.
  const bool moreAfter = keep + 1 < digitCount;
  const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
  if (first > '5' || (first == '5' && (moreAfter || lastOdd))) incrementDigits(kept);
  return kept;
}

// 10^0 to 10^19: every power of ten below 2^64.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t p = 1;
  for (std::uint64_t& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// n / 2^shift (0 < shift < the bits of U), an exact tie going to the even
// result.
template <typename U>
U shiftedRounded(U n, int shift) {
  const U q = n >> shift;
  const U rest = n & ((U{1} << shift) - 1);
  const U half = U{1} << (shift - 1);
  return (rest > half || (rest == half && (q & 1) != 0)) ? q + 1 : q;
}

// The same, without the full expansion: |v| = m * 2^e, so |v| * 10^d is
// m * 10^d shifted by e, and the bits shifted out decide the rounding.
// Exact with 128-bit integers for every value a report field can show (with
// 64-bit ones for up to 10 decimals and |v| < 2^24); nothing for the rest
// (huge values, very many digits).
std::optional<std::uint64_t> scaledRoundedFast(float v, int d) {
  using U128 = unsigned __int128;
  if (d < 0 || d > 18) return std::nullopt;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(v) & 0x7FFFFFFFu;
  const int biased = static_cast<int>(bits >> 23);
  const std::uint32_t m = biased == 0 ? (bits & 0x7FFFFFu) : ((bits & 0x7FFFFFu) | 0x800000u);
  const int e = biased == 0 ? -149 : biased - 150;
  const std::uint64_t power = kPowersOfTen[static_cast<std::size_t>(d)];

  if (e >= 0) {
    if (e > 40) return std::nullopt;
    const U128 q = (U128{m} * power) << e;  // below 2^24 * 10^18 * 2^40 < 2^124
    if (q > UINT64_MAX) return std::nullopt;
    return static_cast<std::uint64_t>(q);
  }
  if (-e >= 100) return 0;  // |v| * 10^d below 2^84 * 2^-100: rounds to zero
  if (d <= 10 && -e < 64) return shiftedRounded(std::uint64_t{m} * power, -e);  // below 2^24 * 10^10 < 2^58
  const U128 q = shiftedRounded(U128{m} * power, -e);
  if (q > UINT64_MAX) return std::nullopt;
  return static_cast<std::uint64_t>(q);
}

// The count of decimal digits of n, 1 for 0: 9 -> 1, 10 -> 2.
std::size_t decimalLength(std::uint64_t n) {
  n |= 1;  // the same count for n > 0
  // floor(log10(2^bits)) is the count, or one less than it
  const auto guess = static_cast<std::size_t>((std::bit_width(n) * 1233) >> 12);
  return guess + (n >= kPowersOfTen[guess] ? 1 : 0);
}

// "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The two digits of n < 100 just before `end`; returns where they start.
char* pairBefore(char* end, std::uint64_t n) {
  std::memcpy(end - 2, &kDigitPairs[2 * n], 2);
  return end - 2;
}

// The field of a finite value from q = round(|v| * 10^d), written from its
// last digit back, when the whole text "-ddd.dd" fits in w columns (the
// field of nearly every value); false when it does not.
bool placeFittingDigits(char* out, int w, bool negative, std::uint64_t q, int d) {
  const auto width = static_cast<std::size_t>(w);
  const auto fraction = static_cast<std::size_t>(d);
  const std::size_t digits = std::max(decimalLength(q), fraction + 1);
  if ((negative ? 1 : 0) + digits + 1 > width) return false;
  char* p = out + width;
  std::size_t decimalsLeft = fraction;
  for (; decimalsLeft >= 2; decimalsLeft -= 2) {
    p = pairBefore(p, q % 100);
    q /= 100;
  }
  if (decimalsLeft == 1) {
    *--p = static_cast<char>('0' + q % 10);
    q /= 10;
  }
  *--p = '.';
  for (; q >= 100; q /= 100) p = pairBefore(p, q % 100);
  if (q >= 10) p = pairBefore(p, q);
  else *--p = static_cast<char>('0' + q);
  if (negative) *--p = '-';
  std::memset(out, ' ', static_cast<std::size_t>(p - out));
  return true;
}

// The decimal digits of a 64-bit number, at least `least` of them (at most
// 20): 25 with least 3 -> "025".
class ShortDigits {
 public:
  ShortDigits(std::uint64_t n, std::size_t least) {
    std::size_t first = bytes_.size();
    do {
      bytes_[--first] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    while (bytes_.size() - first < least) bytes_[--first] = '0';
    first_ = first;
  }
  std::string_view view() const { return {bytes_.data() + first_, bytes_.size() - first_}; }

 private:
  std::array<char, 20> bytes_;
  std::size_t first_;
};

// The field of a finite value from the digits of round(|v| * 10^d), at
// least d + 1 of them with leading zeros: the last d are the decimals.
std::size_t placeDigits(char* out, int w, bool negative, std::string_view digits, int d) {
  const auto width = static_cast<std::size_t>(w);
  const std::size_t whole = digits.size() - static_cast<std::size_t>(d);
  const std::size_t length = (negative ? 1 : 0) + digits.size() + 1;  // "-ddd.dd"
  const bool singleZeroWhole = whole == 1 && digits[0] == '0';
  char* p = out;
  if (length <= width) {
    std::memset(p, ' ', width - length);
    p += width - length;
    if (negative) *p++ = '-';
    p = copied(p, digits.substr(0, whole));
  } else if (length == width + 1 && singleZeroWhole) {
    // "0.250" in F4.3 -> ".250", "-0.250" in F5.3 -> "-.250"
    if (negative) *p++ = '-';
  } else if (length == width + 2 && negative && singleZeroWhole &&
             digits.find_first_not_of('0') == std::string_view::npos) {
    // "-0.000" in F4.3 -> ".000"
  } else {
    return asterisks(out, w);
  }
  *p++ = '.';
  copied(p, digits.substr(whole));
  return width;
}

std::size_t specialText(char* out, float v, int w) {
  if (std::isnan(v)) return rightAligned(out, "NaN", w);
  if (v < 0) return rightAligned(out, "-Inf", w);
  return rightAligned(out, w == 3 ? "Inf" : "+Inf", w);
}

// The field of a finite value from its full decimal expansion: for values
// and decimals beyond the 64-bit digits, which a report never shows; kept
// apart so that the common path needs no room for the expansion.
[[gnu::noinline]] std::size_t placeExpandedDigits(char* out, float v, int w, int d) {
  std::string digits = scaledRoundedDigits(exactDecimal(v), d);
  const std::size_t least = static_cast<std::size_t>(d) + 1;
  if (digits.size() < least) digits.insert(0, least - digits.size(), '0');
  return placeDigits(out, w, std::signbit(v), digits, d);
}

// A field of w bytes as a string, written by `write`.
template <typename Write>
std::string field(int w, Write write) {
  std::string text(static_cast<std::size_t>(std::max(w, 0)), ' ');
  write(text.data());
  return text;
}

}  // namespace

std::size_t writeFixed(char* out, float v, int w, int d) {
  if (w <= 0) return 0;
  if (!std::isfinite(v)) return specialText(out, v, w);
  const bool negative = std::signbit(v);
  if (std::optional<std::uint64_t> scaled = scaledRoundedFast(v, d)) {
    if (placeFittingDigits(out, w, negative, *scaled, d)) return static_cast<std::size_t>(w);
    return placeDigits(out, w, negative, ShortDigits(*scaled, static_cast<std::size_t>(d) + 1).view(), d);
  }
  return placeExpandedDigits(out, v, w, d);
}

std::string formatFixed(float v, int w, int d) {
  return field(w, [&](char* out) { writeFixed(out, v, w, d); });
}

std::size_t writeInteger(char* out, std::int32_t v, int w) {
  if (w <= 0) return 0;
  char text[16];
  const char* end = std::to_chars(text, text + sizeof text, v).ptr;  // INT32_MIN included
  return rightAligned(out, std::string_view(text, static_cast<std::size_t>(end - text)), w);
}

std::string formatInteger(std::int32_t v, int w) {
  return field(w, [&](char* out) { writeInteger(out, v, w); });
}

std::size_t writeText(char* out, std::string_view text, int w) {
  if (w <= 0) return 0;
  const auto width = static_cast<std::size_t>(w);
  if (text.size() >= width) {
    copied(out, text.substr(0, width));
    return width;
  }
  rightAligned(out, text, w);
  return width;
}

std::string formatText(std::string_view text, int w) {
  return field(w, [&](char* out) { writeText(out, text, w); });
}

namespace {

std::string withoutLeadingBlanks(const std::string& field) {
  const std::size_t start = field.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : field.substr(start);
}

}  // namespace

std::string reportNumber(float v, int w, int d) { return withoutLeadingBlanks(formatFixed(v, w, d)); }

std::string reportInteger(std::int32_t v, int w) { return withoutLeadingBlanks(formatInteger(v, w)); }

}  // namespace gw
