// The overall stability of a criteria profile's condition case: the
// section as ground (the wall, the front ground, the backfill, the second
// layer, the water table), the critical slip circle with its slices and
// centre, and the searched range of centres shaded by the least Fs of
// each centre against the row's limit.
#pragma once

#include <string>

#include "calculation/calculation.h"
#include "drawing/drawing.h"

namespace gw::drawing {

// The drawing of calc.practice.overall[index].
Drawing slipCircleDrawing(const Calculation& calc, std::size_t index);

// "overall-normal", "overall-seismic-no-water": the drawing's id and file name.
std::string slipCircleId(const OverallCase& oc, const DesignConditions& dc);

}  // namespace gw::drawing
