#include "textio/exact_decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace gw {

namespace {

// A float is m * 2^e with m < 2^24 and -149 <= e <= 104. For e < 0 the value
// is m * 5^-e / 10^-e, and m * 5^149 < 2^371; for e >= 0 it is below 2^128.
// Twelve 32-bit limbs hold either.
class WideUnsigned {
 public:
  explicit WideUnsigned(std::uint32_t v) {
    limbs_[0] = v;
    size_ = v == 0 ? 0 : 1;
  }

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      std::uint64_t t = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  // Divides in place and returns the remainder.
  std::uint32_t divide(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      std::uint64_t t = (rest << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(t / divisor);
      rest = t % divisor;
    }
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    return static_cast<std::uint32_t>(rest);
  }

  bool isZero() const { return size_ == 0; }

 private:
  std::array<std::uint32_t, 12> limbs_{};
  int size_ = 0;
};

void multiplyByPower(WideUnsigned& n, std::uint32_t base, int power) {
  // base^chunk must fit in 32 bits: 2^31, 5^13.
  const int chunk = base == 2 ? 31 : 13;
  std::uint32_t full = 1;
  for (int i = 0; i < chunk; ++i) full *= base;
  for (; power >= chunk; power -= chunk) n.multiply(full);
  std::uint32_t part = 1;
  for (int i = 0; i < power; ++i) part *= base;
  n.multiply(part);
}

// The decimal digits of n, nine at a time from the last, into the end of
// `out`; returns where they start. A leading group may bring leading zeros.
std::size_t decimalDigits(WideUnsigned n, std::array<char, 117>& out) {
  std::size_t first = out.size();
  while (!n.isZero()) {
    std::uint32_t group = n.divide(1'000'000'000);
    for (int i = 0; i < 9; ++i) {
      out[--first] = static_cast<char>('0' + group % 10);
      group /= 10;
    }
  }
  return first;
}

}  // namespace

ExactDecimal exactDecimal(float v) {
  const auto bits = std::bit_cast<std::uint32_t>(v);
  ExactDecimal result;
  result.negative = (bits >> 31) != 0;
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t m = bits & 0x7FFFFF;
  int e = -149;
  if (biased != 0) {
    m |= 0x800000;
    e = biased - 150;
  }
  if (m == 0) return result;

  WideUnsigned n(m);
  if (e >= 0) {
    multiplyByPower(n, 2, e);
  } else {
    multiplyByPower(n, 5, -e);
  }
  // n < 2^371 < 10^112: thirteen groups of nine digits hold it.
  std::array<char, 117> groups;
  std::string_view digits(groups.data(), groups.size());
  digits.remove_prefix(decimalDigits(n, groups));
  digits.remove_prefix(digits.find_first_not_of('0'));
  // value = n * 10^min(e, 0) = 0.digits * 10^(digit count + min(e, 0))
  result.exponent = static_cast<int>(digits.size()) + std::min(e, 0);
  digits.remove_suffix(digits.size() - 1 - digits.find_last_not_of('0'));
  std::copy(digits.begin(), digits.end(), result.digitBytes.begin());
  result.digitCount = digits.size();
  return result;
}

}  // namespace gw
