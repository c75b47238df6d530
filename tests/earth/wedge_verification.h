// One search of the calculation set against the classical earth pressure
// theory, shared by the verification tests and by the tables they write into
// docs/verification.md.
#pragma once

#include <functional>
#include <string>

#include "earth/earth_pressure_theory.h"
#include "earth/wedge_search.h"
#include "model/design_conditions.h"
#include "model/numeric_model.h"
#include "model/stability_case.h"

namespace gw::verification {

using theory::Real;

// Unit roundoff of float: a value stored to float moves by at most this
// fraction of itself.
inline constexpr Real kUnit = 0x1p-24L;
// The calculation's degree in radians (0.017453294 as a float, one unit in
// the last place above the float nearest pi/180). The closed forms are
// evaluated with the angles exactly as the calculation stores them (phi
// times this constant, then stored, and so on), so the constant costs
// nothing in the comparison; the one place it still shows is that
// (90 - omega) times it is not pi/2 - omega times it, which rowRounding
// accounts for.
inline constexpr Real kDegree = kDegToRad;

inline constexpr StabilityCase kCases[] = {StabilityCase::Normal, StabilityCase::Seismic};

std::string caseName(StabilityCase sc);

// Design conditions with gamma_d = 18 kN/m3 and B1 = B2 = 0.5 m.
DesignConditions conditions(float phi, float H, float B3, float q, float KH, float L, float N, float Ho);

// The angles of the condition as the calculation stores them: two thirds of
// phi for the wall friction in the normal condition, half of it in an
// earthquake.
theory::WedgeAngles storedAngles(const DesignConditions& dc, StabilityCase sc);

// The seismic search leaves the surcharge out.
theory::Backfill backfill(const DesignConditions& dc, StabilityCase sc);

// A bound on the relative error of a level-backfill row's thrust against the
// wedge function at the row's angle omega_r, first order in kUnit:
// - the wedge width uses tan a, a = (90 - omega) degrees, for cot omega_r;
//   the two angles miss pi/2 by m, which moves tan a by 2m / sin 2a of itself;
// - l1, ta1, wd and w (or l1, wq, w) are each stored once: 4 kUnit;
// - sin x and cos y are taken of x and y stored to float, which moves them by
//   |x cot x| and |y tan y| kUnit, and their values are stored: 2 kUnit more,
//   1 more for cos y times cos theta;
// - the thrust itself is stored: 1 kUnit.
// The extended-precision evaluation adds some 1e-18, which no bound here sees.
Real rowRounding(int omega, const theory::WedgeAngles& a);

// One search against the theory.
struct Verification {
  WedgeResult program;
  theory::WedgeAngles angles;
  Real firstWedge = 0;   // the wedge function at omega = 10 (kN/m)
  Real closed = 0;       // Coulomb or Mononobe-Okabe (kN/m)
  Real omegaStar = 0;    // the critical plane, in the calculation's degrees
  Real shortfall = 0;    // closed - Pa may reach this (kN/m)
  Real excess = 0;       // Pa - closed may reach this (kN/m), by rounding alone
  Real atSample = 0;     // the wedge function at the program's angle (kN/m)
  Real sampleError = 0;  // |Pa - atSample| may reach this (kN/m)
};

// The whole-degree search misses the critical plane by at most half a
// degree (plus the rounding of omega_r, below 80 degrees times kUnit). With
// P'(omega*) = 0, Taylor's theorem bounds the loss at the nearer whole degree
// by half the largest |P''| within that reach times its square. The rows rise
// up to the peak and fall after it, so the first fall takes the larger of the
// two rows around the peak.
Verification verify(const DesignConditions& dc, StabilityCase sc);

struct LevelCase {
  float phi, H, B3, q, KH;
};

// The worked example first, then six walls for each phi: heights 3, 5 and
// 8 m, back slopes B3 / H of 0, 0.2 and 0.4, surcharges 0 to 20 kN/m2 and
// seismic coefficients 0 to 0.3.
inline constexpr LevelCase kLevelCases[] = {
    {30, 5, 1, 10, 0.15f},    {20, 3, 0, 0, 0.1f},     {20, 5, 1, 10, 0.2f},     {20, 8, 3.2f, 20, 0.3f},
    {20, 5, 0, 20, 0},        {20, 8, 1.6f, 0, 0.15f}, {20, 3, 1.2f, 10, 0.05f}, {25, 3, 0, 0, 0.1f},
    {25, 5, 1, 10, 0.2f},     {25, 8, 3.2f, 20, 0.3f}, {25, 5, 0, 20, 0},        {25, 8, 1.6f, 0, 0.15f},
    {25, 3, 1.2f, 10, 0.05f}, {30, 3, 0, 0, 0.1f},     {30, 5, 1, 10, 0.2f},     {30, 8, 3.2f, 20, 0.3f},
    {30, 5, 0, 20, 0},        {30, 8, 1.6f, 0, 0.15f}, {30, 3, 1.2f, 10, 0.05f}, {35, 3, 0, 0, 0.1f},
    {35, 5, 1, 10, 0.2f},     {35, 8, 3.2f, 20, 0.3f}, {35, 5, 0, 20, 0},        {35, 8, 1.6f, 0, 0.15f},
    {35, 3, 1.2f, 10, 0.05f}, {40, 3, 0, 0, 0.1f},     {40, 5, 1, 10, 0.2f},     {40, 8, 3.2f, 20, 0.3f},
    {40, 5, 0, 20, 0},        {40, 8, 1.6f, 0, 0.15f}, {40, 3, 1.2f, 10, 0.05f}, {45, 3, 0, 0, 0.1f},
    {45, 5, 1, 10, 0.2f},     {45, 8, 3.2f, 20, 0.3f}, {45, 5, 0, 20, 0},        {45, 8, 1.6f, 0, 0.15f},
    {45, 3, 1.2f, 10, 0.05f},
};

// L = 0 and Ho = 0.
DesignConditions levelConditions(const LevelCase& c);

// The maximum of the wedge function over the search range, 10 to 80
// degrees: every hundredth of a degree, then a golden section around the
// best. Under an embankment the function may have kinks but no second peak
// within a hundredth of a degree.
theory::Peak rangeMaximum(const std::function<Real(Real)>& P);

}  // namespace gw::verification
