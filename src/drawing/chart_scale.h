// The scales of the charts: steps of 1, 2, 2.5 or 5 times a power of ten.
#pragma once

namespace gw::drawing {

// The least such step at least `raw` (> 0); products and quotients only,
// so every platform finds the same step.
double niceStep(double raw);

// The decimals that show every multiple of the step exactly (0.25: 2; at most 3).
int decimalsOf(double step);

}  // namespace gw::drawing
