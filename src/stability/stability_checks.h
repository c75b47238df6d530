// The checks of one stability case against overturning (eccentricity e of
// the resultant), sliding (safety factor Fs) and bearing (ground reaction
// under the toe and the heel).
#pragma once

#include "model/design_conditions.h"
#include "model/numeric_model.h"
#include "model/stability_case.h"
#include "stability/load_summary.h"
#include "textio/report_channel.h"

namespace gw {

struct StabilityChecks {
  StabilityCase sc = StabilityCase::Normal;
  float Qallow = 0;  // Qa (normal) or Qae (seismic)
  float e = 0;
  float eLimit = 0;  // B / 6 (normal) or B / 3 (seismic)
  bool overturningPassed = false;
  float Fs = 0;
  bool slidingPassed = false;
  float Qtoe = 0;
  bool toePassed = false;
  float Qheel = 0;
  bool heelPassed = false;
};

StabilityChecks evaluateStability(const LoadSummary& ls, const DesignConditions& dc);

// The vertical load of the ground reaction, unrounded as the checks form it:
// ΣV + U where the case adds the buoyancy back (normal), else ΣV. It is
// never stored on its own.
Extended groundReactionLoad(const LoadSummary& ls);

void printStabilityChecks(ReportChannel& out, const StabilityChecks& checks);

}  // namespace gw
