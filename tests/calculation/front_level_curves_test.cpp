// The checks against the front level: the curves are the calculation at
// each scanned level, and their worst is the envelope's row.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "calculation/front_level_curves.h"
#include "design_file/design_file.h"
#include "drawing/front_level_chart.h"
#include "drawing/svg_writer.h"
#include "practice/front_levels.h"
#include "support/program_run.h"
#include "support/source_files.h"

namespace gw {
namespace {

using gw::testing::kFoundationGround;

using gw::testing::sourcePath;

// Calculates the flat backfill example with the given overrides and the foundation ground values
// added behind them. A read error is recorded with EXPECT, because ASSERT cannot be used in a
// function that returns a value.
Calculation flatUnderProfile(std::vector<std::string> overrides, Criteria criteria) {
  overrides.insert(overrides.end(), kFoundationGround.begin(), kFoundationGround.end());
  const DesignInput design = readDesignFile(sourcePath("examples/flat_backfill.txt"), overrides);
  EXPECT_TRUE(design.ok()) << design.error;
  return calculate(design.conditions, {false, criteria, design.practice});
}

TEST(FrontLevelCurves, TheirWorstIsTheEnvelopesRowAtItsLevel) {
  for (Criteria criteria : {Criteria::Road, Criteria::Residential}) {
    const Calculation calc = flatUnderProfile({"Hw=1.5"}, criteria);
    const std::vector<FrontLevelCurves> all = frontLevelCurves(calc);
    std::vector<float> levels;
    // Scans the levels apart from the curves, so that a level left out or out of order shows up as
    // a difference.
    forEachFrontLevel(calc.conditions, 0.6f, 0.0f, [&](float hf) { levels.push_back(hf); });
    // Without the checks for emptiness the loops would pass with nothing compared.
    ASSERT_FALSE(all.empty());
    for (const FrontLevelCurves& set : all) {
      EXPECT_EQ(levels, set.levels);
      ASSERT_FALSE(set.curves.empty());
      for (const LevelCurve& curve : set.curves) {
        const std::string what = std::string(conditionKey(set.condition)) + " " + std::string(checkKey(curve.kind));
        ASSERT_EQ(levels.size(), curve.ratio.size()) << what;
        // A NaN ratio equals nothing, itself included, so such a curve has no worst value to look
        // up.
        if (std::isnan(curve.decidedRatio)) continue;
        float most = -1;
        // r > most is false for NaN, so NaN levels are passed over.
        for (float r : curve.ratio)
          if (r > most) most = r;
        // Compared by bits: the decided ratio must be the very float of the curve, not one close
        // to it.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(curve.decidedRatio), std::bit_cast<std::uint32_t>(most)) << what;
        std::size_t at = 0;
        while (at < levels.size() && levels[at] != curve.decidedLevel) ++at;
        ASSERT_LT(at, levels.size()) << what;
        EXPECT_EQ(curve.decidedRatio, curve.ratio[at]) << what;
      }
    }
  }
}

TEST(FrontLevelCurves, NoneWithoutWaterOrProfile) {
  // Each line takes away one thing the curves above had: first the water, then criteria other than
  // Classic.
  EXPECT_TRUE(frontLevelCurves(flatUnderProfile({"Hw=0"}, Criteria::Road)).empty());
  EXPECT_TRUE(frontLevelCurves(flatUnderProfile({"Hw=1.5"}, Criteria::Classic)).empty());
}

// The chart: a curve and a mark of its own style for each check, the limit
// line at a ratio of 1, and the legend naming each check's deciding level.
TEST(FrontLevelCurves, ChartShowsEveryCheckAndItsDecidingLevel) {
  const Calculation calc = flatUnderProfile({"Hw=1.5"}, Criteria::Road);
  // Taken by value, because the vector that front() refers into is gone at the end of this line.
  const FrontLevelCurves set = frontLevelCurves(calc).front();
  const drawing::Drawing d = drawing::frontLevelChart(set);
  const std::string svg = drawing::svgElement(d);
  for (std::size_t i = 0; i < set.curves.size() && i < 6; ++i) {
    // Classes count from 1, and the closing quote keeps series1 from matching a longer number such
    // as series10.
    const std::string cls = "class=\"series" + std::to_string(i + 1) + "\"";
    EXPECT_NE(std::string::npos, svg.find(cls)) << i;
    EXPECT_NE(std::string::npos, svg.find(std::string(checkWords(set.curves[i].kind).japanese))) << i;
  }
  EXPECT_NE(std::string::npos, svg.find("class=\"limit\""));
  EXPECT_NE(std::string::npos, svg.find("決定 hf = "));
}

}  // namespace
}  // namespace gw
