// Ranges whose bounds are shares of the wall's height ("B1=0.1H:0.8H:0.05"):
// at each height the multiples of the step between the bounds times H,
// exact in decimal, and one line for each fault.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "study/study_grid.h"
#include "textio/list_input.h"

namespace gw {
namespace {

// The float the dialogue reads for a decimal.
float typed(std::string_view decimal) { return parseListReal(decimal).value; }

// A range relative to H holds the multiples of its step between its bounds
// times the height, each the float of that decimal; an absolute bound
// stays as written.
TEST(StudyGrid, RelativeBoundsAreSharesOfTheHeight) {
  struct Case {
    std::string_view vary, H;
    std::vector<std::string_view> want;
  };
  const Case cases[] = {
      {"B1=0.1H:0.3H:0.05", "2", {"0.2", "0.25", "0.3", "0.35", "0.4", "0.45", "0.5", "0.55", "0.6"}},
      {"B1=0.1H:0.3H:0.05", "2.5", {"0.25", "0.3", "0.35", "0.4", "0.45", "0.5", "0.55", "0.6", "0.65", "0.7", "0.75"}},
      // 0.15 x 2.5 = 0.375 and 0.25 x 2.5 = 0.625 lie between steps: the
      // grid keeps to the step's multiples inside them.
      {"B1=0.15H:0.25H:0.1", "2.5", {"0.4", "0.5", "0.6"}},
      {"B2=0.3:0.2H:0.1", "2.5", {"0.3", "0.4", "0.5"}},
      {"B3=0:H:1.5", "4.5", {"0", "1.5", "3", "4.5"}},
      {"q=-0.5H:1:1", "3", {"-1", "0", "1"}},
      {"B1=0.1H:0.11H:0.01", "1.25", {"0.13"}},
  };
  for (const Case& c : cases) {
    const VaryParse parsed = parseVary(c.vary, HeightShares::Allowed);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.range.relative()) << c.vary;
    const VaryParse placed = rangeAtHeight(parsed.range, decimalOfFloat(typed(c.H)));
    ASSERT_TRUE(placed.ok()) << c.vary << " at " << c.H << ": " << placed.error;
    const VaryRange ranges[] = {placed.range};
    const GridPlan plan = planGrid(ranges, 1000);
    ASSERT_TRUE(plan.ok()) << plan.error;
    const std::vector<float>& got = plan.grid.axes()[0].values;
    ASSERT_EQ(c.want.size(), got.size()) << c.vary << " at " << c.H;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(typed(c.want[i]), got[i]) << c.vary << " at " << c.H << " value " << i;
  }
  // Unplaced, a relative range has no values.
  EXPECT_EQ("--vary B1=0.1H:1:0.1: its bounds are shares of H, and the height is not known",
            planGrid(std::vector{parseVary("B1=0.1H:1:0.1", HeightShares::Allowed).range}, 100).error);
}

TEST(StudyGrid, BadRelativeRangeGetsOneLine) {
  struct Case {
    std::string vary, H, error;  // H empty: refused as it is read
  };
  const Case cases[] = {
      {"B1=0.1H:0.8H:0.05H", "", "STEP (0.05H) is in the value's unit, not a share of H: write it without H"},
      {"H=0.5H:2H:0.5", "", "H cannot be given as a share of itself"},
      {"B1=0.8H:0.1H:0.05", "", "FROM is greater than TO"},
      {"B1=xH:0.8H:0.05", "", "FROM (xH) is not a number"},
      {"B1=0.1h:0.8H:0.05", "", "FROM (0.1h) is not a number"},
      {"B1=0.1H:0.8H:0", "", "the step must be greater than 0"},
      {"B1=0.1H:0.12H:0.5", "1", "no multiple of STEP (0.5) lies between 0.1 and 0.12 (at H = 1)"},
      {"B2=0.5:0.2H:0.1", "2", "no multiple of STEP (0.1) lies between 0.5 and 0.4 (at H = 2)"},
      {"B1=0.1H:1:1e-36", "1.5",
       "FROM, TO and STEP span more than 36 digits: the grid cannot be stepped exactly (at H = 1.5)"},
  };
  for (const Case& c : cases) {
    const VaryParse p = parseVary(c.vary, HeightShares::Allowed);
    if (c.H.empty()) {
      EXPECT_EQ("--vary " + c.vary + ": " + c.error, p.error);
      continue;
    }
    ASSERT_TRUE(p.ok()) << c.vary << ": " << p.error;
    EXPECT_EQ("--vary " + c.vary + ": " + c.error, rangeAtHeight(p.range, decimalOfFloat(typed(c.H))).error);
  }
}

// Where shares of H are not asked for (the studio's requests), "0.1H" is
// no number, as it always was.
TEST(StudyGrid, SharesOfTheHeightOnlyWhereAllowed) {
  EXPECT_EQ("--vary B1=0.1H:0.8H:0.05: FROM (0.1H) is not a number", parseVary("B1=0.1H:0.8H:0.05").error);
  EXPECT_TRUE(parseVary("B1=0.1H:0.8H:0.05", HeightShares::Allowed).ok());
}

TEST(StudyGrid, DecimalsOfTheGridAsText) {
  EXPECT_EQ("2.5", decimalText({25, -1}));
  EXPECT_EQ("0.05", decimalText({5, -2}));
  EXPECT_EQ("-1", decimalText({-10, -1}));
  EXPECT_EQ("1200", decimalText({12, 2}));
  EXPECT_EQ("0", decimalText({0, -3}));
  EXPECT_EQ("2.5", decimalText(decimalOfFloat(2.5f)));
  EXPECT_EQ("0.1", decimalText(decimalOfFloat(typed("0.1"))));
}

}  // namespace
}  // namespace gw
