// The P–ω chart: the thrust of every trial wedge, ω = 10 … 80, normal and
// seismic on one chart, the recorded maximum of each marked, and where the
// backfill is level the closed-form thrust as a dashed line. Drawn in
// millimetres of paper.
#pragma once

#include "calculation/calculation.h"
#include "drawing/drawing.h"

namespace gw::drawing {

Drawing pOmegaChart(const Calculation& calc);

}  // namespace gw::drawing
