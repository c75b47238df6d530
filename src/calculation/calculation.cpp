#include "calculation/calculation.h"

#include "checks/classic_checks.h"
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
  c.decision = decide(c.checkTable);
}

Calculation calculate(const DesignConditions& dc, const CalculationOptions& options) {
  Calculation c;
  c.conditions = dc;
  c.normal.wedge = searchWedge(dc, StabilityCase::Normal);
  c.seismic.wedge = searchWedge(dc, StabilityCase::Seismic);
  calculateAfterSearches(c, options);
  return c;
}

}  // namespace gw
