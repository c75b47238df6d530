// The two-dimensional section a slip circle is drawn through: the ground
// surface, the soils above and below the base's level, a second layer, the
// water table and a rigid heavy body (the wall) that no circle may cut.
// x from the toe of the base towards the heel, y up from the base (m), as
// the calculation's X and Y.
#pragma once

#include <optional>
#include <vector>

#include "model/design_conditions.h"
#include "model/practice_inputs.h"

namespace gw::overall {

struct Point {
  float x = 0, y = 0;
};

// A soil's unit weights (kN/m3), its friction angle (degrees) and cohesion
// (kN/m2). gammaSat is the weight below the water table.
struct Soil {
  float gamma = 0, gammaSat = 0, phi = 0, c = 0;
};

struct GroundSection {
  // The ground surface from left (the front) to right (behind the wall):
  // x never decreases; a vertical step is two points with the same x. Over
  // the body the surface is the body's outline.
  std::vector<Point> surface;
  // The rigid body: a convex polygon standing on y = 0 from bodyLeft to
  // bodyRight, its top traced by `bodyTop`; empty: no body.
  std::vector<Point> bodyTop;  // x increasing, from (bodyLeft, 0) to (bodyRight, 0)
  float gammaBody = 0;
  Soil front;                      // above y = 0 left of `split`: the ground in front of the wall
  Soil back;                       // above y = 0 from `split` on: the backfill
  float split = 0;                 // x
  Soil layer1;                     // below y = 0
  std::optional<float> layer2Top;  // y of the second layer's top (< 0)
  Soil layer2;
  std::optional<float> waterLevel;  // y of the water table; none: dry
  float gammaW = 9.8f;
  float surcharge = 0;      // kN/m2 on the surface from surchargeFrom on
  float surchargeFrom = 0;  // x
  float H = 0;              // a height that sets the search's scale (m)
  float bodyRight() const { return bodyTop.empty() ? 0.0f : bodyTop.back().x; }
};

// The weight of the column of a unit width at x from the slip surface at
// y = base up to the ground surface: its soil and body (which an earthquake
// accelerates), with the moment of that weight about y = 0 (for the height
// of its centroid), and the free water and surcharge on it (which it does not).
struct Column {
  long double inertial = 0;  // kN/m per metre of width
  long double moment = 0;    // of `inertial` about y = 0
  long double carried = 0;   // water above the surface and surcharge
};

// The ground surface's height at x (the higher side at a vertical step).
long double surfaceAt(const GroundSection& s, long double x);
Column columnAt(const GroundSection& s, long double x, long double base);
// The soil the slip surface passes through at (x, y).
const Soil& soilAt(const GroundSection& s, long double x, long double y);

// Which case the wall's section is drawn for.
struct SectionCase {
  std::optional<float> waterLevel;  // the water table's height above the base (m); none: dry
  bool surcharge = true;            // the normal condition: the surcharge acts
};

// The wall's section: the wall body (gamma_c), the backfill (gamma_d, phi,
// cohesion 0, gamma_sat below the water) with its level part, slope and
// surcharge, the ground in front at D_f (gamma_f2, phi_f, c_f), the
// foundation ground below the base (gamma_f1, phi_f, c_f) and the second
// layer where layer2_depth is given. Needs foundationGiven(in).
GroundSection wallSection(const DesignConditions& dc, const PracticeInputs& in, SectionCase sc);

}  // namespace gw::overall
