// A drawing as an ASCII DXF file (release 12, the form every CAD program
// reads), in metres: one layer for each concern (WALL, GROUND, WATER, LOAD,
// WEDGE, DIMENSION), texts in ASCII, line ends CR LF. Closed paths are
// closed polylines, two-point paths lines, arrowheads solids.
#pragma once

#include <string>

#include "drawing/drawing.h"

namespace gw::drawing {

// "WALL", "GROUND", ...
const char* dxfLayerName(Layer layer);

std::string dxfDocument(const Drawing& d);

}  // namespace gw::drawing
