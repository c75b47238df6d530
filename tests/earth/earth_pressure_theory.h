// Active earth pressure from the classical theory, in long double, as the
// yardstick for the trial wedge search. Independent of the calculation: no
// stored floats, no whole-degree steps.
//
// Geometry: the back face rises from the heel and leans forward by alpha
// from the vertical, its top B3 in front of the heel (tan alpha = B3 / H), so
// the backfill rests on it.
// A failure plane rises from the heel at omega to the horizontal. The wedge
// pushes on the wall at delta from the normal of the back face and is held on
// the plane at phi from its normal; an earthquake adds the horizontal force
// kh W, kh = tan theta. Its thrust on the wall:
//
//   P(omega) = W(omega) sin(omega - phi + theta) / (cos(omega - phi - delta - alpha) cos theta)
#pragma once

#include <functional>

namespace gw::theory {

using Real = long double;

// The angles of one condition, in radians.
struct WedgeAngles {
  Real phi = 0;    // internal friction angle of the soil
  Real delta = 0;  // wall friction angle
  Real alpha = 0;  // inclination of the back face from the vertical
  Real theta = 0;  // seismic angle arctan(kh); 0 without an earthquake
};

// The active earth pressure coefficient of a level backfill surface, the
// Mononobe-Okabe coefficient; with theta = 0 it is Coulomb's:
//
//   K = cos²(phi - theta - alpha) / ( cos theta cos²alpha cos(delta + alpha + theta)
//         [1 + sqrt( sin(phi + delta) sin(phi - theta) / (cos(delta + alpha + theta) cos alpha) )]² )
//
// Rankine's tan²(45° - phi/2) when delta = alpha = theta = 0: phi = 30° gives 1/3.
Real activeCoefficient(const WedgeAngles& a);

// The thrust on a wall of height H behind a level backfill of unit weight
// gamma carrying the uniform surcharge q (per horizontal metre):
// K (gamma H²/2 + q H). The surcharge adds q H (cot omega + tan alpha) to a
// wedge whose soil weighs gamma H²/2 (cot omega + tan alpha): it is the
// weight of a soil layer q / gamma thick, with the same critical plane.
Real levelThrust(const WedgeAngles& a, Real gamma, Real H, Real q);

// The backfill behind the wall: level with the wall top for the length L
// from the crest, then an embankment rising 1 : N by Ho, then level again,
// where the surcharge q acts. L = Ho = 0 is a level surface loaded throughout.
struct Backfill {
  Real H = 0;      // wall height (m)
  Real gamma = 0;  // unit weight of the soil (kN/m3)
  Real q = 0;      // surcharge beyond the embankment top (kN/m2)
  Real L = 0;      // level part in front of the embankment (m)
  Real N = 0;      // embankment slope 1 : N
  Real Ho = 0;     // embankment height (m)
};

// The weight of soil and surcharge above the plane at omega (kN/m). A plane
// that reaches the wall-top level before the embankment carries nothing more
// than the triangle under the wall-top level.
Real wedgeWeight(const Backfill& b, Real tanAlpha, Real omega);

// P(omega) of the header for the plane at omega.
Real wedgeThrust(const WedgeAngles& a, const Backfill& b, Real omega);

struct Peak {
  Real omega = 0;  // angle of the maximum (rad)
  Real P = 0;      // the maximum
};

// The maximum of f on [lo, hi], f rising then falling there, by golden
// section down to the resolution of long double.
Peak maximise(const std::function<Real(Real)>& f, Real lo, Real hi);

// The largest |f''| found at 21 points evenly spread over [lo, hi], each by
// a central difference.
Real largestCurvature(const std::function<Real(Real)>& f, Real lo, Real hi);

}  // namespace gw::theory
