#include "textio/list_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "support/float_values.h"
#include "textio/exact_decimal.h"

namespace gw {
namespace {

using gw::testing::kInf;

struct ListCase {
  float v;
  std::string_view want;
};

constexpr ListCase kListCases[] = {
    {3.5f, "3.5"},
    {0.1f, "0.1"},
    {2.0f / 3.0f, "0.6666667"},
    {1.0f, "1."},
    {100.0f, "100."},
    {120.0f, "120."},
    {1234567.0f, "1234567."},
    {12345678.0f, "1.2345678E+7"},
    {16777216.0f, "1.6777216E+7"},
    {10000000.0f, "1.E+7"},
    {0.5f, "0.5"},
    {0.000015f, "0.000015"},
    {0.000001f, "0.000001"},
    {-0.0000012345678f, "-0.0000012345678"},  // the longest list-form text
    {0.0000001f, "1.E-7"},
    {0.00000012f, "1.2E-7"},
    {0.0f, "0."},
    {-0.0f, "-0."},
    {-2.5f, "-2.5"},
    {kInf, "+Inf"},
    {-kInf, "-Inf"},
    {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    {-std::numeric_limits<float>::quiet_NaN(), "NaN"},
    {123.456f, "123.456"},
    {999999.9f, "999999.9"},
    {9999999.0f, "9999999."},
    {1.0e38f, "1.E+38"},
    {std::numeric_limits<float>::max(), "3.4028235E+38"},
    {std::numeric_limits<float>::min(), "1.1754944E-38"},
    {std::numeric_limits<float>::denorm_min(), "1.E-45"},
    // Exact ties between the two nearest candidates take the larger one.
    {7.55078125f, "7.5507813"},
    {2097152.25f, "2097152.3"},
    {-7.55078125f, "-7.5507813"},
    // Candidates that carry into a new leading digit.
    {9.9999999f, "10."},
    {0.099999994f, "0.099999994"},
};

TEST(ListFormat, Table) {
  for (const auto& c : kListCases) EXPECT_EQ(c.want, formatListReal(c.v)) << "v=" << c.v;
}

// Significant digits and the exponent of the first digit, read from either
// the list form or to_chars' scientific form.
struct Significand {
  std::string digits;
  int firstExponent = 0;
};

Significand significandOf(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  int exponentPart = 0;
  if (const auto e = text.find_first_of("Ee"); e != std::string_view::npos) {
    std::string_view rest = text.substr(e + 1);
    if (rest.front() == '+') rest.remove_prefix(1);
    std::from_chars(rest.data(), rest.data() + rest.size(), exponentPart);
    text = text.substr(0, e);
  }
  const auto point = text.find('.');
  const int intLength = static_cast<int>(point == std::string_view::npos ? text.size() : point);
  std::string all;
  for (char c : text)
    if (c != '.') all.push_back(c);
  const auto first = all.find_first_not_of('0');
  const auto last = all.find_last_not_of('0');
  return {all.substr(first, last - first + 1), intLength - 1 - static_cast<int>(first) + exponentPart};
}

// The exact value of v lies half-way between two neighbours of `digits`
// significant digits.
bool isExactTie(float v, std::size_t digits) {
  const ExactDecimal x = exactDecimal(v);
  return x.digits().size() == digits + 1 && x.digits().back() == '5';
}

void checkRoundTrip(float v) {
  const std::string text = formatListReal(v);
  float back = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
  ASSERT_EQ(std::errc(), error) << text;
  ASSERT_EQ(text.data() + text.size(), end) << text;
  ASSERT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(back)) << text;

  char buffer[64];
  const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
  const Significand ours = significandOf(text);
  const Significand theirs = significandOf(std::string_view(buffer, scientific.ptr));
  ASSERT_LE(ours.digits.size(), theirs.digits.size()) << text << " vs " << buffer;
  // Both pick the nearest of the shortest; they may differ only in how an
  // exact tie is broken.
  if (ours.digits != theirs.digits || ours.firstExponent != theirs.firstExponent) {
    ASSERT_TRUE(isExactTie(v, ours.digits.size())) << text << " vs " << std::string(buffer, scientific.ptr);
    ASSERT_GT(std::stod(text.front() == '-' ? text.substr(1) : text),
              std::stod(std::string(buffer, scientific.ptr).substr(v < 0 ? 1 : 0)))
        << text;
  }
}

TEST(ListFormat, RandomBitPatternsReadBackAndAreShortest) {
  std::mt19937 gen(20240611);
  std::uniform_int_distribution<std::uint32_t> bits;
  int checked = 0;
  while (checked < 300000) {
    const float v = std::bit_cast<float>(bits(gen));
    if (!std::isfinite(v) || v == 0) continue;
    ASSERT_NO_FATAL_FAILURE(checkRoundTrip(v)) << "bits=" << std::bit_cast<std::uint32_t>(v);
    ++checked;
  }
}

TEST(ListFormat, ValuesOfTheReportRangeReadBack) {
  // Typical magnitudes of the report, where decimals typed by the user
  // meet floats exactly between two short candidates.
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> range(-2000.0f, 2000.0f);
  for (int i = 0; i < 200000; ++i) ASSERT_NO_FATAL_FAILURE(checkRoundTrip(range(gen)));
  for (std::uint32_t m = 0; m < 4096; ++m) {
    ASSERT_NO_FATAL_FAILURE(checkRoundTrip(2097152.0f + static_cast<float>(m) * 0.25f));
  }
}

}  // namespace
}  // namespace gw
