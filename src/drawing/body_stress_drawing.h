// The wall body's stresses in a condition of a criteria profile
// (躯体の応力度): the wall's outline, each horizontal section at its depth
// below the crest, and on each section the stress across it, linear from
// the front edge to the back edge: compression below the section line,
// bending tension above it, each on its side, with the allowable tension
// (and the allowable compression, where the scale reaches it) marked by a
// dashed line over the section.
#pragma once

#include "calculation/calculation.h"
#include "drawing/drawing.h"

namespace gw::drawing {

// The drawing of calc.practice.conditions[index], a condition that checks the body.
Drawing bodyStressDrawing(const Calculation& calc, std::size_t index);

// "body-normal", "body-seismic-no-water": the drawing's id and file name.
std::string bodyStressId(const PracticeCondition& pc, bool waterCases);

}  // namespace gw::drawing
