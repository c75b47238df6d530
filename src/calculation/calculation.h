// One calculation of a design: every section's results in one record, from
// which the console, the report file and every other output print. Each
// value is the float the sections compute, bit for bit.
#pragma once

#include "earth/wedge_search.h"
#include "model/design_conditions.h"
#include "model/stability_case.h"
#include "stability/load_summary.h"
#include "stability/stability_checks.h"
#include "wall/wall_weight.h"
#include "wall/water_loads.h"

namespace gw {

// The earth pressure and the stability of one condition.
struct ConditionResult {
  StabilityCase sc = StabilityCase::Normal;
  WedgeSearch wedge;       // the 71 rows and the maximum
  LoadSummary loads;       // the load table and its sums
  StabilityChecks checks;  // overturning, sliding, bearing
};

struct Calculation {
  DesignConditions conditions;  // typed and derived values
  WallWeight wall;              // self-weight and centroid
  WaterLoads water;             // buoyancy and water pressure
  ConditionResult normal;       // 常時
  ConditionResult seismic;      // 地震時

  const ConditionResult& of(StabilityCase sc) const { return sc == StabilityCase::Normal ? normal : seismic; }
};

// The whole calculation in the order of the report: self-weight, water,
// then for the normal and the seismic condition the trial wedge search, the
// load summary and the checks. `dc` must hold its derived values.
Calculation calculate(const DesignConditions& dc);

}  // namespace gw
