// The calculation sections in their fixed order, on one channel.
#pragma once

#include "driver/design_conditions.h"
#include "textio/report_channel.h"
#include "wall/wall_weight.h"
#include "wall/water_loads.h"

namespace gw {

// Self-weight and centroid, buoyancy and water pressure, then for the normal
// and the seismic condition the trial wedge search, the load summary and
// the stability checks, each in the rendering of the channel. The wedge
// searches and the stability sums are computed here, afresh for each
// channel; the wall records are computed once by the caller.
void printCalculationSections(ReportChannel& out, const DesignConditions& dc, const WallWeight& ww,
                              const WaterLoads& wl);

}  // namespace gw
