// Buoyancy of the outside water on the base, the check of the wall's weight
// against it, and the water pressure on the front face.
#pragma once

#include "model/classic_limits.h"
#include "model/design_conditions.h"
#include "textio/report_channel.h"
#include "wall/wall_weight.h"

namespace gw {

struct WaterLoads {
  float U = 0;   // buoyancy (kN)
  float MU = 0;  // its moment about the origin, lever arm B / 2 (kN・m)
  float FS = 0;  // safety factor against buoyancy, W / U
  float Pw = 0;  // water pressure resultant
  float Mw = 0;  // its moment about the origin, lever arm Hw / 3 (kN・m)

  // FS > 1 (kBuoyancyFactor) between stored floats: FS = 1 fails, and so does a NaN; 1.004
  // passes although it shows as 1.00.
  bool buoyancyPassed() const { return FS > kBuoyancyFactor; }
};

WaterLoads computeWaterLoads(const DesignConditions& dc, const WallWeight& ww);

// The section "浮力(U)の検討" with the water pressure block "水圧".
void printWaterLoads(ReportChannel& out, const WaterLoads& wl, const DesignConditions& dc);

}  // namespace gw
