/*
 * Feeds single answer strings to parseListReal and parseListInteger and checks what the returned
 * ListItem holds. Accepted reals go through expectReal, which compares bit patterns; accepted
 * integers compare by value, and rejected answers must give the exact message text. Most tests
 * walk a table of cases and name the answer in the failure output, so a new case usually needs
 * only a new table row. Very long answers are built in the test bodies instead.
 */
#include "textio/list_input.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "support/float_values.h"

namespace gw {
namespace {

using gw::testing::bitsOf;
using gw::testing::kInf;

// Compares bit patterns, so that -0 differs from 0 and NaN payloads count.
void expectReal(std::string_view answer, std::uint32_t wantBits) {
  ListItem<float> item = parseListReal(answer);
  // A fatal failure returns from this helper only, so the table loops still go on to their next
  // case.
  ASSERT_EQ(ListItem<float>::Kind::Value, item.kind) << "answer=" << answer << " message=" << item.message;
  // The answer is cut to 80 characters because VeryLongAnswerIsFast passes strings of 20 million.
  EXPECT_EQ(wantBits, bitsOf(item.value))
      << "answer=" << answer.substr(0, 80) << " got=" << item.value << " want=" << std::bit_cast<float>(wantBits);
}

// The expected value goes through bitsOf before the comparison, so a row with -0.0f does not
// accept 0.0f.
struct RealCase {
  std::string_view answer;
  float want;
};

// A blank, comma, slash, tab or carriage return ends the item, and what follows is ignored. The
// exponent letter may be e or d or be left out before a sign: 1.5-3 is 1.5 x 10^-3 = 0.0015. A
// lone sign or point reads as a zero with that sign, so "- 5" stops at the blank and gives -0.
// Exponents too large for any integer type still end in a signed infinity or zero.
const RealCase kRealCases[] = {
    {"3.5", 3.5f},
    {"3.5 4.0", 3.5f},
    {"3.5,4.0", 3.5f},
    {"3.5/4.0", 3.5f},
    {"3.5\t4.0", 3.5f},
    {"3.5\r", 3.5f},
    {"1e3", 1000.0f},
    {"1E3", 1000.0f},
    {"1d3", 1000.0f},
    {"1D3", 1000.0f},
    {"1.e3", 1000.0f},
    {"1+3", 1000.0f},
    {"1000", 1000.0f},
    {"1e+3", 1000.0f},
    {"1.5+3", 1500.0f},
    {"1.5-3", 0.0015f},
    {"15D-4", 0.0015f},
    {".5", 0.5f},
    {"0.5", 0.5f},
    {"12.", 12.0f},
    {"+12", 12.0f},
    {"-2.5", -2.5f},
    {"0.1", 0.1f},
    {"000123.4500", 123.45f},
    {"0.000123e3", 0.123f},
    {"2*7.5", 7.5f},
    {"2*-7.5", -7.5f},
    {"3*inf", kInf},
    {"-", -0.0f},
    {"- 5", -0.0f},
    {"+", 0.0f},
    {".", 0.0f},
    {"-.", -0.0f},
    {"-0", -0.0f},
    {"0.000e7", 0.0f},
    {"1e39", kInf},
    {"-1e39", -kInf},
    {"1e-50", 0.0f},
    {"-1e-50", -0.0f},
    {"1e999999999999999999", kInf},
    {"-1e999999999999999999999999999999", -kInf},
    {"1e-99999999999", 0.0f},
    {"0e999999999999999999", 0.0f},
    {"inf", kInf},
    {"-INFINITY", -kInf},
    {"+Inf", kInf},
    {"iNfxyz", kInf},
    {"Infinity,5", kInf},
};

TEST(ListInputReal, Values) {
  for (const auto& c : kRealCases) expectReal(c.answer, bitsOf(c.want));
}

// Expected results as raw float bits, for values whose neighbours a decimal literal would not tell
// apart at sight; 0x3F800000 is 1.0f.
struct BitsCase {
  std::string_view answer;
  std::uint32_t want;
};

// Decimals next to the points where the nearest float changes.
constexpr BitsCase kRoundingCases[] = {
    // 16777217 lies halfway between 16777216 and 16777218: ties go to even.
    {"16777217", 0x4B800000},
    {"16777217.000000000000000000000001", 0x4B800001},
    {"16777216.999999999999999999999999", 0x4B800000},
    {"16777219", 0x4B800002},
    // 1 + 2^-24, halfway above 1, and a little more.
    {"1.000000059604644775390625", 0x3F800000},
    {"1.000000059604644775390626", 0x3F800001},
    // The smallest subnormal 2^-149, half of it (ties to zero) and just around.
    {"1.4e-45", 0x00000001},
    {"7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015625e-46",
     0x00000000},
    {"7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015626e-46",
     0x00000001},
    {"7.0064923e-46", 0x00000000},
    {"7.0064924e-46", 0x00000001},
    {"-1.4e-45", 0x80000001},
    // The largest subnormal and the smallest normal.
    {"1.1754942e-38", 0x007FFFFF},
    {"1.17549435e-38", 0x00800000},
    // The largest float, and the halfway point to 2^128, which rounds up to infinity.
    {"3.4028235e38", 0x7F7FFFFF},
    {"340282356779733661637539395458142568447", 0x7F7FFFFF},
    {"340282356779733661637539395458142568448", 0x7F800000},
};

// Going through double would fail here: 16777217.000000000000000000000001 becomes exactly 16777217
// as a double, and that tie then rounds to 0x4B800000 instead of 0x4B800001.
TEST(ListInputReal, RoundsOnceToNearest) {
  for (const auto& c : kRoundingCases) expectReal(c.answer, c.want);
}

// Hexadecimal digits in parentheses land in the low bits of the quiet NaN 0x7FC00000, so (1f)
// gives 0x7FC0001F. A minus sets the top bit, and letters that follow nan without a parenthesis
// are ignored.
TEST(ListInputReal, NotANumberKeepsPayload) {
  constexpr BitsCase kNaNCases[] = {
      {"nan", 0x7FC00000},         {"NaN", 0x7FC00000},           {"-nan", 0xFFC00000},    {"NaN(1f)", 0x7FC0001F},
      {"nan(ABC)xyz", 0x7FC00ABC}, {"nan(7fffffff)", 0x7FFFFFFF}, {"nanjunk", 0x7FC00000},
  };
  for (const auto& c : kNaNCases) expectReal(c.answer, c.want);
}

TEST(ListInputReal, LongDigitStrings) {
  const std::string zeros(2000, '0');
  // Digits far beyond the kept ones still decide a tie.
  expectReal("16777217." + zeros + "1", 0x4B800001);
  // With zeros only after the point the value is exactly the tie, so it goes down to the even
  // neighbour.
  expectReal("16777217." + zeros, 0x4B800000);
  // The digits form 16777217 x 10^2001 + 1, and the exponent brings that back to a hair above the
  // tie.
  expectReal("16777217" + zeros + "1e-2001", 0x4B800001);
  // The point and the exponent shift values made of many digits.
  expectReal("1" + zeros + "e-2000", bitsOf(1.0f));
  // 0.25 x 10^-2000 times 10^2001 is 2.5.
  expectReal("0." + zeros + "25e2001", bitsOf(2.5f));
  expectReal("1" + zeros, bitsOf(kInf));
  expectReal("0." + zeros + "1", bitsOf(0.0f));
}

TEST(ListInputReal, VeryLongAnswerIsFast) {
  // 0.(20 million zeros)1 x 10^20000001 = 1.
  std::string answer = "0." + std::string(20'000'000, '0') + "1e20000001";
  // The steady clock cannot be set back or forward, so a change of system time does not disturb
  // the measurement.
  auto start = std::chrono::steady_clock::now();
  expectReal(answer, bitsOf(1.0f));
  expectReal(std::string(20'000'000, '9'), bitsOf(kInf));
  // The limit covers both parses together. Work growing with the square of the length would need
  // some 4 x 10^14 steps and miss it by far.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A separator where the value should start gives Null, with or without a repeat count before it.
// In "2* 5" the blank right after the star already ends the item, so the 5 is not read.
TEST(ListInputReal, NullValues) {
  for (std::string_view answer : {",", "/", ",5", "/5", "2*", "2* 5", "2*,5", "2*/"}) {
    EXPECT_EQ(ListItem<float>::Kind::Null, parseListReal(answer).kind) << "answer=" << answer;
    EXPECT_EQ(ListItem<std::int32_t>::Kind::Null, parseListInteger(answer).kind) << "answer=" << answer;
  }
}

// Shared by the real and integer tables; the message is compared whole, not searched for a part.
struct ErrorCase {
  std::string_view answer;
  std::string_view message;
};

constexpr std::string_view kBadReal = "Bad real number in item 1 of list input";

// An exponent needs digits after its mark and a digit before it: "." alone is zero, but ".e5" is
// an error. A zero repeat count is reported even when nothing follows the star, where "2*" would
// be Null. The largest count accepted is 200000000, so 200000001 overflows.
constexpr ErrorCase kRealErrors[] = {
    {"1e", kBadReal},
    {"1e+", kBadReal},
    {"1+", kBadReal},
    {"1.5.2", kBadReal},
    {"1;5", kBadReal},
    {"1Q5", kBadReal},
    {"1e5x", kBadReal},
    {"1e3.5", kBadReal},
    {"e5", kBadReal},
    {"-e5", kBadReal},
    {".e5", kBadReal},
    {"+-1", kBadReal},
    {"*5", kBadReal},
    {"2**5", kBadReal},
    {"\x82\x50", kBadReal},  // a full-width digit 1
    {"0*7.5", "Zero repeat count in item 1 of list input"},
    {"000*7.5", "Zero repeat count in item 1 of list input"},
    {"0*", "Zero repeat count in item 1 of list input"},
    {"200000001*1", "Repeat count overflow in item 1 of list input"},
    {"99999999999999999999999*1", "Repeat count overflow in item 1 of list input"},
    {"in", "Bad infinity in item 1 of list input"},
    {"-ixf", "Bad infinity in item 1 of list input"},
    {"na", "Bad not-a-number in item 1 of list input"},
    {"nab", "Bad not-a-number in item 1 of list input"},
    {"nan()", "Bad not-a-number in item 1 of list input"},
    {"nan(12", "Bad not-a-number in item 1 of list input"},
    {"nan(xy)", "Bad not-a-number in item 1 of list input"},
};

TEST(ListInputReal, Errors) {
  for (const auto& c : kRealErrors) {
    ListItem<float> item = parseListReal(c.answer);
    EXPECT_EQ(ListItem<float>::Kind::Error, item.kind) << "answer=" << c.answer << " value=" << item.value;
    EXPECT_EQ(c.message, item.message) << "answer=" << c.answer;
  }
}

struct ListIntegerCase {
  std::string_view answer;
  std::int32_t want;
};

// 200000000*4 sits exactly on the repeat limit; the item carries the value 4, not the count.
constexpr ListIntegerCase kListIntegerCases[] = {
    {"1", 1},
    {"+1", 1},
    {"-7", -7},
    {"0", 0},
    {"007", 7},
    {"12 34", 12},
    {"12,34", 12},
    {"12/", 12},
    {"3*12", 12},
    {"200000000*4", 4},
    {"2147483647", 2147483647},
    {"-2147483647", -2147483647},
};

TEST(ListInputInteger, Values) {
  for (const auto& c : kListIntegerCases) {
    ListItem<std::int32_t> item = parseListInteger(c.answer);
    ASSERT_EQ(ListItem<std::int32_t>::Kind::Value, item.kind) << "answer=" << c.answer << " message=" << item.message;
    EXPECT_EQ(c.want, item.value) << "answer=" << c.answer;
  }
}

// The word order differs from the message for reals ("for item 1 in" against "in item 1 of"), so
// one pattern cannot serve both.
constexpr std::string_view kBadInteger = "Bad integer for item 1 in list input";
constexpr std::string_view kIntegerOverflow = "Integer overflow while reading item 1";

// A bad character outranks overflow: 99999999999999999999x is a bad integer, so the digits must be
// read to their end before an overflow is reported. -2147483648 overflows although int32_t can
// hold it, because the limit is 2147483647 for either sign. A lone minus is an error here, while a
// real reads it as -0.
constexpr ErrorCase kIntegerErrors[] = {
    {"1.0", kBadInteger},
    {"- 5", kBadInteger},
    {"-", kBadInteger},
    {"1e3", kBadInteger},
    {"1+3", kBadInteger},
    {"inf", kBadInteger},
    {"x", kBadInteger},
    {"\x82\x50", kBadInteger},
    {"3*1.5", kBadInteger},
    {"99999999999999999999x", kBadInteger},
    {"2147483648", kIntegerOverflow},
    {"-2147483648", kIntegerOverflow},
    {"99999999999999999999999", kIntegerOverflow},
    {"0*1", "Zero repeat count in item 1 of list input"},
    {"200000001*4", "Repeat count overflow in item 1 of list input"},
};

TEST(ListInputInteger, Errors) {
  for (const auto& c : kIntegerErrors) {
    ListItem<std::int32_t> item = parseListInteger(c.answer);
    EXPECT_EQ(ListItem<std::int32_t>::Kind::Error, item.kind) << "answer=" << c.answer << " value=" << item.value;
    EXPECT_EQ(c.message, item.message) << "answer=" << c.answer;
  }
}

}  // namespace
}  // namespace gw
