/*
 * Checks how layout strings become lists of items, and which strings are refused. parseLayout
 * returns an empty result for a bad string, while layout() is used here for constants built during
 * compilation.
 */
#include "textio/line_layout.h"

#include "support/layout_vocabulary.h"

#include <gtest/gtest.h>

#include <string_view>

namespace gw {
namespace {

using Kind = LayoutItem::Kind;

TEST(LineLayout, ParsesTheWholeVocabulary) {
  for (std::string_view s : gw::testing::kLayoutVocabulary) EXPECT_TRUE(parseLayout(s).has_value()) << s;
}

TEST(LineLayout, ItemsCarryKindRepeatWidthAndDecimals) {
  constexpr LineLayout l = layout("(3X, A, 1X, 7F12.5)");
  // A repeated item is stored once with its count, so 7F12.5 is one of four items. For X the
  // number before the letter is the width, and a plain A has width 0.
  ASSERT_EQ(4u, l.count);
  EXPECT_EQ(Kind::Skip, l.items[0].kind);
  EXPECT_EQ(3, l.items[0].width);
  EXPECT_EQ(Kind::Text, l.items[1].kind);
  EXPECT_EQ(0, l.items[1].width);
  EXPECT_EQ(Kind::Real, l.items[3].kind);
  EXPECT_EQ(7, l.items[3].repeat);
  EXPECT_EQ(12, l.items[3].width);
  EXPECT_EQ(5, l.items[3].decimals);

  constexpr LineLayout header = layout("(6X, A, 15A10)");
  EXPECT_EQ(15, header.items[2].repeat);
  EXPECT_EQ(10, header.items[2].width);
}

TEST(LineLayout, LowerCaseAndBlanksAreTheSameLayout) {
  auto upper = parseLayout("(5X, A, F12.5, A)");
  auto lower = parseLayout("( 5x,a ,f12.5,  A )");
  ASSERT_TRUE(upper && lower);
  // The counts must match before the loop, which indexes both lists by the first one's count.
  ASSERT_EQ(upper->count, lower->count);
  for (std::size_t i = 0; i < upper->count; ++i) {
    EXPECT_EQ(upper->items[i].kind, lower->items[i].kind);
    EXPECT_EQ(upper->items[i].width, lower->items[i].width);
  }
}

TEST(LineLayout, RejectsMalformedStrings) {
  // F3.3 is refused because three decimals and the point already need four columns.
  constexpr std::string_view kBad[] = {"",    "()",   "A",      "(A",  "(Q)",    "(F10)",  "(F10.)",
                                       "(X)", "(0X)", "(0A10)", "(I)", "(A,,A)", "(F3.3)", "(5X A)"};
  for (std::string_view s : kBad) EXPECT_FALSE(parseLayout(s).has_value()) << s;
}

}  // namespace
}  // namespace gw
