#include "calculation/calculation.h"

#include "checks/classic_checks.h"
#include "model/criteria_profiles.h"
#include "model/input_ranges.h"

namespace gw {

void calculateAfterSearches(Calculation& c, const CalculationOptions& options) {
  const DesignConditions& dc = c.conditions;
  c.wall = computeWallWeight(dc);
  c.water = computeWaterLoads(dc, c.wall);
  for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
    ConditionResult& r = c.of(sc);
    r.sc = sc;
    r.loads = summarizeLoads(sc, dc, c.wall, c.water, r.wedge.result);
    r.checks = evaluateStability(r.loads, dc);
    r.reaction = noTensionReaction(groundReactionLoad(r.loads), dc.B, r.checks.e);
  }
  c.inputsInRange = inputsInRange(dc);
  c.checkTable.clear();
  addClassicChecks(c.checkTable,
                   {dc, c.water, c.normal.checks, c.seismic.checks, c.inputsInRange, options.noHeelTension});
  c.criteria = options.criteria;
  c.practice.profile = criteriaProfile(options.criteria);
  c.practice.count = 0;
  if (c.practice.profile != nullptr) {
    c.practice.inputs = options.practice;
    addPracticeChecks(c.practice, c.checkTable,
                      {dc, c.wall, c.normal.wedge.result, c.seismic.wedge.result, c.largeEarthquake.result,
                       c.inputsInRange && inputsInRange(options.practice)});
  }
  c.decision = decide(c.checkTable, c.criteria);
}

bool needsLargeEarthquake(const CalculationOptions& options) {
  const CriteriaProfile* profile = criteriaProfile(options.criteria);
  if (profile == nullptr) return false;
  for (const ProfileCondition& c : profile->conditions)
    if (c.kh == SeismicCoefficient::KH_large) return true;
  return false;
}

WedgeInputs largeEarthquakeInputs(const DesignConditions& dc, const PracticeInputs& practice) {
  WedgeInputs in = wedgeInputs(dc, StabilityCase::Seismic);
  in.KH = largeEarthquakeKH(practice);
  return in;
}

Calculation calculate(const DesignConditions& dc, const CalculationOptions& options) {
  Calculation c;
  c.conditions = dc;
  c.normal.wedge = searchWedge(dc, StabilityCase::Normal);
  c.seismic.wedge = searchWedge(dc, StabilityCase::Seismic);
  if (needsLargeEarthquake(options)) c.largeEarthquake = searchWedge(largeEarthquakeInputs(dc, options.practice), dc.B);
  calculateAfterSearches(c, options);
  return c;
}

}  // namespace gw
