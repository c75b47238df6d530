/*
 * Turns results already computed into rows of the checks table. Each row carries the comparison as
 * printed, and RowTerms with the two terms of its ratio and the sound verdict, from which
 * settleRow() completes the row. Rows are appended in the order of the calls, so moving a call
 * reorders the table.
 */
#include "calculation/classic_checks.h"

#include <cmath>
#include <limits>

#include "model/classic_limits.h"
#include "model/numeric_model.h"

namespace gw {

namespace {

// Fills the next row in place: a study fills a table for every design.
void addRow(CheckTable& table, CheckCondition condition, CheckKind kind, Relation relation, float value, float limit,
            bool printedPassed, const RowTerms& terms, bool inRange) {
  CheckRow& row = table.append({condition, kind}, Criteria::Classic);
  row.relation = relation;
  row.evaluated = true;
  row.printedPassed = printedPassed;
  row.value = value;
  row.limit = limit;
  // NaN because a classic check concerns the whole wall, not a section of the body.
  row.section = std::numeric_limits<float>::quiet_NaN();
  settleRow(row, terms, inRange);
}

void addCondition(CheckTable& table, StabilityCase sc, const StabilityChecks& c, bool noHeelTension, bool inRange) {
  const CheckCondition condition = checkCondition(sc);
  const float factor = classicLimits(sc).slidingFactor;
  // The printed check takes e with its sign; the sound one |e|.
  const bool eSound = c.overturningPassed && c.eLimit > -c.e;
  // The two verdicts can differ here: with e = -0.9 and eLimit = 0.5 the printed check passes, yet
  // |e| / eLimit is 1.8 and eSound is false.
  addRow(table, condition, CheckKind::Overturning, Relation::Less, c.e, c.eLimit, c.overturningPassed,
         {std::fabs(c.e), c.eLimit, eSound}, inRange);
  // A value that must exceed its limit has the limit on top, so a larger ratio is worse here too:
  // a factor of 1.5 against Fs = 2 gives 0.75.
  addRow(table, condition, CheckKind::Sliding, Relation::Greater, c.Fs, factor, c.slidingPassed,
         {factor, c.Fs, c.slidingPassed}, inRange);
  addRow(table, condition, CheckKind::Toe, Relation::Less, c.Qtoe, c.Qallow, c.toePassed,
         {c.Qtoe, c.Qallow, c.toePassed}, inRange);
  addRow(table, condition, CheckKind::Heel, Relation::Less, c.Qheel, c.Qallow, c.heelPassed,
         {c.Qheel, c.Qallow, c.heelPassed}, inRange);
  if (noHeelTension) {
    // A heel reaction of exactly 0 holds; a NaN does not.
    const bool holds = c.Qheel >= 0.0f;
    // The ratio passes 1 just as the heel goes negative: Qtoe = 150 and Qheel = 50 give 100 / 200
    // = 0.5, while 210 and -10 give 220 / 200 = 1.1.
    const float spread = store(ext(c.Qtoe) - ext(c.Qheel));
    const float sum = store(ext(c.Qtoe) + ext(c.Qheel));
    addRow(table, condition, CheckKind::HeelTension, Relation::GreaterOrEqual, c.Qheel, 0.0f, holds,
           {spread, sum, holds}, inRange);
  }
}

}  // namespace

void addClassicChecks(CheckTable& table, const ClassicChecksInput& in) {
  const bool inRange = in.inputsInRange;
  const WaterLoads& w = in.water;
  const bool heavyEnough = w.buoyancyPassed();
  addRow(table, CheckCondition::Normal, CheckKind::Buoyancy, Relation::Greater, w.FS, kBuoyancyFactor, heavyEnough,
         {kBuoyancyFactor, w.FS, heavyEnough}, inRange);
  addCondition(table, StabilityCase::Normal, in.normal, in.noHeelTension, inRange);
  addCondition(table, StabilityCase::Seismic, in.seismic, in.noHeelTension, inRange);
}

}  // namespace gw
