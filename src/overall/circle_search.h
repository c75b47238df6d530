// The search for the critical slip circle: centres on a grid above the
// wall, for each centre the circle through the toe of the base and circles
// whose lowest point lies at depths from the base's level down to below
// the second layer's top (closer together near the base); then a compass
// search from the least circles of the three least centres, its steps
// halved until the least Fs moves by less than 0.1 %.
#pragma once

#include <array>
#include <cstddef>

#include "overall/ground_section.h"
#include "overall/slices.h"

namespace gw::overall {

// The grid of centres: kGridLines lines of x by kGridLines of y; for each
// centre the toe circle and the lowest points at kDepthSteps + 1 depths.
inline constexpr int kGridLines = 9;
inline constexpr int kDepthSteps = 8;

// Where the centres and the circles' lowest points are searched (m).
struct SearchRange {
  float xMin = 0, xMax = 0;  // the centres' x
  float yMin = 0, yMax = 0;  // the centres' y
  float depthMax = 0;        // the lowest point from y = 0 down to -depthMax
};

// The range for a section: x from one height H in front of the body's toe
// to H behind its heel, y from H/2 to 3H, depths down to 2H or H below the
// second layer's top, whichever is deeper.
SearchRange searchRange(const GroundSection& s);

struct CircleSearch {
  bool found = false;  // some circle of the range is valid
  Circle circle;
  float Fs = 0;         // the modified Fellenius method: decides the row
  float FsBishop = 0;   // the simplified Bishop method, for reference
  bool onEdge = false;  // the least circle lies on the range's edge
  SearchRange range;
  // The least Fs of the circles about each grid centre, row by row from
  // yMin (x fastest); NaN where none is valid.
  std::array<float, kGridLines * kGridLines> grid{};
  int evaluations = 0;  // circles tried
};

// kh: 0 in the normal condition, the condition's coefficient in an earthquake.
CircleSearch searchCircles(const GroundSection& s, float kh);
CircleSearch searchCircles(const GroundSection& s, float kh, const SearchRange& range);

// Fs of one circle by the modified Fellenius method; +Infinity where the
// circle is not valid.
float circleFs(const GroundSection& s, const Circle& c, float kh, int sliceCount = kSliceCount);

}  // namespace gw::overall
