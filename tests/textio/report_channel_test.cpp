/*
 * Sends values through ReportChannel into a StringSink and compares the bytes that arrive, line
 * ends included. A layout string becomes a LineLayout, which write fills with values from left to
 * right; writeList does without a layout and spaces the values itself. A channel remembers a line
 * left open by $, so the expectations use a fresh channel each, apart from the test about that
 * open line.
 */
#include "textio/report_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "textio/cp932.h"

namespace gw {
namespace {

// The bytes one operation writes on a fresh channel.
std::string written(const LineLayout& l, std::initializer_list<ReportValue> values) {
  StringSink sink;
  ReportChannel ch(ChannelKind::Console, sink);
  ch.write(l, values);
  return sink.bytes();
}

// Uses a ReportFile channel, where headings get no leading blank; list lines are still expected to
// begin with one.
std::string listed(std::initializer_list<ReportValue> values) {
  StringSink sink;
  ReportChannel ch(ChannelKind::ReportFile, sink);
  ch.writeList(values);
  return sink.bytes();
}

// Every layout of the program with typical values, byte for byte.
TEST(ReportChannel, TheWholeVocabulary) {
  using I = std::int32_t;
  // Named blanks stand for the X skips, so that blanks inside the literals are padding of the
  // fields themselves.
  const std::string b5(5, ' '), b10(10, ' '), b15(15, ' ');
  struct Case {
    LineLayout layout;
    // A vector owns its values; an initializer_list member would only point to an array owned
    // elsewhere.
    std::vector<ReportValue> values;
    std::string want;
  };
  const Case kCases[] = {
      {layout("(/)"), {}, "\r\n\r\n"},
      {layout("(A)"), {"abc"}, "abc\r\n"},
      {layout("(A, $)"), {"abc = "}, "abc = "},
      {layout("(A, /)"), {"abc"}, "abc\r\n\r\n"},
      {layout("(5X, A)"), {"abc"}, b5 + "abc\r\n"},
      {layout("(3X, A, 1X, 7F12.5)"),
       {"#", 1.5f, 24.0f, 36.0f, 1.0f, 0.6666667f, 36.0f, 24.0f},
       "   # "
       "     1.50000    24.00000    36.00000     1.00000     0.66667    36.00000    24.00000\r\n"},
      {layout("(5X, A, F12.5)"), {"W = ", 78.0f}, b5 + "W =     78.00000\r\n"},
      {layout("(5X, A, F12.5, A)"), {"U = ", 26.950001f, " (kN)"}, b5 + "U =     26.95000 (kN)\r\n"},
      {layout("(5x, A, F12.5, A)"), {"U = ", 26.950001f, " (kN)"}, b5 + "U =     26.95000 (kN)\r\n"},
      {layout("(5X, A, F10.2, A)"), {"FS = ", 2.8942485f, " ok"}, b5 + "FS =       2.89 ok\r\n"},
      {layout("(6X, A, 15A10)"), {"k", "l1", "pa"}, "      k        l1        pa\r\n"},
      {layout("(5X, I3, 15F10.4)"), {I{60}, 3.8868f, -0.342f}, b5 + " 60    3.8868   -0.3420\r\n"},
      {layout("(15X, A, I3, A)"), {"w = ", I{9}, " deg"}, b15 + "w =   9 deg\r\n"},
      {layout("(15X, A, F10.4, A)"), {"Pa = ", 106.9136f, " (kN/m)"}, b15 + "Pa =   106.9136 (kN/m)\r\n"},
      {layout("(5X, A10, F10.5, 10X, F10.5, 10X, F10.5)"),
       {"W", 240.0f, 1.5f, 360.0f},
       b5 + "         W 240.00000" + b10 + "   1.50000" + b10 + " 360.00000\r\n"},
      {layout("(5X, A10, 6F10.5)"),
       {"E", 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f},
       b5 + "         E   1.00000   2.00000   3.00000   4.00000   5.00000   6.00000\r\n"},
      {layout("(5X, A10, 10X, F10.5, 10X, F10.5, 10X, F10.5)"),
       {"Pw", 0.5f, 0.33333f, 0.16667f},
       b5 + "        Pw" + b10 + "   0.50000" + b10 + "   0.33333" + b10 + "   0.16667\r\n"},
      {layout("(5X, A10, 2F10.5, 20X, 2F10.5)"),
       {"S", 1.0f, 2.0f, 3.0f, 4.0f},
       b5 + "         S   1.00000   2.00000" + b10 + b10 + "   3.00000   4.00000\r\n"},
      {layout("(5X, A, F10.5, A10)"), {"V = ", 266.15952f, "(kN)"}, b5 + "V =  266.15952      (kN)\r\n"},
      {layout("(5X, A, F10.5)"), {"mu = ", 0.6f}, b5 + "mu =    0.60000\r\n"},
      {layout("(5X, F10.3, A, F10.3, A)"), {0.329f, " < ", 0.5f, " ok"}, b5 + "     0.329 <      0.500 ok\r\n"},
      {layout("(5X, F10.3, A)"), {1.739f, " ok"}, b5 + "     1.739 ok\r\n"},
      {layout("(5X, A, F7.3)"), {"g = ", 18.0f}, b5 + "g =  18.000\r\n"},
      {layout("(5X, A, F6.3)"), {"H = ", 6.0f}, b5 + "H =  6.000\r\n"},
  };
  for (const Case& c : kCases) {
    StringSink sink;
    ReportChannel ch(ChannelKind::ReportFile, sink);
    // Passes a span, where the other tests hand write a braced list.
    ch.write(c.layout, std::span<const ReportValue>(c.values));
    EXPECT_EQ(c.want, sink.bytes()) << c.want;
  }
}

TEST(ReportChannel, HeadingsDependOnTheChannel) {
  StringSink console, file;
  ReportChannel(ChannelKind::Console, console).writeHeading("title");
  ReportChannel(ChannelKind::ReportFile, file).writeHeading("title");
  EXPECT_EQ(" title\r\n", console.bytes());
  EXPECT_EQ("title\r\n", file.bytes());
}

// A slash ends the line and the end of the operation ends another, so "(/)" alone gives two line
// ends. A dollar sign drops the one at the end of the operation.
TEST(ReportChannel, LineEndItems) {
  EXPECT_EQ("\r\n\r\n", written(layout("(/)"), {}));
  std::string twenty(20, 'x');
  EXPECT_EQ(twenty + "\r\n\r\n", written(layout("(A, /)"), {std::string_view(twenty)}));
  EXPECT_EQ("prompt = ", written(layout("(A, $)"), {"prompt = "}));
}

// Two blanks stand before 3.5: one closes the prompt text, the other opens each list line.
// writeList also ends the line, so the next prompt starts on a new one.
TEST(ReportChannel, OpenLineIsCompletedByTheNextOperation) {
  StringSink sink;
  ReportChannel ch(ChannelKind::Console, sink);
  ch.write(layout("(A, $)"), {"B (m) = "});
  ch.writeList({3.5f});
  ch.write(layout("(A, $)"), {"next = "});
  EXPECT_EQ("B (m) =  3.5\r\nnext = ", sink.bytes());
}

// The widths add up to 5 + 10 + 20 + 20 + 20 = 75 columns, plus two bytes of line end. The first
// number starts at offset 5 + 10 = 15, the third at 15 + 20 + 20 = 55.
TEST(ReportChannel, FieldsStartAtTheirColumns) {
  std::string line = written(layout("(5X, A10, 2F10.5, 20X, 2F10.5)"), {"abc", 1.0f, 2.0f, 3.0f, 4.0f});
  EXPECT_EQ("            abc   1.00000   2.00000                       3.00000   4.00000\r\n", line);
  EXPECT_EQ(75u + 2, line.size());
  EXPECT_EQ("   1.00000", line.substr(15, 10));
  EXPECT_EQ("   3.00000", line.substr(55, 10));
}

// The text has no fixed width, so the I3 field starts at offset 17 after "ab" and at 19 after
// "abcd".
TEST(ReportChannel, IntegerFieldFollowsTheTextWhereverItEnds) {
  EXPECT_EQ("               ab 60cd\r\n", written(layout("(15X, A, I3, A)"), {"ab", std::int32_t{60}, "cd"}));
  EXPECT_EQ("               abcd 60x\r\n", written(layout("(15X, A, I3, A)"), {"abcd", std::int32_t{60}, "x"}));
}

// Padding counts bytes: the two characters take four bytes in CP932, which leaves six blanks in
// A10. Their six UTF-8 bytes would leave four.
TEST(ReportChannel, TextFieldsRightAlignCp932Bytes) {
  constexpr auto kEarth = cp932("土圧");
  static_assert(kEarth.size() == 4);
  EXPECT_EQ("     " + std::string(6, ' ') + std::string(kEarth.view()) + "\r\n",
            written(layout("(5X, A10)"), {kEarth.view()}));
}

TEST(ReportChannel, SkippedColumnsAreOnlyFilledWhenSomethingFollows) {
  // The water pressure row: no value after the last 10X, so no trailing blanks.
  EXPECT_EQ("     " + std::string(6, ' ') + "abcd" + std::string(10, ' ') + "   1.00000\r\n",
            written(layout("(5X, A10, 10X, F10.5, 10X, F10.5, 10X, F10.5)"), {"abcd", 1.0f}));
  // With no value for the A, even the leading 5X leaves no blanks.
  EXPECT_EQ("\r\n", written(layout("(5X, A)"), {}));
}

TEST(ReportChannel, UnusedDataItemsEndTheLine) {
  // Thirteen texts for 1 + 15 text items: the last three fields stay unused.
  std::string line = written(layout("(6X, A, 15A10)"),
                             {"k", "l1", "l2", "l3", "lh", "ta1", "ta2", "wd", "wq", "w", "pa1", "pa2", "pa"});
  // 6 skipped columns, 1 for "k" and twelve fields of 10 make 127, plus the line end. The last
  // field used therefore starts at offset 117.
  EXPECT_EQ(127u + 2, line.size());
  EXPECT_EQ("      k        l1", line.substr(0, 17));
  EXPECT_EQ("        pa\r\n", line.substr(117));
}

// When values remain after the last item, the line ends and the layout starts again from its
// beginning. With "(A, /)" the slash acts in each round, so an empty line follows both a and b.
TEST(ReportChannel, LeftoverValuesReuseTheLayout) {
  EXPECT_EQ("  1.0\r\n  2.0\r\n", written(layout("(F5.1)"), {1.0f, 2.0f}));
  EXPECT_EQ("a\r\n\r\nb\r\n\r\n", written(layout("(A, /)"), {"a", "b"}));
  // A layout without data items cannot take values and does not loop on them.
  EXPECT_EQ("\r\n\r\n", written(layout("(/)"), {"dropped"}));
}

// Neighbouring texts join without a gap, while a number is set off by one blank from whatever
// stands before or after it. Whole floats keep their point but no zeros, so 1.0f prints as "1."
// and the integer 7 as "7".
TEST(ReportChannel, ListFormSpacing) {
  EXPECT_EQ(" text\r\n", listed({"text"}));
  EXPECT_EQ(" ab 3.5 cd\r\n", listed({"a", "b", 3.5f, "c", "d"}));
  EXPECT_EQ(" 1. -2.5\r\n", listed({1.0f, -2.5f}));
  EXPECT_EQ(" +Inf NaN\r\n", listed({std::numeric_limits<float>::infinity(), std::nanf("")}));
  EXPECT_EQ(" 7 -3\r\n", listed({std::int32_t{7}, std::int32_t{-3}}));
}

TEST(ReportChannel, ListLineIsNeverSplit) {
  std::string longText(500, 'x');
  EXPECT_EQ(" " + longText + "\r\n", listed({std::string_view(longText)}));
}

}  // namespace
}  // namespace gw
