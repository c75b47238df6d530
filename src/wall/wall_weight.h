// Self-weight and centroid of the wall body from its three section pieces:
// ① the triangle under the front face, ② the rectangle under the crest,
// ③ the triangle under the back face. Distances from the front bottom
// corner of the base: X towards the heel, Y upwards.
#pragma once

#include <array>

#include "model/design_conditions.h"
#include "textio/report_channel.h"

namespace gw {

struct WallPiece {
  float A = 0;    // area (m2)
  float Wc = 0;   // weight (kN)
  float X = 0;    // horizontal distance of the centroid (m)
  float Y = 0;    // vertical distance of the centroid (m)
  float WcX = 0;  // moment Wc * X (kN・m)
  float WcY = 0;  // moment Wc * Y (kN・m)
};

struct WallWeight {
  std::array<WallPiece, 3> pieces{};  // ①, ②, ③
  float W = 0;                        // total weight (kN)
  float sum_WcX = 0;                  // (kN・m)
  float sum_WcY = 0;                  // (kN・m)
  float Lx = 0;                       // horizontal distance to the centroid of the wall body (m)
  float Ly = 0;                       // vertical distance to the centroid of the wall body (m)
};

WallWeight computeWallWeight(const DesignConditions& dc);

// The section "自重及び重心位置の計算" in the rendering of the channel.
void printWallWeight(ReportChannel& out, const WallWeight& ww, const DesignConditions& dc);

}  // namespace gw
