// Active earth pressure by the trial wedge method: failure planes rising
// from the heel at every whole angle omega = 10..80 degrees, the thrust of
// each wedge on the wall, and the maximum taken at the first fall.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "earth/wedge_inputs.h"
#include "earth/wedge_trig.h"
#include "model/design_conditions.h"
#include "model/stability_case.h"
#include "textio/report_channel.h"

namespace gw {

struct WedgeRow {
  std::int32_t omega = 0;  // trial angle (degrees)
  float l1 = 0;            // width of the wedge at the wall-top level (m)
  float l2 = 0;            // l1 - L, negative where the plane meets the level stretch (m)
  float l3 = 0;            // width at the level of the embankment top, 0 in the slope case (m)
  float lh = 0;            // height of the upper part of the wedge, 0 without one (m)
  float ta1 = 0;           // area of the lower triangle (m2)
  float ta2 = 0;           // area of the upper part (m2)
  float wd = 0;            // weight of the soil wedge (kN/m)
  float wq = 0;            // surcharge carried by the wedge (kN/m)
  float w = 0;             // total weight of the wedge (kN/m)
  float pa1 = 0;           // numerator factor
  float pa2 = 0;           // denominator factor
  float pa = 0;            // thrust of this wedge on the wall (kN/m)
};

struct WedgeResult {
  std::int32_t omega = 0;  // angle of the recorded row
  float Pa = 0;            // maximum active earth pressure (seismic: Pae) (kN/m)
  float Pah = 0;           // horizontal component (kN/m)
  float Pav = 0;           // vertical component (kN/m)
  float y = 0;             // height of the point of action above the base (m)
  float x = 0;             // horizontal position of the point of action from the toe (m)
};

struct WedgeSearch {
  std::array<WedgeRow, kWedgeRowCount> rows{};
  WedgeResult result{};
  WedgeAngles angles{};
};

// The 71 rows, omega = 10..80, and the maximum with its components and
// point of action, which alone depends on the base width B. Every call
// starts afresh; nothing is kept between searches.
WedgeSearch searchWedge(const WedgeInputs& in, float B);
// The search of the condition for the design: searchWedge(wedgeInputs(dc, sc), dc.B).
WedgeSearch searchWedge(const DesignConditions& dc, StabilityCase sc);

struct WedgeMaximum {
  std::int32_t omega = 0;
  float Pa = 0;
};

// The maximum rule over the thrusts of the rows, in order of omega. The
// first row sets the running maximum; the first row whose thrust lies below it
// (a strict test, so equal thrusts and a NaN on either side are no fall)
// records the row before it with the running maximum, and later rows change
// nothing. Without a fall the result is the last row, omega 80, with its own
// thrust.
//   thrusts 1, 3, 2, 5, ...       -> omega 11, Pa 3
//   thrusts -20000, -30000, ...   -> omega 10, Pa -20000
WedgeMaximum pickMaximum(std::span<const float, kWedgeRowCount> thrusts);

// The same rule row by row, for a caller that stops at the row that decides:
//   MaximumRule rule;
//   for (each row, in order of omega) if (rule.add(thrust)) break;
//   rule.result();
class MaximumRule {
 public:
  // Takes the thrust of the next row; true once the maximum is decided
  // (later rows change nothing).
  bool add(float thrust);
  WedgeMaximum result() const;

 private:
  std::int32_t rows_ = 0;  // rows taken before a fall
  // The first row always becomes the running maximum, however far below
  // zero its thrust lies.
  float running_ = -std::numeric_limits<float>::infinity();
  bool fell_ = false;
};

// The parts of a search, for callers that keep the trigonometry from one
// design to the next (a design study). searchWedge is made of them.

// The row at omega; `trig` uses the angles of `in`.
WedgeRow trialWedge(const WedgeInputs& in, WedgeTrig& trig, std::int32_t omega);
// The maximum with its components and point of action.
WedgeResult wedgeResult(const WedgeInputs& in, float B, const WedgeMaximum& top, WedgeTrig& trig);
// The point of action from the toe, x = B - tan(alpha) * y: the only part
// of a search that depends on B1 and B2.
float pointOfActionX(float B, Extended tanAlpha, float y);

// The section "土圧の計算" of the case, in the rendering of the channel.
void printWedgeSection(ReportChannel& out, StabilityCase sc, const WedgeSearch& search);

}  // namespace gw
