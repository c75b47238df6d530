// The base pressure figure of one condition (地盤反力): the base from toe to
// heel, the resultant at e from the middle, the middle third (normal) or
// middle two thirds (seismic), the trapezoidal ground reaction with its toe
// and heel values, the allowable value, and where the heel reaction is
// negative the triangle of a base that takes no tension.
#pragma once

#include <span>

#include "calculation/calculation.h"
#include "calculation/warnings.h"
#include "drawing/drawing.h"

namespace gw::drawing {

// The no-tension triangle: the toe pressure 2 V / (3 c) over the length
// 3 c, c = B/2 - e the distance of the resultant from the toe, V the load
// of the ground reaction (ΣV, or ΣV + U where the buoyancy is added back).
// A heel-tension warning of the condition that quotes a maximum ("qmax" or
// any name holding "max") gives the toe pressure instead.
struct NoTension {
  float qmax = 0;
  double length = 0;
};
std::optional<NoTension> noTensionTriangle(const Calculation& calc, StabilityCase sc,
                                           std::span<const Warning> warnings);

Drawing groundReactionDrawing(const Calculation& calc, StabilityCase sc, std::span<const Warning> warnings);

}  // namespace gw::drawing
