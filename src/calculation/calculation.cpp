#include "calculation/calculation.h"

namespace gw {

namespace {

ConditionResult calculateCondition(StabilityCase sc, const DesignConditions& dc, const WallWeight& ww,
                                   const WaterLoads& wl) {
  ConditionResult r;
  r.sc = sc;
  r.wedge = searchWedge(dc, sc);
  r.loads = summarizeLoads(sc, dc, ww, wl, r.wedge.result);
  r.checks = evaluateStability(r.loads, dc);
  return r;
}

}  // namespace

Calculation calculate(const DesignConditions& dc) {
  Calculation c;
  c.conditions = dc;
  c.wall = computeWallWeight(dc);
  c.water = computeWaterLoads(dc, c.wall);
  c.normal = calculateCondition(StabilityCase::Normal, dc, c.wall, c.water);
  c.seismic = calculateCondition(StabilityCase::Seismic, dc, c.wall, c.water);
  return c;
}

}  // namespace gw
