#include "textio/report_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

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

std::string listed(std::initializer_list<ReportValue> values) {
  StringSink sink;
  ReportChannel ch(ChannelKind::ReportFile, sink);
  ch.writeList(values);
  return sink.bytes();
}

TEST(ReportChannel, LineEndItems) {
  EXPECT_EQ("\r\n\r\n", written(layout("(/)"), {}));
  std::string twenty(20, 'x');
  EXPECT_EQ(twenty + "\r\n\r\n", written(layout("(A, /)"), {std::string_view(twenty)}));
  EXPECT_EQ("prompt = ", written(layout("(A, $)"), {"prompt = "}));
}

TEST(ReportChannel, OpenLineIsCompletedByTheNextOperation) {
  StringSink sink;
  ReportChannel ch(ChannelKind::Console, sink);
  ch.write(layout("(A, $)"), {"B (m) = "});
  ch.writeList({3.5f});
  ch.write(layout("(A, $)"), {"next = "});
  EXPECT_EQ("B (m) =  3.5\r\nnext = ", sink.bytes());
}

TEST(ReportChannel, FieldsStartAtTheirColumns) {
  std::string line = written(layout("(5X, A10, 2F10.5, 20X, 2F10.5)"), {"abc", 1.0f, 2.0f, 3.0f, 4.0f});
  EXPECT_EQ("            abc   1.00000   2.00000                       3.00000   4.00000\r\n", line);
  EXPECT_EQ(75u + 2, line.size());
  EXPECT_EQ("   1.00000", line.substr(15, 10));
  EXPECT_EQ("   3.00000", line.substr(55, 10));
}

TEST(ReportChannel, IntegerFieldFollowsTheTextWhereverItEnds) {
  EXPECT_EQ("               ab 60cd\r\n", written(layout("(15X, A, I3, A)"), {"ab", std::int32_t{60}, "cd"}));
  EXPECT_EQ("               abcd 60x\r\n",
            written(layout("(15X, A, I3, A)"), {"abcd", std::int32_t{60}, "x"}));
}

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
  EXPECT_EQ("\r\n", written(layout("(5X, A)"), {}));
}

TEST(ReportChannel, UnusedDataItemsEndTheLine) {
  // Thirteen texts for 1 + 15 text items: the last three fields stay unused.
  std::string line = written(layout("(6X, A, 15A10)"),
                             {"k", "l1", "l2", "l3", "lh", "ta1", "ta2", "wd", "wq", "w", "pa1", "pa2", "pa"});
  EXPECT_EQ(127u + 2, line.size());
  EXPECT_EQ("      k        l1", line.substr(0, 17));
  EXPECT_EQ("        pa\r\n", line.substr(117));
}

TEST(ReportChannel, LeftoverValuesReuseTheLayout) {
  EXPECT_EQ("  1.0\r\n  2.0\r\n", written(layout("(F5.1)"), {1.0f, 2.0f}));
  EXPECT_EQ("a\r\n\r\nb\r\n\r\n", written(layout("(A, /)"), {"a", "b"}));
  // A layout without data items cannot take values and does not loop on them.
  EXPECT_EQ("\r\n\r\n", written(layout("(/)"), {"dropped"}));
}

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
