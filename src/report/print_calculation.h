// The calculation sections of the text report in their fixed order, on one
// channel, printed from the calculation record.
#pragma once

#include "calculation/calculation.h"
#include "textio/report_channel.h"

namespace gw {

// Self-weight and centroid, buoyancy and water pressure, then for the normal
// and the seismic condition the trial wedge section, the load summary and
// the stability checks, each in the rendering of the channel.
void printCalculation(ReportChannel& out, const Calculation& calc);

}  // namespace gw
