/*
 * Hand-filled records check how a finished calculation is judged. record() turns two sets of bare
 * figures into a Calculation with its verdicts, and assessDesign() reduces that to a pass or fail,
 * the governing check and its margin, which a table of cases gives in advance. The second test
 * keeps passing verdicts and spoils one input at a time.
 */
#include "study/design_outcome.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>
#include <tuple>

#include "model/derived_values.h"
#include "support/report_text.h"

namespace gw {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Checks {
  float e, eLimit, Fs, Qtoe, Qheel, Qallow;
};

// A record holding only what the outcome reads; the verdicts are the
// calculation's comparisons.
Calculation record(const Checks& normal, const Checks& seismic) {
  Calculation calc;
  calc.conditions = gw::testing::flatBackfill();  // inputs in their physical ranges
  calc.conditions.mu = 0.6f;
  // Qa and Qae repeat the Qallow that the cases below give the two conditions, 150 normal and 225
  // seismic.
  calc.conditions.Qa = 150;
  calc.conditions.Qae = 225;
  calc.conditions.gamma_c = 23;
  deriveValues(calc.conditions);
  // The areas sum to 3.75, and 23 x 3.75 = 86.25 is W: the area and weight expected back in each
  // case.
  calc.wall.pieces[0].A = 1.5f;
  calc.wall.pieces[1].A = 1.8f;
  calc.wall.pieces[2].A = 0.45f;
  calc.wall.W = 86.25f;
  for (auto [r, c, factor] : {std::tuple{&calc.normal, normal, 1.5f}, {&calc.seismic, seismic, 1.2f}}) {
    StabilityChecks& k = r->checks;
    k = {r->sc,  c.Qallow,          c.e,     c.eLimit,          c.eLimit > c.e, c.Fs, c.Fs > factor,
         c.Qtoe, c.Qallow > c.Qtoe, c.Qheel, c.Qallow > c.Qheel};
  }
  // Has to follow the loop, which copies each result's sc into its checks and would put the
  // initial value there again.
  calc.seismic.sc = calc.seismic.checks.sc = StabilityCase::Seismic;
  return calc;
}

// Sliding, 1.2 / 2.4 = 0.5, is the greatest of these. The normal figures of each case reach at
// least that ratio, so a normal check governs throughout.
constexpr Checks kEasySeismic{0.1f, 0.7f, 2.4f, 60, 40, 225};  // ratios 1/7, 1/2, 4/15, 8/45

struct OutcomeCase {
  std::string_view what;
  Checks normal;
  bool noHeelTension;
  bool passed;
  std::string_view governing;
  float margin;
};

// The margin is the greatest ratio of demand to limit: in the first case 1.5 / 2 = 0.75 for
// sliding, ahead of 60 / 150 = 0.4 at the toe. With Fs = -1 the plain quotient would be -1.5 and
// rank last, hence infinity. Heel tension gives (65 + 5) / (65 - 5) = 70 / 60, and at Qheel = 0 it
// passes with 65 / 65 = 1, where a bearing check at ratio 1 fails.
const OutcomeCase kCases[] = {
    {"every check passes; sliding has the least room",
     {0.1f, 0.35f, 2, 60, 40, 150},
     false,
     true,
     "sliding_normal",
     0.75f},
    {"e beyond -limit passes the printed check but not |e|",
     {-0.4f, 0.35f, 2, 60, 40, 150},
     false,
     false,
     "overturning_normal",
     0.4f / 0.35f},
    {"a negative Fs fails with no ratio to tell", {0.1f, 0.35f, -1, 60, 40, 150}, false, false, "sliding_normal", kInf},
    {"Q equal to the allowable fails at ratio 1", {0.1f, 0.35f, 2, 150, 40, 150}, false, false, "toe_normal", 1},
    {"NaN fails every check; the first governs",
     {kNaN, 0.35f, kNaN, kNaN, kNaN, 150},
     false,
     false,
     "overturning_normal",
     kInf},
    // Sliding 1.5 / 3, the toe 75 / 150 and seismic sliding 1.2 / 2.4 all give 0.5.
    {"equal ratios: the first in order", {0.1f, 0.35f, 3, 75, 40, 150}, false, true, "sliding_normal", 0.5f},
    {"a negative heel reaction passes the bearing check",
     {0.1f, 0.35f, 2, 65, -5, 150},
     false,
     true,
     "sliding_normal",
     0.75f},
    {"... but not the heel tension check",
     {0.1f, 0.35f, 2, 65, -5, 150},
     true,
     false,
     "heelTension_normal",
     70.0f / 60.0f},
    {"no tension at Qheel = 0, ratio 1", {0.1f, 0.35f, 2, 65, 0, 150}, true, true, "heelTension_normal", 1},
};

TEST(DesignOutcome, RatiosVerdictsAndTheGoverningCheck) {
  for (const OutcomeCase& c : kCases) {
    const DesignOutcome o = assessDesign(record(c.normal, kEasySeismic), {c.noHeelTension});
    EXPECT_EQ(c.passed, o.passed) << c.what;
    EXPECT_EQ(c.governing, checkName(o.governing)) << c.what;
    EXPECT_FLOAT_EQ(c.margin, o.margin) << c.what;
    EXPECT_EQ(3.75f, o.area) << c.what;
    EXPECT_EQ(86.25f, o.weight) << c.what;
  }
}

// A wall of negative height, or with any other input out of its physical
// range, passes nothing, whatever its checks say.
TEST(DesignOutcome, InputsOutOfRangePassNothing) {
  Calculation calc = record({0.1f, 0.35f, 2, 60, 40, 150}, kEasySeismic);
  // The unspoiled record must pass, or the failures expected below would prove nothing about the
  // input changed.
  ASSERT_TRUE(assessDesign(calc, {}).passed);
  for (float DesignConditions::*field : {&DesignConditions::H, &DesignConditions::B2, &DesignConditions::gamma_c}) {
    Calculation bad = calc;
    bad.conditions.*field = -0.5f;
    // Brings the derived values in line with the changed input; the checks copied from calc keep
    // their passing verdicts.
    deriveValues(bad.conditions);
    const DesignOutcome o = assessDesign(bad, {});
    EXPECT_FALSE(o.inputsInRange);
    EXPECT_FALSE(o.passed);
  }
}

}  // namespace
}  // namespace gw
