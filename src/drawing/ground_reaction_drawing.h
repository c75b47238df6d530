// The base pressure figure of one condition (地盤反力): the base from toe to
// heel, the resultant at e from the middle, the middle third (normal) or
// middle two thirds (seismic), the trapezoidal ground reaction with its toe
// and heel values, the allowable value, and where the heel reaction is
// negative the triangle of a base that takes no tension.
#pragma once

#include <optional>

#include "calculation/calculation.h"
#include "drawing/drawing.h"

namespace gw::drawing {

// The no-tension triangle where the heel would take tension: the record's
// ground reaction without tension, its peak at the toe over its contact
// width from the toe.
struct NoTension {
  float qmax = 0;
  double length = 0;
};
std::optional<NoTension> noTensionTriangle(const Calculation& calc, StabilityCase sc);

Drawing groundReactionDrawing(const Calculation& calc, StabilityCase sc);

}  // namespace gw::drawing
