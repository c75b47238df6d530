// The checks of a condition with water against the front level: each
// check's ratio (照査比: demand against capacity, 1 at the limit) at every
// level the envelope scans, the limit as a line, the level each check was
// decided at marked. Drawn in millimetres of paper.
#pragma once

#include "calculation/front_level_curves.h"
#include "drawing/drawing.h"

namespace gw::drawing {

Drawing frontLevelChart(const FrontLevelCurves& curves);

}  // namespace gw::drawing
