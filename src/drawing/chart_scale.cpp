/*
 * Picks a chart's round step and its decimals.
 */
#include "drawing/chart_scale.h"

#include <cmath>
#include <initializer_list>

namespace gw::drawing {

double niceStep(double raw) {
  double power = 1;
  while (power * 10 <= raw) power *= 10;
  while (power > raw) power /= 10;
  // For raw = 30 power is 10; 10, 20 and 25 fall short, so the step is 50.
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

int decimalsOf(double step) {
  int d = 0;
  for (double scaled = step; d < 3 && std::fabs(scaled - std::round(scaled)) > 1e-9 * scaled; scaled *= 10) ++d;
  return d;
}

}  // namespace gw::drawing
