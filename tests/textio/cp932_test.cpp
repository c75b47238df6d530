/*
 * Checks the conversion of UTF-8 literals to code page 932, first on chosen strings and then over
 * the whole table. The table check writes the code points as UTF-8, lets iconv convert them and
 * compares the result with the stored codes.
 */
#include "textio/cp932.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace gw {
namespace {

TEST(Cp932, ConvertsWhileCompiling) {
  constexpr auto kTitle = cp932("重力式擁壁の設計計算");
  // Ten characters of two bytes each.
  static_assert(kTitle.size() == 20);
  constexpr auto kMixed = cp932("Fs = (μ×∑V + C×B) / ∑H ");
  // 18 one-byte characters and 5 two-byte ones: 18 + 10 = 28.
  static_assert(kMixed.size() == 28);
  EXPECT_EQ(std::string("\x8F\x64\x97\xCD", 4), kTitle.view().substr(0, 4));
  // NEC extensions: circled digits and the N-ary summation sign.
  EXPECT_EQ(std::string("\x87\x40\x87\x41\x87\x42", 6), cp932("①②③").view());
  // The summation sign and the Greek capital sigma below look alike but are separate characters
  // with separate codes.
  EXPECT_EQ(std::string("\x87\x94", 2), cp932("∑").view());
  EXPECT_EQ(std::string("\x83\xB0", 2), cp932("Σ").view());
  EXPECT_EQ("ASCII only", cp932("ASCII only").view());
}

// The table was generated once with iconv; re-check every entry against it
// so that a hand edit or a different iconv cannot slip through.
TEST(Cp932, TableAgreesWithIconv) {
  if (std::system("command -v iconv >/dev/null 2>&1") != 0) GTEST_SKIP() << "iconv is not installed";
  std::string utf8;
  std::string expected;
  for (const auto& entry : cp932_detail::kTable) {
    std::uint32_t cp = entry.codePoint;
    // Code points below 0x800 take two UTF-8 bytes, the others three. For example 0x3A3 gives 0xC0
    // | 0x0E = 0xCE, then 0x80 | 0x23 = 0xA3.
    if (cp < 0x800) {
      utf8 += static_cast<char>(0xC0 | (cp >> 6));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (cp >> 12));
      utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    }
    // The high byte goes first, so code 0x8794 becomes 87 94.
    expected += static_cast<char>(entry.code >> 8);
    expected += static_cast<char>(entry.code & 0xFF);
  }
  std::string path = ::testing::TempDir() + "cp932_table_check.txt";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(utf8.data(), 1, utf8.size(), f);
    std::fclose(f);
  }
  std::FILE* pipe = ::popen(("iconv -f UTF-8 -t CP932 " + path).c_str(), "r");
  ASSERT_NE(nullptr, pipe);
  std::string converted;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) converted.append(buffer, n);
  // A nonzero status means that iconv itself failed, which tells that case apart from a wrong
  // table entry.
  EXPECT_EQ(0, ::pclose(pipe));
  EXPECT_EQ(expected, converted);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace gw
