// A table of standard sections: each height's section is the least that
// passes (one step less of any varied width fails), a height where nothing
// passes shows the design of least governing ratio, and the profile's
// inputs that follow the height follow it.
#include "study/standard_sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design_file/design_file.h"
#include "model/derived_values.h"
#include "practice/practice_checks.h"
#include "study/standard_sections_table.h"
#include "support/program_run.h"

namespace gw {
namespace {

using gw::testing::sourcePath;

std::vector<VaryRange> relativeRangesOf(std::initializer_list<std::string_view> varies) {
  std::vector<VaryRange> ranges;
  for (std::string_view v : varies) {
    const VaryParse p = parseVary(v, HeightShares::Allowed);
    EXPECT_TRUE(p.ok()) << p.error;
    ranges.push_back(p.range);
  }
  return ranges;
}

struct HeightTable {
  StandardSectionsPlan plan;
  StandardSectionsResult result;
  CalculationOptions options;
};

HeightTable runTable(const DesignInput& design, std::string_view heights, const std::vector<VaryRange>& ranges,
                     Criteria criteria) {
  HeightTable t;
  t.plan = planStandardSections(heights, ranges, design.conditions, design.practice, criteria, 1'000'000);
  EXPECT_TRUE(t.plan.ok()) << t.plan.error;
  t.options.criteria = criteria;
  t.result = runStandardSections(t.plan, t.options, Objective::Area, 2);
  EXPECT_TRUE(t.result.error.empty()) << t.result.error;
  return t;
}

// The design of the height's grid with one value replaced, calculated alone.
Calculation calculateWith(const HeightStudy& h, const CalculationOptions& options, DesignConditions dc) {
  deriveValues(dc);
  CalculationOptions o = options;
  o.practice = h.practice;
  o.overallOnlyWhenRestPasses = true;  // the study's rule
  return calculate(dc, o);
}

// Under the road profile, three heights with widths relative to them: each
// section passes, and one step less of B1 or of B3 fails.
TEST(StandardSections, EachSectionPassesAndOneStepLessFails) {
  const DesignInput design = readDesignFile(sourcePath("examples/foundation_ground.txt"));
  ASSERT_TRUE(design.ok()) << design.error;
  const HeightTable t =
      runTable(design, "H=2:4:1", relativeRangesOf({"B1=0.1H:0.8H:0.1", "B3=0:0.3H:0.1"}), Criteria::Road);
  ASSERT_EQ(3u, t.result.sections.size());
  for (std::size_t i = 0; i < 3; ++i) {
    const StandardSection& s = t.result.sections[i];
    const HeightStudy& h = t.plan.heights[i];
    const DesignConditions& dc = s.calc.conditions;
    EXPECT_EQ(static_cast<float>(i + 2), dc.H);
    ASSERT_TRUE(s.passed) << "H = " << dc.H;
    EXPECT_TRUE(calculateWith(h, t.options, dc).decision.passed) << "H = " << dc.H;
    for (const GridAxis& axis : h.grid.axes()) {
      const auto at = std::find(axis.values.begin(), axis.values.end(), dc.*axis.field);
      ASSERT_NE(axis.values.end(), at) << axis.name;
      if (at == axis.values.begin()) continue;
      DesignConditions less = dc;
      less.*axis.field = *(at - 1);
      EXPECT_FALSE(calculateWith(h, t.options, less).decision.passed)
          << "H = " << dc.H << ", " << axis.name << " = " << *(at - 1) << " one step less than " << *at;
    }
  }
  // The grid of each height: B1 from 0.1 H to 0.8 H by 0.1 m, 0.2 to 1.6 at 2 m.
  EXPECT_EQ(15u, t.plan.heights[0].grid.axes()[0].values.size());
  EXPECT_EQ(29u, t.plan.heights[2].grid.axes()[0].values.size());
}

// A height too tall for the widths allowed: no design passes, the one of
// least governing ratio is shown, and the table says so.
TEST(StandardSections, HeightWithoutPassingDesignShowsTheClosest) {
  const DesignInput design = readDesignFile(sourcePath("examples/retaining_wall_3m.txt"));
  ASSERT_TRUE(design.ok()) << design.error;
  const std::vector<VaryRange> ranges = relativeRangesOf({"B1=0.3:1.2:0.3", "B3=0:0.6:0.3"});
  const HeightTable t = runTable(design, "H=2:8:6", ranges, Criteria::Classic);
  ASSERT_EQ(2u, t.result.sections.size());
  EXPECT_TRUE(t.result.sections[0].passed);
  const StandardSection& tall = t.result.sections[1];
  ASSERT_FALSE(tall.passed);
  EXPECT_EQ(0u, tall.passing);
  // No design of its grid has a smaller governing ratio; of equals the first.
  const HeightStudy& h = t.plan.heights[1];
  std::vector<std::size_t> position = h.grid.position(0);
  for (std::uint64_t i = 0; i < h.grid.size(); ++i, h.grid.advance(position)) {
    DesignConditions dc = h.base;
    h.grid.apply(position, dc);
    const float margin = calculateWith(h, t.options, dc).decision.ratio;
    EXPECT_TRUE(tall.outcome.margin < margin || (tall.outcome.margin == margin && tall.index <= i)) << "design " << i;
  }
  EXPECT_GT(tall.outcome.margin, 1.0f);

  const StandardSectionsTable table = standardSectionsTable(t.plan, t.result.sections, Criteria::Classic);
  const std::string csv = standardSectionsCsv(table);
  EXPECT_TRUE(csv.starts_with("H,B1,B2,B3,B,area,weight,passed,governing,margin,designs,passing,note\r\n")) << csv;
  EXPECT_NE(std::string::npos, csv.find(",false,")) << csv;
  EXPECT_TRUE(csv.ends_with(",12,0,no passing design: the closest shown\r\n")) << csv;
}

// Where every design leans beyond the second slip plane, none is
// evaluated in full: the table says so and why, and shows no "nan".
TEST(StandardSections, ClosestDesignNotEvaluatedIsSaidAsSuch) {
  const DesignInput design = readDesignFile(sourcePath("examples/foundation_ground.txt"));
  ASSERT_TRUE(design.ok()) << design.error;
  const HeightTable t =
      runTable(design, "H=3:3:1", relativeRangesOf({"B3=2:2.5:0.5", "B1=0:0.3:0.3", "Ho=0:0:1"}), Criteria::Road);
  ASSERT_EQ(1u, t.result.sections.size());
  ASSERT_FALSE(t.result.sections[0].passed);
  const StandardSectionsTable table = standardSectionsTable(t.plan, t.result.sections, Criteria::Road);
  const std::string csv = standardSectionsCsv(table);
  EXPECT_TRUE(
      csv.ends_with(",0,no passing design: the closest shown; it is not evaluated in full: the back face "
                    "leans beyond the second slip plane\r\n"))
      << csv;
  const std::string text = standardSectionsText(table, {}, 4);
  EXPECT_EQ(std::string::npos, text.find("nan")) << text;
}

// Under the residential profile D_f is the least embedment of each height,
// max(0.20 H, 0.45 m) on the ground of class 3, or the D_f given (0.6 m)
// where that is deeper; under the road profile it stays as given.
TEST(StandardSections, TheEmbedmentFollowsTheHeightWhereTheProfileTiesIt) {
  DesignInput design = readDesignFile(sourcePath("examples/foundation_ground.txt"));
  ASSERT_TRUE(design.ok()) << design.error;
  const auto plan = [&](Criteria c) {
    return planStandardSections("H=1:4:1.5", {}, design.conditions, design.practice, c, 100);
  };
  const StandardSectionsPlan residential = plan(Criteria::Residential), road = plan(Criteria::Road);
  design.practice.D_f.reset();
  const StandardSectionsPlan least = plan(Criteria::Residential);
  ASSERT_EQ(3u, residential.heights.size());
  const float atLeast[] = {0.45f, store(ext(0.2f) * ext(2.5f)), store(ext(0.2f) * ext(4.0f))};
  const float given = 0.6f;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(atLeast[i], least.heights[i].practice.D_f) << i;
    EXPECT_EQ(std::max(atLeast[i], given), residential.heights[i].practice.D_f) << i;
    EXPECT_EQ(given, road.heights[i].practice.D_f) << i;
  }
}

TEST(StandardSections, RefusedBeforeAnyWork) {
  const DesignInput design = readDesignFile(sourcePath("examples/retaining_wall_3m.txt"));
  struct Case {
    std::string heights;
    std::vector<std::string_view> vary;
    std::string error;
  };
  const Case cases[] = {
      {"H=1:6:0", {}, "--standard-sections H=1:6:0: the step must be greater than 0"},
      {"B1=1:6:1", {}, "--standard-sections B1=1:6:1: give the heights, H=FROM:TO:STEP"},
      {"H=1:6", {}, "--standard-sections H=1:6: not NAME=FROM:TO:STEP"},
      {"H=1:2:1", {"H=1:2:1"}, "--vary H=1:2:1: H is given by --standard-sections H=1:2:1"},
      {"H=1:3:1",
       {"B1=0.11H:0.15H:0.1"},
       "--vary B1=0.11H:0.15H:0.1: no multiple of STEP (0.1) lies between 0.11 and 0.15 (at H = 1)"},
      {"H=1:2:0.5",
       {"B1=0:1:0.01", "B3=0:1:0.01"},
       "the table has 30603 designs over its 3 heights, more than 20000 (see --max-designs)"},
  };
  for (const Case& c : cases) {
    std::vector<VaryRange> ranges;
    for (std::string_view v : c.vary) ranges.push_back(parseVary(v, HeightShares::Allowed).range);
    const StandardSectionsPlan p =
        planStandardSections(c.heights, ranges, design.conditions, design.practice, Criteria::Classic, 20000);
    EXPECT_EQ(c.error, p.error) << c.heights;
    EXPECT_TRUE(p.heights.empty());
  }
}

}  // namespace
}  // namespace gw
