// The rows of the classic calculation in the checks table.
#pragma once

#include "checks/check_table.h"
#include "model/design_conditions.h"
#include "stability/stability_checks.h"
#include "wall/water_loads.h"

namespace gw {

struct ClassicChecksInput {
  const DesignConditions& dc;
  const WaterLoads& water;
  const StabilityChecks& normal;
  const StabilityChecks& seismic;
  bool inputsInRange = true;   // no input outside its physical range: else no check passes
  bool noHeelTension = false;  // a study's rule: a negative heel reaction fails
};

// Buoyancy (a check of the normal condition), then for the normal and the
// seismic condition overturning, sliding, the toe and the heel, in the
// order of the text report, each with heel tension after the heel where
// asked:
//   buoyancy     FS > 1            ratio 1 / FS (0 without water: FS = +Infinity)
//   overturning  e < eLimit        ratio |e| / eLimit; sound only with |e| < eLimit
//   sliding      Fs > factor       ratio factor / Fs
//   toe, heel    Q < Qallow        ratio Q / Qallow
//   heelTension  Qheel >= 0        ratio (Qtoe - Qheel) / (Qtoe + Qheel) = 6e / B
void addClassicChecks(CheckTable& table, const ClassicChecksInput& in);

}  // namespace gw
