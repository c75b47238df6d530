#include "textio/list_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "textio/exact_decimal.h"

namespace gw {

namespace {

// Nine significant digits tell every float from its neighbours, so the
// search below never needs more; one more holds a carry (9.99 -> 10.00).
constexpr std::size_t kMostDigits = 10;

// Significant digits (no leading zeros) and the decimal exponent of the
// point: the value is 0.digits * 10^exponent.
struct Digits {
  std::array<char, kMostDigits> bytes;
  std::size_t count = 0;
  int exponent = 0;

  std::string_view view() const { return {bytes.data(), count}; }
};

Digits firstDigits(std::string_view digits, int exponent) {
  Digits d;
  d.count = std::min(digits.size(), kMostDigits);
  std::copy_n(digits.begin(), d.count, d.bytes.begin());
  d.exponent = exponent;
  return d;
}

char* copied(char* out, std::string_view bytes) {
  if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
  return out + bytes.size();
}

char* zeros(char* out, int n) {
  std::memset(out, '0', static_cast<std::size_t>(n));
  return out + n;
}

// Whether 0.digits * 10^exponent, read back with round to nearest, gives
// exactly the float whose bits are `bits` (a positive value).
bool readsBackAs(const Digits& candidate, std::uint32_t bits) {
  char text[32];  // "0." + 10 digits + "e-45"
  char* end = copied(text, "0.");
  end = copied(end, candidate.view());
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, candidate.exponent).ptr;
  float back = 0;
  const auto [stop, error] = std::from_chars(text, end, back);
  return error == std::errc() && stop == end && std::bit_cast<std::uint32_t>(back) == bits;
}

Digits roundedUp(Digits d) {
  for (std::size_t i = d.count; i-- > 0;) {
    if (d.bytes[i] != '9') {
      ++d.bytes[i];
      return d;
    }
    d.bytes[i] = '0';
  }
  // 9.99 -> 10.00: one place up (a candidate has at most nine digits, so
  // the tenth place is free)
  std::copy_backward(d.bytes.begin(), d.bytes.begin() + static_cast<std::ptrdiff_t>(d.count),
                     d.bytes.begin() + static_cast<std::ptrdiff_t>(d.count) + 1);
  ++d.count;
  d.bytes[0] = '1';
  ++d.exponent;
  return d;
}

// The shortest digits that read back as |v|; among candidates of that length
// the nearest to the exact value, an exact half-way tie taking the larger.
// The candidates that read back lie in one interval around the value, so at
// each length only the two neighbours of the exact value need to be tried.
Digits shortestDigits(float v) {
  const ExactDecimal exact = exactDecimal(v);
  const std::string_view all = exact.digits();
  const auto bits = std::bit_cast<std::uint32_t>(std::fabs(v));
  for (std::size_t k = 1; k < all.size() && k < kMostDigits; ++k) {
    const Digits below = firstDigits(all.substr(0, k), exact.exponent);
    const Digits above = roundedUp(below);
    // The rest beyond k digits is never zero (no trailing zeros), so it is
    // below one half when the next digit is below 5; a lone 5 is an exact
    // tie, which takes the larger candidate.
    const bool preferAbove = all[k] >= '5';
    const bool belowOk = readsBackAs(below, bits);
    const bool aboveOk = readsBackAs(above, bits);
    if (belowOk && aboveOk) return preferAbove ? above : below;
    if (belowOk) return below;
    if (aboveOk) return above;
  }
  return firstDigits(all, exact.exponent);
}

}  // namespace

std::size_t writeListReal(char* out, float v) {
  char* p = out;
  if (std::isnan(v)) return static_cast<std::size_t>(copied(p, "NaN") - out);
  if (std::isinf(v)) return static_cast<std::size_t>(copied(p, v > 0 ? "+Inf" : "-Inf") - out);
  if (std::signbit(v)) *p++ = '-';
  if (v == 0) return static_cast<std::size_t>(copied(p, "0.") - out);

  Digits d = shortestDigits(v);
  while (d.bytes[d.count - 1] == '0') --d.count;
  const std::string_view D = d.view();
  const int k = static_cast<int>(D.size());
  const int n = d.exponent - 1;  // the first digit stands for a multiple of 10^n
  const auto at = [](int i) { return static_cast<std::size_t>(i); };

  if (n >= -6 && n <= -1) {
    p = copied(p, "0.");
    p = zeros(p, -n - 1);
    p = copied(p, D);
  } else if (n >= 0 && n <= 6) {
    if (k > n + 1) {
      p = copied(p, D.substr(0, at(n + 1)));
      *p++ = '.';
      p = copied(p, D.substr(at(n + 1)));
    } else {
      p = copied(p, D);
      p = zeros(p, n + 1 - k);
      *p++ = '.';
    }
  } else {
    *p++ = D[0];
    *p++ = '.';
    p = copied(p, D.substr(1));
    *p++ = 'E';
    *p++ = n < 0 ? '-' : '+';
    p = std::to_chars(p, out + kListRealRoom, std::abs(n)).ptr;
  }
  return static_cast<std::size_t>(p - out);
}

std::string formatListReal(float v) {
  char text[kListRealRoom];
  return std::string(text, writeListReal(text, v));
}

}  // namespace gw
