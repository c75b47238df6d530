#include "study/study_grid.h"

#include <gtest/gtest.h>

#include <array>

#include <string>
#include <string_view>
#include <vector>

#include "model/design_values.h"
#include "textio/list_input.h"

namespace gw {
namespace {

// The float the dialogue reads for a decimal.
float typedValue(std::string_view decimal) { return parseListReal(decimal).value; }

std::vector<float> valuesOf(std::string_view vary) {
  const VaryParse p = parseVary(vary);
  EXPECT_TRUE(p.ok()) << p.error;
  const VaryRange ranges[] = {p.range};
  const GridPlan plan = planGrid(ranges, 10'000'000);
  EXPECT_TRUE(plan.ok()) << plan.error;
  return plan.ok() ? plan.grid.axes()[0].values : std::vector<float>{};
}

struct GridCase {
  std::string_view vary;
  std::vector<std::string_view> want;  // as the dialogue reads them
};

const GridCase kGridCases[] = {
    {"B1=0:1:0.1", {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
    {"B1=0.2:0.4:0.05", {"0.2", "0.25", "0.3", "0.35", "0.4"}},
    {"B1=0:1:0.3", {"0", "0.3", "0.6", "0.9"}},  // TO not on the grid
    {"B3=1:1:0.1", {"1"}},
    {"q=-10:10:5", {"-10", "-5", "0", "5", "10"}},
    {"KH=1e-1:2E-1:5d-2", {"0.1", "0.15", "0.2"}},
    {"B2=.5:1.:.25", {"0.5", "0.75", "1"}},
    {"phi=+25:35:2.5", {"25", "27.5", "30", "32.5", "35"}},
    {"H=5.97:5.99:0.01", {"5.97", "5.98", "5.99"}},
    {"Qa=1e2:3e2:1e2", {"100", "200", "300"}},
    // Trailing zeros are no digits, and zero has none: both grids step in one place.
    {"B1=0.10000000000000000000000000000000000000:0.3:0.1", {"0.1", "0.2", "0.3"}},
    {"Qa=0:2e37:1e37", {"0", "1e37", "2e37"}},
};

TEST(StudyGrid, ValuesAreTheDecimalsAsTheDialogueReadsThem) {
  for (const GridCase& c : kGridCases) {
    const std::vector<float> got = valuesOf(c.vary);
    ASSERT_EQ(c.want.size(), got.size()) << c.vary;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(typedValue(c.want[i]), got[i]) << c.vary << " value " << i;
  }
  // Adding the step as a float drifts: ten times 0.1f is not 1.
  float sum = 0;
  for (int i = 0; i < 10; ++i) sum += 0.1f;
  EXPECT_NE(sum, valuesOf("B1=0:1:0.1").back());
  EXPECT_EQ(200u, valuesOf("H=2:5.98:0.02").size());
  EXPECT_EQ(5.98f, valuesOf("H=2:5.98:0.02").back());
}

TEST(StudyGrid, BadVaryGetsOneLine) {
  const std::string names = "; the names are " + std::string(kTypedValueNames);
  struct Case {
    std::string vary, error;
  };
  const Case cases[] = {
      {"B1", "not NAME=FROM:TO:STEP"},
      {"B1=0:1", "not NAME=FROM:TO:STEP"},
      {"B1=0:1:0.1:2", "not NAME=FROM:TO:STEP"},
      {"Hx=0:1:0.1", "unknown name Hx" + names},
      {"=0:1:0.1", "unknown name (none)" + names},
      {"b1=0:1:0.1", "unknown name b1" + names},
      {"B=1:2:0.1", "B is derived from the other values and cannot be varied" + names},
      {"Ho_H=0:1:0.1", "Ho_H is derived from the other values and cannot be varied" + names},
      {"B1=a:1:0.1", "FROM (a) is not a number"},
      {"B1=0::0.1", "TO () is not a number"},
      {"B1=0:1:0.1x", "STEP (0.1x) is not a number"},
      {"B1=0:1:1e", "STEP (1e) is not a number"},
      {"B1=0:1:.", "STEP (.) is not a number"},
      {"B1=0:1:0", "the step must be greater than 0"},
      {"B1=0:1:-0.1", "the step must be greater than 0"},
      {"B1=2:1:0.1", "FROM is greater than TO"},
      {"B1=0:1e39:1e38", "TO (1e39) is beyond the range of a float"},
      {"B1=0:1:0.1000000000000000000000000000000000001",
       "STEP (0.1000000000000000000000000000000000001) has more than 36 significant digits"},
      // Not 0, yet read as 0; an exponent of any length is read exactly.
      {"B1=0:1:1e-50", "STEP (1e-50) is below the range of a float"},
      {"B1=1e-100001:1e-100000:1e-100001", "FROM (1e-100001) is below the range of a float"},
      // Not a grid of 1 and 2 values: exactly, more places than the arithmetic holds.
      {"B1=1:1:1e-40", "FROM, TO and STEP span more than 36 digits: the grid cannot be stepped exactly"},
      {"B1=1e-40:2:1", "FROM, TO and STEP span more than 36 digits: the grid cannot be stepped exactly"},
      {"B1=1.000000000000000000000000000000001:1:1e-40", "FROM is greater than TO"},
  };
  for (const Case& c : cases) {
    const VaryParse p = parseVary(c.vary);
    EXPECT_EQ("--vary " + c.vary + ": " + c.error, p.error);
  }
}

std::vector<VaryRange> rangesOf(std::initializer_list<std::string_view> varies) {
  std::vector<VaryRange> ranges;
  for (std::string_view v : varies) ranges.push_back(parseVary(v).range);
  return ranges;
}

TEST(StudyGrid, RefusedBeforeAnyValueIsFormed) {
  EXPECT_EQ("--vary B1=0:2:1: B1 is varied twice",
            planGrid(rangesOf({"B1=0:1:0.5", "B3=0:1:1", "B1=0:2:1"}), 100).error);
  EXPECT_EQ("the study has 1002001 designs, more than 1000000 (see --max-designs)",
            planGrid(rangesOf({"B1=0:1:0.001", "B2=0:1:0.001"}), 1'000'000).error);
  EXPECT_TRUE(planGrid(rangesOf({"B1=0:1:0.001", "B2=0:1:0.001"}), 1'002'001).ok());
  // Beyond 64 bits.
  EXPECT_EQ("the study has about 1e+30 designs, more than 10000000 (see --max-designs)",
            planGrid(rangesOf({"B1=0:1e30:1"}), 10'000'000).error);
  EXPECT_EQ("the study has about 1e+24 designs, more than 10000000 (see --max-designs)",
            planGrid(rangesOf({"B1=0:1e12:1", "B2=0:1e12:1"}), 10'000'000).error);
}

TEST(StudyGrid, LastAxisVariesFastest) {
  const GridPlan plan = planGrid(rangesOf({"H=3:4:1", "B1=0:0.2:0.1", "B3=0:1:1"}), 100);
  ASSERT_TRUE(plan.ok()) << plan.error;
  const StudyGrid& g = plan.grid;
  ASSERT_EQ(12u, g.size());
  std::vector<std::size_t> p = g.position(0);
  for (std::uint64_t i = 0; i < g.size(); ++i) {
    EXPECT_EQ(g.position(i), p) << i;
    DesignConditions dc;
    g.apply(p, dc);
    EXPECT_EQ(i / 6 == 0 ? 3.0f : 4.0f, dc.H) << i;
    EXPECT_EQ(typedValue(std::array{"0", "0.1", "0.2"}[i / 2 % 3]), dc.B1) << i;
    EXPECT_EQ(static_cast<float>(i % 2), dc.B3) << i;
    EXPECT_EQ(i + 1 < g.size(), g.advance(p)) << i;
  }
}

}  // namespace
}  // namespace gw
