// The ground reaction of a criteria profile's condition (引張りを考えない地盤反力):
// the base from toe to heel, the resultant at e from the middle, the
// pressure without tension (the trapezoid within the middle third, the
// triangle beyond it) with its peak and contact width, the effective width
// B' = B - 2|e| under the resultant, and the allowable value the profile
// compares the peak with.
#pragma once

#include "calculation/calculation.h"
#include "drawing/drawing.h"

namespace gw::drawing {

// The drawing of calc.practice.conditions[index].
Drawing practiceReactionDrawing(const Calculation& calc, std::size_t index);

// "practice-normal", "practice-seismic-no-water": the drawing's id and file name.
std::string practiceReactionId(const PracticeCondition& pc, bool waterCases);

}  // namespace gw::drawing
