/*
 * Checks that a StreamConverter gives the same text however its input is divided. Two tables pair
 * input bytes with the expected output, one for each direction, and every row is converted whole,
 * in two pieces at every cut, and byte by byte. The remaining tests look at what each single call
 * returns and at input of many kilobytes. A converter carries state between calls, so each run
 * uses a fresh one and ends with finish().
 */
#include "cp932_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace gw::bridge {
namespace {

// The expected text includes what finish() adds: "ok\x87" gives "ok" from convert and the
// replacement character only at the end.
struct ConversionCase {
  std::string_view label;
  std::string_view in;
  std::string_view want;
};

// A hex escape ends where its string ends, so "a\x80" "b" is a, 0x80, b:
// the tables stay one case a line.
// clang-format off
constexpr ConversionCase kToUtf8Cases[] = {
    {"ASCII and CR LF pass unchanged", "B = 2.5\r\n", "B = 2.5\r\n"},
    {"NEC circled digits and summation", "\x87\x40\x87\x41\x87\x42 \x87\x94", "①②③ ∑"},
    {"kanji and Greek", "\x8F\x64\x97\xCD \x83\xC1", "重力 γ"},
    {"half-width katakana is one byte", "\xB1", "ｱ"},
    {"stray byte", "a\x80" "b", "a\uFFFDb"},
    {"bytes that start nothing", "\xA0\xFD", "\uFFFD\uFFFD"},
    {"unassigned pair is one replacement", "\x85\x40x", "\uFFFDx"},
    {"lead byte before a line end keeps the line end", "\x81\r\n", "\uFFFD\r\n"},
    {"lead byte cut off by the end of the stream", "ok\x87", "ok\uFFFD"},
};

constexpr ConversionCase kToCp932Cases[] = {
    {"ASCII passes unchanged", "report.txt\n", "report.txt\n"},
    {"Japanese file name", "報告書.txt\n", "\x95\xF1\x8D\x90\x8F\x91.txt\n"},
    {"NEC characters", "①∑", "\x87\x40\x87\x94"},
    {"character CP932 lacks", "caf\u00E9", "caf?"},
    {"four-byte character is one question mark", "a\U0001F600b", "a?b"},
    {"invalid byte", "a\xFF" "b", "a?b"},
    {"character cut off by the end of the stream", "a\xE2\x91", "a?"},
};
// clang-format on

std::string convertInPieces(Direction direction, std::string_view in, std::size_t cut) {
  StreamConverter converter(direction);
  std::string out = converter.convert(in.substr(0, cut));
  out += converter.convert(in.substr(cut));
  return out + converter.finish();
}

std::string convertByteByByte(Direction direction, std::string_view in) {
  StreamConverter converter(direction);
  std::string out;
  for (char c : in) out += converter.convert(std::string_view(&c, 1));
  return out + converter.finish();
}

void expectSameWhereverCut(Direction direction, const ConversionCase& c) {
  // Cuts at 0 and at the full size are included, so an empty first or last piece must change
  // nothing. For "\x87\x40" the cuts are 0, 1 and 2, and cut 1 parts the lead byte from its trail
  // byte.
  for (std::size_t cut = 0; cut <= c.in.size(); ++cut)
    EXPECT_EQ(c.want, convertInPieces(direction, c.in, cut)) << c.label << ", cut after byte " << cut;
  // Single bytes spread a three-byte character over three calls, which no single cut does.
  EXPECT_EQ(c.want, convertByteByByte(direction, c.in)) << c.label << ", byte by byte";
}

TEST(StreamConverter, Cp932ToUtf8WhereverThePiecesAreCut) {
  for (const auto& c : kToUtf8Cases) expectSameWhereverCut(Direction::Cp932ToUtf8, c);
}

TEST(StreamConverter, Utf8ToCp932WhereverThePiecesAreCut) {
  for (const auto& c : kToCp932Cases) expectSameWhereverCut(Direction::Utf8ToCp932, c);
}

TEST(StreamConverter, GivesWhatIsCompleteAtOnceAndHoldsOnlyACutCharacter) {
  StreamConverter toUtf8(Direction::Cp932ToUtf8);
  const std::string gammaD = std::string("\x83\xC1") + "d (kN/m3) = ";  // γ, then d
  EXPECT_EQ("γd (kN/m3) = ", toUtf8.convert(gammaD));
  EXPECT_EQ("", toUtf8.convert("\x87"));
  EXPECT_EQ("①", toUtf8.convert("\x40"));
  // Nothing is held any more once the pair is complete, so finish() has no replacement character
  // to add.
  EXPECT_EQ("", toUtf8.finish());

  StreamConverter toCp932(Direction::Utf8ToCp932);
  // The circled one is E2 91 A0 in UTF-8, so two calls in a row must return nothing before the
  // third completes it.
  EXPECT_EQ("", toCp932.convert("\xE2"));
  EXPECT_EQ("", toCp932.convert("\x91"));
  EXPECT_EQ("\x87\x40\n", toCp932.convert("\xA0\n"));
  EXPECT_EQ("", toCp932.finish());
}

// 5000 characters are 10000 bytes in CP932 and 15000 in UTF-8. The result of one convert call must
// hold them all, without waiting for finish().
TEST(StreamConverter, PieceLargerThanTheWorkingBuffer) {
  std::string cp932, utf8;
  for (int i = 0; i < 5000; ++i) {
    cp932 += "\x87\x94";
    utf8 += "∑";
  }
  StreamConverter toUtf8(Direction::Cp932ToUtf8);
  EXPECT_EQ(utf8, toUtf8.convert(cp932));
  StreamConverter toCp932(Direction::Utf8ToCp932);
  EXPECT_EQ(cp932, toCp932.convert(utf8));
}

}  // namespace
}  // namespace gw::bridge
