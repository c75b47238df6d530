/*
 * Tests the classic checks as a table of rows and the decision drawn from it. The numbers of the
 * normal condition and FS are given by hand rather than calculated, while the seismic condition is
 * one fixed set with room to spare, so a test can steer which check governs. tableOf joins them
 * with a design, builds the rows and decides; the tests then compare the governing row, its ratio,
 * the row order and the two verdicts a row carries.
 */
#include "calculation/classic_checks.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

#include "model/derived_values.h"
#include "model/input_ranges.h"
#include "support/float_values.h"
#include "support/report_text.h"

namespace gw {
namespace {

using gw::testing::kInf;
using gw::testing::kNaN;

struct Checks {
  float e, eLimit, Fs, Qtoe, Qheel, Qallow;
};

// The checks of a condition with the verdicts the report would print.
StabilityChecks printed(StabilityCase sc, const Checks& c) {
  const float factor = sc == StabilityCase::Normal ? 1.5f : 1.2f;
  // The verdicts are strict and take e with its sign: e = -0.4 against 0.35 passes here, NaN
  // fails, and Q equal to the allowable fails.
  return {sc,     c.Qallow,          c.e,     c.eLimit,          c.eLimit > c.e, c.Fs, c.Fs > factor,
          c.Qtoe, c.Qallow > c.Qtoe, c.Qheel, c.Qallow > c.Qheel};
}

// The largest ratio is sliding's 1.2 / 2.4 = 0.5, so a normal check with a ratio above 0.5 governs
// before these.
constexpr Checks kEasySeismic{0.1f, 0.7f, 2.4f, 60, 40, 225};  // ratios 1/7, 1/2, 4/15, 8/45

// A design with every input in its physical range.
DesignConditions wall() {
  DesignConditions dc = gw::testing::flatBackfill();
  dc.mu = 0.6f;
  dc.Qa = 150;
  dc.Qae = 225;
  dc.gamma_c = 23;
  // Comes after the last field is set, so that the derived values belong to the changed inputs.
  deriveValues(dc);
  return dc;
}

// The decision names its governing check by index into the table, so the two are kept together.
struct ClassicTable {
  CheckTable table;
  Decision decision;
};

// FS is +Infinity by default, as for a wall without water, which gives the buoyancy row a ratio of
// 0.
ClassicTable tableOf(const Checks& normal, float FS = kInf, bool noHeelTension = false,
                     const DesignConditions& dc = wall()) {
  WaterLoads water;
  water.FS = FS;
  ClassicTable t;
  addClassicChecks(t.table, {dc, water, printed(StabilityCase::Normal, normal),
                             printed(StabilityCase::Seismic, kEasySeismic), inputsInRange(dc), noHeelTension});
  t.decision = decide(t.table);
  return t;
}

std::string nameOf(const CheckRow& row) {
  return std::string(checkKey(row.kind)) + "_" + std::string(conditionKey(row.condition));
}

struct ClassicDecision {
  std::string_view what;
  Checks normal;
  float FS;
  bool noHeelTension;
  bool passed;
  std::string_view governing;
  float ratio;
};

// The cases vary a base set whose ratios are e 0.1 / 0.35 = 0.29, sliding 1.5 / 2 = 0.75, toe 60 /
// 150 = 0.4 and heel 40 / 150 = 0.27. Buoyancy counts as 1 / FS, so 1.6 gives 0.625 and stays
// behind sliding, while 1.25 gives 0.8 and governs. In the heel tension case 70 / 60 is (65 + 5) /
// (65 - 5).
const ClassicDecision kClassicDecisions[] = {
    {"every check passes; sliding has the least room",
     {0.1f, 0.35f, 2, 60, 40, 150},
     kInf,
     false,
     true,
     "sliding_normal",
     0.75f},
    {"e beyond -limit passes the printed check but not |e|",
     {-0.4f, 0.35f, 2, 60, 40, 150},
     kInf,
     false,
     false,
     "overturning_normal",
     0.4f / 0.35f},
    {"a negative Fs fails with no ratio to tell",
     {0.1f, 0.35f, -1, 60, 40, 150},
     kInf,
     false,
     false,
     "sliding_normal",
     kInf},
    {"Q equal to the allowable fails at ratio 1", {0.1f, 0.35f, 2, 150, 40, 150}, kInf, false, false, "toe_normal", 1},
    {"NaN fails every check; the first governs",
     {kNaN, 0.35f, kNaN, kNaN, kNaN, 150},
     kInf,
     false,
     false,
     "overturning_normal",
     kInf},
    // Sliding 1.5 / 3, the toe 75 / 150 and seismic sliding 1.2 / 2.4 all give 0.5.
    {"equal ratios: the first in order", {0.1f, 0.35f, 3, 75, 40, 150}, kInf, false, true, "sliding_normal", 0.5f},
    {"a negative heel reaction passes the bearing check",
     {0.1f, 0.35f, 2, 65, -5, 150},
     kInf,
     false,
     true,
     "sliding_normal",
     0.75f},
    {"... but not the heel tension check",
     {0.1f, 0.35f, 2, 65, -5, 150},
     kInf,
     true,
     false,
     "heelTension_normal",
     70.0f / 60.0f},
    {"no tension at Qheel = 0, ratio 1", {0.1f, 0.35f, 2, 65, 0, 150}, kInf, true, true, "heelTension_normal", 1},
    {"the wall floats: a failed check governs before any passed one",
     {0.1f, 0.35f, 2, 60, 40, 150},
     0.9f,
     false,
     false,
     "buoyancy_normal",
     1 / 0.9f},
    {"buoyancy with room to spare", {0.1f, 0.35f, 2, 60, 40, 150}, 1.6f, false, true, "sliding_normal", 0.75f},
    {"buoyancy all but gone: 1 / FS", {0.1f, 0.35f, 2, 60, 40, 150}, 1.25f, false, true, "buoyancy_normal", 0.8f},
    {"FS = 1 fails", {0.1f, 0.35f, 2, 60, 40, 150}, 1, false, false, "buoyancy_normal", 1},
    {"no weight and no water: FS = NaN fails",
     {0.1f, 0.35f, 2, 60, 40, 150},
     kNaN,
     false,
     false,
     "buoyancy_normal",
     kInf},
    {"a negative FS fails with no ratio to tell",
     {0.1f, 0.35f, 2, 60, 40, 150},
     -3,
     false,
     false,
     "buoyancy_normal",
     kInf},
};

TEST(ClassicChecks, PassAndTheGoverningCheck) {
  for (const ClassicDecision& c : kClassicDecisions) {
    const ClassicTable t = tableOf(c.normal, c.FS, c.noHeelTension);
    EXPECT_EQ(c.passed, t.decision.passed) << c.what;
    EXPECT_EQ(c.governing, nameOf(t.table[t.decision.governing])) << c.what;
    // An expected +Infinity stands for a failed check without a usable ratio; this comparison
    // accepts equal infinities.
    EXPECT_FLOAT_EQ(c.ratio, t.decision.ratio) << c.what;
    // Exact, since the decision must carry the very ratio of its row.
    EXPECT_EQ(t.decision.ratio, t.table[t.decision.governing].ratio) << c.what;
  }
}

// The rows in the order of the report: buoyancy, then each condition's
// overturning, sliding, toe and heel, heel tension after the heel.
TEST(ClassicChecks, RowsInTheOrderOfTheReport) {
  const ClassicTable t = tableOf({0.1f, 0.35f, 2, 60, 40, 150}, kInf, true);
  std::string names;
  for (const CheckRow& row : t.table) names += nameOf(row) + " ";
  EXPECT_EQ(
      "buoyancy_normal overturning_normal sliding_normal toe_normal heel_normal heelTension_normal "
      "overturning_seismic sliding_seismic toe_seismic heel_seismic heelTension_seismic ",
      names);
  // Buoyancy has one row and each condition four: 1 + 2 × 4 = 9, or 11 with the two heel tension
  // rows.
  EXPECT_EQ(9u, tableOf({0.1f, 0.35f, 2, 60, 40, 150}).table.size()) << "heel tension only when asked";
}

// The row keeps what the report prints (e with its sign, the printed
// verdict) beside the sound verdict and the ratio.
TEST(ClassicChecks, PrintedAndSoundVerdicts) {
  const ClassicTable t = tableOf({-0.4f, 0.35f, 2, 60, 40, 150});
  const CheckRow& e = *t.table.find({CheckCondition::Normal, CheckKind::Overturning});
  EXPECT_EQ(-0.4f, e.value);
  EXPECT_EQ(0.35f, e.limit);
  EXPECT_EQ(Relation::Less, e.relation);
  // 0.35 > -0.4 holds for the printed check, but |e| = 0.4 is beyond 0.35.
  EXPECT_TRUE(e.printedPassed);
  EXPECT_FALSE(e.passed);
  const CheckRow& sliding = *t.table.find({CheckCondition::Seismic, CheckKind::Sliding});
  EXPECT_EQ(1.2f, sliding.limit);
  EXPECT_EQ(Relation::Greater, sliding.relation);
  EXPECT_EQ(0.5f, sliding.ratio);
  const CheckRow& buoyancy = *t.table.find({CheckCondition::Normal, CheckKind::Buoyancy});
  EXPECT_EQ(0.0f, buoyancy.ratio) << "no water: FS = +Infinity, nothing to fear";
  EXPECT_TRUE(buoyancy.passed);
}

// A wall of negative height, or with any other input out of its physical
// range, passes nothing, whatever its checks say; the ratios stay those of
// its numbers.
TEST(ClassicChecks, InputsOutOfRangePassNothing) {
  const Checks good{0.1f, 0.35f, 2, 60, 40, 150};
  // The same numbers pass with the unchanged design, so the failures below come from the changed
  // field alone.
  ASSERT_TRUE(tableOf(good).decision.passed);
  for (float DesignConditions::*field : {&DesignConditions::H, &DesignConditions::B2, &DesignConditions::gamma_c}) {
    DesignConditions bad = wall();
    bad.*field = -0.5f;
    deriveValues(bad);
    const ClassicTable t = tableOf(good, kInf, false, bad);
    EXPECT_FALSE(t.decision.passed);
    for (const CheckRow& row : t.table) EXPECT_FALSE(row.passed) << nameOf(row);
    // With each row failed, the largest ratio still decides: sliding's 1.5 / 2.
    EXPECT_EQ("sliding_normal", nameOf(t.table[t.decision.governing]));
    EXPECT_EQ(0.75f, t.decision.ratio);
  }
}

}  // namespace
}  // namespace gw
