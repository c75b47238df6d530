#include "textio/fixed_format.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "support/float_values.h"
#include "textio/exact_decimal.h"

namespace gw {
namespace {

using gw::testing::kInf;
using gw::testing::kNaN;

struct ExactCase {
  float v;
  bool negative;
  std::string_view digits;
  int exponent;
};

constexpr ExactCase kExactCases[] = {
    {0.375f, false, "375", 0},
    {12.5f, false, "125", 2},
    {100.0f, false, "1", 3},
    {-0.0f, true, "", 0},
    {0.0f, false, "", 0},
    {0.1f, false, "100000001490116119384765625", 0},
    {2.675f, false, "26749999523162841796875", 1},
    {16777216.0f, false, "16777216", 8},
    // The largest float, 2^104 * (2^24 - 1).
    {std::numeric_limits<float>::max(), false, "34028234663852885981170418348451692544", 39},
};

TEST(ExactDecimal, Table) {
  for (const auto& c : kExactCases) {
    const ExactDecimal x = exactDecimal(c.v);
    EXPECT_EQ(c.negative, x.negative) << "v=" << c.v;
    EXPECT_EQ(c.digits, x.digits()) << "v=" << c.v;
    EXPECT_EQ(c.exponent, x.exponent) << "v=" << c.v;
  }
}

TEST(ExactDecimal, SmallestSubnormalHasAllItsDigits) {
  // 2^-149
  // = 1.40129846432481707092372958328991613128026194187651577175706828388979108268586060148663818836212158203125e-45
  const ExactDecimal x = exactDecimal(std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(
      "140129846432481707092372958328991613128026194187651577175706828388979108268586060148663818836"
      "212158203125",
      x.digits());
  EXPECT_EQ(-44, x.exponent);
}

TEST(ExactDecimal, LongestExpansion) {
  // The largest subnormal, (2^23 - 1) * 2^-149, needs the most digits.
  const ExactDecimal x = exactDecimal(std::numeric_limits<float>::min() - std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(
      "11754942106924410754870294448492873488270524287458933338571745305715888704756189042655023513"
      "36181163787841796875",
      x.digits());
  EXPECT_EQ(-37, x.exponent);
}

struct FixedCase {
  float v;
  int w, d;
  std::string_view want;
};

constexpr FixedCase kFixedCases[] = {
    {2.0f, 6, 3, " 2.000"},
    {0.5f, 6, 3, " 0.500"},
    {12.345f, 6, 3, "12.345"},
    {100.0f, 6, 3, "******"},
    {-10.0f, 6, 3, "******"},
    {-0.0004f, 6, 3, "-0.000"},
    {0.0f, 6, 3, " 0.000"},
    {-0.0f, 6, 3, "-0.000"},
    {30.0f, 7, 3, " 30.000"},
    // Exact ties go to the even digit; 2.675f lies below the tie.
    {0.125f, 10, 2, "      0.12"},
    {0.375f, 10, 2, "      0.38"},
    {2.675f, 10, 2, "      2.67"},
    {-0.125f, 10, 2, "     -0.12"},
    {2.5f, 5, 0, "   2."},
    {3.5f, 5, 0, "   4."},
    {0.5f, 5, 0, "   0."},
    {1.0f / 3.0f, 12, 5, "     0.33333"},
    {123456.789f, 12, 5, "123456.78906"},
    // A carry that adds a digit in front.
    {9.99995f, 10, 4, "   10.0000"},
    {0.99996f, 10, 4, "    1.0000"},
    {-99.9999f, 8, 3, "-100.000"},
    {-99.9999f, 7, 3, "*******"},
    {-10000.0f, 10, 4, "**********"},
    // 0.00005f is just below the half of the last place.
    {0.00005f, 10, 4, "    0.0000"},
    {12345.0f, 10, 5, "**********"},
    {1.0e-30f, 10, 4, "    0.0000"},
    {-1.0e-30f, 10, 4, "   -0.0000"},
    {std::numeric_limits<float>::denorm_min(), 6, 3, " 0.000"},
    {16777216.0f, 12, 2, " 16777216.00"},
    {kInf, 10, 4, "      +Inf"},
    {-kInf, 10, 4, "      -Inf"},
    {kNaN, 10, 4, "       NaN"},
    {-kNaN, 10, 4, "       NaN"},
    {kInf, 3, 1, "Inf"},
    {-kInf, 3, 1, "***"},
    {kNaN, 2, 0, "**"},
    // One column short: the leading 0 goes.
    {0.25f, 4, 3, ".250"},
    {-0.25f, 5, 3, "-.250"},
    {0.0f, 4, 3, ".000"},
    {0.9999f, 4, 3, "****"},  // rounds to 1.000: no 0 to drop
    // Two columns short: "-0" goes when every decimal is 0.
    {-0.0004f, 4, 3, ".000"},
    {-0.0f, 4, 3, ".000"},
    {-0.25f, 4, 3, "****"},
    {-0.0004f, 3, 3, "***"},
};

TEST(FixedFormat, Table) {
  for (const auto& c : kFixedCases)
    EXPECT_EQ(c.want, formatFixed(c.v, c.w, c.d)) << "v=" << c.v << " F" << c.w << "." << c.d;
}

// The C library's %f also rounds the exact binary value half-to-even, and
// writes the sign of a value that rounds to zero. Magnitudes 2^-20 to 2^30;
// every other value keeps only 4 significant bits, so that many of them are
// exact ties at a few decimals.
TEST(FixedFormat, AgreesWithPrintfOnRandomValues) {
  std::mt19937 gen(1234);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 100000; ++i) {
    const std::uint32_t raw = bits(gen);
    const std::uint32_t biasedExponent = 107 + raw % 51;
    const std::uint32_t mantissa = i % 2 == 0 ? (raw & 0x7FFFFF) : (raw & 0x780000);
    const float v = std::bit_cast<float>((raw & 0x80000000u) | (biasedExponent << 23) | mantissa);
    const int d = i % 8;
    char want[64];
    std::snprintf(want, sizeof want, "%#40.*f", d, static_cast<double>(v));
    ASSERT_EQ(want, formatFixed(v, 40, d)) << "v=" << v << " d=" << d;
  }
}

// Every binary exponent, subnormals and the largest floats included, with up
// to 18 decimals: the short path for ordinary magnitudes and the full
// expansion for the rest must both round the exact value.
TEST(FixedFormat, AgreesWithPrintfAcrossAllExponents) {
  std::mt19937 gen(99);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (std::uint32_t biasedExponent = 0; biasedExponent < 255; ++biasedExponent) {
    for (int k = 0; k < 40; ++k) {
      const std::uint32_t raw = bits(gen);
      const std::uint32_t mantissa = k % 2 == 0 ? (raw & 0x7FFFFF) : (raw & 0x7C0000);
      const float v = std::bit_cast<float>((raw & 0x80000000u) | (biasedExponent << 23) | mantissa);
      const int d = k % 19;
      char want[96];
      std::snprintf(want, sizeof want, "%#64.*f", d, static_cast<double>(v));
      ASSERT_EQ(want, formatFixed(v, 64, d)) << "bits=" << std::bit_cast<std::uint32_t>(v) << " d=" << d;
    }
  }
}

TEST(FixedFormat, LargestFloatHasAllItsDigits) {
  EXPECT_EQ("340282346638528859811704183484516925440.0", formatFixed(std::numeric_limits<float>::max(), 41, 1));
}

// The write functions fill exactly the w bytes of the field and leave the
// bytes after it alone, whatever the value (the line builds on them).
TEST(FixedFormat, WritesExactlyTheField) {
  struct Field {
    std::function<std::size_t(char*)> write;
    std::string_view want;
  };
  const Field kFields[] = {
      {[](char* out) { return writeFixed(out, 2.0f, 6, 3); }, " 2.000"},
      {[](char* out) { return writeFixed(out, -0.25f, 5, 3); }, "-.250"},
      {[](char* out) { return writeFixed(out, -0.0004f, 4, 3); }, ".000"},
      {[](char* out) { return writeFixed(out, 100.0f, 6, 3); }, "******"},
      {[](char* out) { return writeFixed(out, -kInf, 10, 4); }, "      -Inf"},
      {[](char* out) { return writeFixed(out, 1.0e30f, 6, 1); }, "******"},  // beyond the 64-bit digits
      {[](char* out) { return writeFixed(out, 1.0f, 0, 0); }, ""},
      {[](char* out) { return writeInteger(out, -5, 3); }, " -5"},
      {[](char* out) { return writeInteger(out, 1000, 3); }, "***"},
      {[](char* out) { return writeText(out, "abcdef", 2); }, "ab"},
      {[](char* out) { return writeText(out, "a", 4); }, "   a"},
  };
  for (const Field& f : kFields) {
    std::array<char, 32> buffer;
    buffer.fill('#');
    const std::size_t n = f.write(buffer.data());
    EXPECT_EQ(f.want, std::string_view(buffer.data(), n));
    EXPECT_EQ(std::string(buffer.size() - n, '#'), std::string(buffer.data() + n, buffer.size() - n)) << f.want;
  }
}

struct IntegerCase {
  std::int32_t v;
  int w;
  std::string_view want;
};

constexpr IntegerCase kIntegerCases[] = {
    {10, 3, " 10"},
    {9, 3, "  9"},
    {-5, 3, " -5"},
    {0, 3, "  0"},
    {1000, 3, "***"},
    {-99, 3, "-99"},
    {-100, 3, "***"},
    {std::numeric_limits<std::int32_t>::min(), 11, "-2147483648"},
    {std::numeric_limits<std::int32_t>::min(), 10, "**********"},
    {std::numeric_limits<std::int32_t>::max(), 12, "  2147483647"},
};

TEST(IntegerFormat, Table) {
  for (const auto& c : kIntegerCases) EXPECT_EQ(c.want, formatInteger(c.v, c.w)) << "v=" << c.v << " I" << c.w;
}

TEST(TextFormat, PadsOnTheLeftAndCutsOnTheRight) {
  EXPECT_EQ("      \x93\x79\x88\xb3", formatText("\x93\x79\x88\xb3", 10));  // 土圧
  EXPECT_EQ("abc", formatText("abc", 3));
  EXPECT_EQ("ab", formatText("abcdef", 2));
  EXPECT_EQ("    ", formatText("", 4));
  EXPECT_EQ(" a  ", formatText("a  ", 4));  // trailing blanks are part of the text
}

}  // namespace
}  // namespace gw
