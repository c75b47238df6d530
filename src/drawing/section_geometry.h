// The section of the wall and its backfill as points in metres, built from
// the calculation record: x from the toe (the front bottom corner of the
// base) towards the heel, y up from the base, as the calculation's X and Y.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "drawing/drawing.h"

namespace gw::drawing {

// The critical failure plane of one search and its thrust on the wall.
struct WedgePlane {
  bool planeDrawn = false;   // heel and top are finite
  bool thrustDrawn = false;  // action and direction are finite
  int omega = 0;             // the recorded angle (degrees)
  Point heel;                // (B, 0)
  Point top;                 // where the plane meets the backfill surface
  Point action;              // the point of action (x, y) of the wedge result
  Point direction;           // unit vector of the thrust on the wall: -(Pah, Pav) / |(Pah, Pav)|
  float Pa = 0;              // the thrust (Pa, or Pae in the seismic condition)
};

struct SectionGeometry {
  float H = 0, B1 = 0, B2 = 0, B3 = 0, B = 0, Hw = 0, L = 0, N = 0, Ho = 0, q = 0;
  bool wallDrawn = false;                    // the body has a height and finite widths
  std::array<std::vector<Point>, 3> pieces;  // ①, ②, ③ (empty where a piece has no area)
  std::array<Point, 3> centroids{};          // (X, Y) of each piece, from the self-weight table
  std::vector<Point> surface;                // the backfill surface from the crest's rear edge to farX
  double slopeToeX = 0;                      // end of the level length L
  double slopeTopX = 0;                      // top of the embankment slope, where the surcharge begins
  double frontX = 0;                         // left end of the ground shown in front of the toe
  double farX = 0;                           // right end of the backfill shown
  double scale = 1;                          // a typical length of the section (m)
  WedgePlane normal, seismic;
  std::vector<std::string> problems;  // what cannot be drawn, in words
};

SectionGeometry sectionGeometry(const Calculation& calc);

}  // namespace gw::drawing
