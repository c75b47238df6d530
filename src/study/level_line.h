// The line along which a value given at the points of a grid equals a
// level: for the design chart, the designs of the same area (or weight) as
// the least one. Between the points the value is taken as linear along each
// edge of a cell (marching squares), which is exact for an area over two
// widths (A = H (B1 / 2 + B2 + B3 / 2)) and close for one over a height
// and a width.
#pragma once

#include <span>
#include <vector>

namespace gw {

struct LevelPoint {
  double x = 0, y = 0;
};

// The polylines where `values` (value of point (i, j) at i * ys.size() + j)
// equal `level`, in the coordinates of `xs` and `ys`. A value within
// `tolerance` times |level| of it counts as equal (float sums of the same
// concrete differ in their last bits), so that the line passes exactly
// through the points that lie on it. A cell with a NaN corner has no line.
std::vector<std::vector<LevelPoint>> levelLines(std::span<const float> xs, std::span<const float> ys,
                                                std::span<const float> values, float level, double tolerance);

}  // namespace gw
