/*
 * Computes trigonometric functions in extended precision from exactly widened floats.
 */
#include "model/numeric_model.h"

#include <cmath>

namespace gw {

// Without the cast, the float overload of std::tan would round the result early.
Extended tanOf(float radians) { return std::tan(static_cast<Extended>(radians)); }
Extended sinOf(float radians) { return std::sin(static_cast<Extended>(radians)); }
Extended cosOf(float radians) { return std::cos(static_cast<Extended>(radians)); }
Extended atanOf(float value) { return std::atan(static_cast<Extended>(value)); }

}  // namespace gw
