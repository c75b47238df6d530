// The rows a criteria profile adds to the checks table: the water checked
// with and without, a missing foundation ground never a pass, no demand no
// failure, and where the method stops holding.
#include "practice/practice_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "design_file/design_file.h"
#include "practice/bearing_capacity.h"
#include "practice/slip_plane.h"
#include "support/example_calculation.h"
#include "support/source_files.h"

namespace gw {
namespace {

using gw::testing::kFoundationGround;

using testing::underProfile;

std::vector<const CheckRow*> rowsOf(const Calculation& calc, CheckCondition c, CheckKind k) {
  std::vector<const CheckRow*> rows;
  for (const CheckRow& row : calc.checkTable)
    if (row.criteria != Criteria::Classic && row.condition == c && row.kind == k) rows.push_back(&row);
  return rows;
}

std::vector<std::string> plus(std::vector<std::string> a, std::initializer_list<std::string> more) {
  a.insert(a.end(), more);
  return a;
}

// The 3 m wall stands in 0.5 m of water: each condition is checked with the
// water and without it, and the worse row of the two decides.
TEST(PracticeChecks, WaterIsCheckedWithAndWithoutAndTheWorseDecides) {
  const Calculation calc = underProfile("retaining_wall_3m.txt", Criteria::Road, kFoundationGround);
  ASSERT_EQ(4u, calc.practice.count);
  const float B = calc.conditions.B, hw = calc.conditions.Hw;
  for (const PracticeCondition& pc : calc.practice.all()) {
    const ToeMoments& m = pc.loads;
    EXPECT_EQ((pc.water != WaterCase::None) ? hw : 0.0f, m.hw);
    EXPECT_FLOAT_EQ((pc.water != WaterCase::None) ? 9.8f * hw * B : 0.0f, m.U);
    EXPECT_FLOAT_EQ((pc.water != WaterCase::None) ? 9.8f * hw * hw / 2 : 0.0f, m.Ps);
    // The hydrodynamic pressure only in the earthquake, away from the backfill.
    EXPECT_FLOAT_EQ((pc.water != WaterCase::None) ? m.KH * 9.8f * hw * hw * 7 / 12 : 0.0f, m.Pd);
  }
  for (CheckCondition c : {CheckCondition::Normal, CheckCondition::Seismic})
    for (CheckKind k :
         {CheckKind::Eccentricity, CheckKind::Sliding, CheckKind::GroundReaction, CheckKind::BearingCapacity}) {
      const std::vector<const CheckRow*> rows = rowsOf(calc, c, k);
      ASSERT_EQ(2u, rows.size()) << checkKey(k);
      EXPECT_EQ(WaterCase::Front, rows[0]->water);
      EXPECT_EQ(WaterCase::None, rows[1]->water);
      const CheckRow* worse = (rows[0]->passed == rows[1]->passed)
                                  ? (rows[0]->ratio >= rows[1]->ratio ? rows[0] : rows[1])
                                  : (rows[0]->passed ? rows[1] : rows[0]);
      EXPECT_EQ(worse, decidingRow(calc.checkTable, Criteria::Road, {c, k})) << checkKey(k);
    }
}

// Without the foundation ground the bearing capacity is not evaluated and
// the profile's result is incomplete: never a pass, whatever the margins.
TEST(PracticeChecks, MissingFoundationGroundIsNeverAPass) {
  for (Criteria criteria : {Criteria::Road, Criteria::Residential}) {
    const Calculation calc = underProfile("flat_backfill.txt", criteria);
    bool sawBearing = false;
    for (const CheckRow& row : calc.checkTable) {
      if (row.criteria == Criteria::Classic || row.kind != CheckKind::BearingCapacity) continue;
      sawBearing = true;
      EXPECT_FALSE(row.evaluated);
      EXPECT_FALSE(row.passed);
    }
    EXPECT_TRUE(sawBearing);
    EXPECT_NE(Outcome::Pass, calc.decision.outcome);
    EXPECT_FALSE(calc.decision.passed);
    // With it, the same wall passes the road profile (the worked example);
    // without it the road's outcome is incomplete, unless a check fails.
    if (criteria == Criteria::Road) {
      EXPECT_EQ(Outcome::Incomplete, calc.decision.outcome);
      const Calculation given = underProfile("flat_backfill.txt", criteria, kFoundationGround);
      EXPECT_EQ(Outcome::Pass, given.decision.outcome);
      EXPECT_TRUE(given.decision.passed);
      const Calculation slides = underProfile("flat_backfill.txt", criteria, {"mu=0.2"});
      EXPECT_EQ(Outcome::Fail, slides.decision.outcome);
      const CheckRow& g = slides.governing();
      EXPECT_TRUE(g.evaluated);
      EXPECT_EQ(RowVerdict::Fail, g.verdict);
    }
  }
}

// Deep water in front no longer outweighs the earth's push: the backfill
// stands wet to the same level behind the wall, its water on the back face
// cancels the front water's, and the submerged backfill still pushes. At
// every level sliding is asked something, and the worst level is named.
TEST(PracticeChecks, FrontWaterMeetsTheWetBackfill) {
  const Calculation calc = underProfile("flat_backfill.txt", Criteria::Road, plus(kFoundationGround, {"Hw=4.9"}));
  const std::vector<const CheckRow*> rows = rowsOf(calc, CheckCondition::Normal, CheckKind::Sliding);
  ASSERT_EQ(2u, rows.size());
  ASSERT_EQ(WaterCase::Front, rows[0]->water);
  const PracticeCondition& wet = calc.practice.conditions[0];
  EXPECT_GT(wet.loads.H, 0.0f);
  EXPECT_EQ(wet.loads.Ps, wet.loads.Pb) << "the same water on both faces";
  EXPECT_GT(rows[0]->ratio, 0.0f);
  EXPECT_GE(rows[0]->level, 0.0f);
  EXPECT_LE(rows[0]->level, 4.9f);
}

// The angle of a second slip plane from the vertical: Rankine's 45 - phi/2
// on level ground, smaller behind a slope and in an earthquake, and 0 where
// the slope with the seismic angle exceeds phi.
TEST(PracticeChecks, SecondSlipPlaneAngle) {
  struct Case {
    float phi, beta, KH, angle;
    bool activeState;
  };
  const Case cases[] = {
      {30, 0, 0, 30.0f, true},       // 45 - 15
      {40, 0, 0, 25.0f, true},       // 45 - 20
      {30, 0, 0.25f, 8.47f, true},   // the pseudo-static turn of 14.04 degrees
      {30, 30, 0, 0.0f, true},       // a slope at phi: Delta = 90, theta_2 = 45 - 15 - 30
      {30, 20, 0.25f, 0.0f, false},  // 20 + 14.04 > 30: no active state
  };
  for (const Case& c : cases) {
    const SlipPlane p = secondSlipPlane(c.phi, c.beta, c.KH);
    EXPECT_NEAR(c.angle, p.angle, 0.01f) << c.phi << " " << c.beta << " " << c.KH;
    EXPECT_EQ(c.activeState, p.activeState) << c.phi << " " << c.beta << " " << c.KH;
  }
  EXPECT_LT(secondSlipPlane(30, 10, 0).angle, secondSlipPlane(30, 0, 0).angle);
}

// The plane through the heel is taken with the surface it meets: behind an
// embankment whose slope starts beyond a level stretch, a plane that meets
// that stretch has the level ground's angle; one that meets the slope keeps
// the slope's.
TEST(PracticeChecks, SecondSlipPlaneMeetsTheSurfaceItReaches) {
  DesignConditions dc;
  dc.phi = 30;
  dc.H = 5;
  dc.B3 = 0.5f;
  dc.Ho = 1;
  dc.N = 2;
  const float beta = 26.565f;  // 1 : 2
  dc.L = 3;                    // the level stretch behind the crest: the plane meets it
  EXPECT_NEAR(30.0f, heelSlipPlane(dc, beta, 0).angle, 1e-4f);
  dc.L = 0;  // the slope starts at the crest of the wall: the plane meets it
  EXPECT_NEAR(secondSlipPlane(30, beta, 0).angle, heelSlipPlane(dc, beta, 0).angle, 1e-6f);
  // A back face leaning 20 degrees: the plane (11.6 degrees) rises from the
  // heel toward the wall and crosses the wall-top level 0.80 m behind the
  // crest, under the slope when the level stretch is shorter than that, on
  // the level stretch when it is longer; never 1.82 + 1.03 m into the backfill.
  dc.B3 = 1.82f;
  EXPECT_NEAR(secondSlipPlane(30, beta, 0).angle, heelSlipPlane(dc, beta, 0).angle, 1e-6f);
  dc.L = 0.5f;
  EXPECT_NEAR(secondSlipPlane(30, beta, 0).angle, heelSlipPlane(dc, beta, 0).angle, 1e-6f);
  dc.L = 1;
  EXPECT_NEAR(30.0f, heelSlipPlane(dc, beta, 0).angle, 1e-4f);
  dc.L = 0;
  dc.N = 0.5f;  // a short, steep bank (63 > phi: no active state): the vertical plane meets its crest
  dc.Ho = 0.2f;
  dc.B3 = 1.5f;
  EXPECT_NEAR(30.0f, heelSlipPlane(dc, 63.435f, 0).angle, 1e-4f);
}

// A back face that leans beyond the second slip plane: the conditions it
// concerns are not evaluated, and the design is incomplete, never a pass.
TEST(PracticeChecks, BeyondTheSecondSlipPlaneIsNotEvaluated) {
  const Calculation leaning = underProfile("foundation_ground.txt", Criteria::Road, {"B3=3.5"});  // 35 degrees
  // The slip circles ask nothing of the thrust: they are checked all the same.
  for (const CheckRow& row : leaning.checkTable)
    if (row.criteria == Criteria::Road) {
      EXPECT_EQ(row.kind == CheckKind::OverallStability, row.evaluated) << checkKey(row.kind);
    }
  for (const PracticeCondition& pc : leaning.practice.all()) EXPECT_TRUE(pc.beyondSlipPlane);
  // Nor does the embedment.
  const Calculation residential = underProfile("foundation_ground.txt", Criteria::Residential, {"B3=3.5"});
  for (const CheckRow& row : residential.checkTable)
    if (row.criteria == Criteria::Residential) {
      EXPECT_EQ(row.kind == CheckKind::Embedment || row.kind == CheckKind::OverallStability, row.evaluated)
          << checkKey(row.kind);
    }
  EXPECT_EQ(Outcome::Incomplete, leaning.decision.outcome);
  EXPECT_FALSE(leaning.decision.passed);
  // 26.6 degrees: within the normal condition's 30, beyond the earthquake's.
  const Calculation seismic = underProfile("foundation_ground.txt", Criteria::Road, {"B3=2.5"});
  for (const CheckRow& row : seismic.checkTable)
    if (row.criteria == Criteria::Road) {
      EXPECT_EQ(row.condition == CheckCondition::Normal || row.kind == CheckKind::OverallStability, row.evaluated)
          << checkKey(row.kind);
    }
}

// The inclination factors: i_gamma vanishes once the load leans as far as
// phi_f; a load that does not press has no bearing capacity at all.
TEST(PracticeChecks, BearingCapacityUnderAnInclinedLoad) {
  const FoundationGround ground{5, 20, 18, 17, 0.6f};
  const BearingCapacity steep = bearingCapacity(ground, 100, 100, 2);  // theta = 45 > 20
  EXPECT_NEAR(45.0f, steep.theta, 1e-4f);
  EXPECT_EQ(0.0f, steep.igamma);
  EXPECT_NEAR(0.25f, steep.ic, 1e-6f);  // (1 - 45/90)^2
  EXPECT_EQ(steep.ic, steep.iq);
  EXPECT_TRUE(std::isnan(bearingCapacity(ground, 0, 10, 2).qu));
  EXPECT_TRUE(std::isnan(bearingCapacity(ground, -5, 10, 2).qu));
}

}  // namespace
}  // namespace gw
