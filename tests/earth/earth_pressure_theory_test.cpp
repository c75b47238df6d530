#include "earth/earth_pressure_theory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace gw::theory {
namespace {

constexpr Real kDegree = std::numbers::pi_v<Real> / 180;

// Both sides are long double formulas a few dozen operations deep, and the
// golden section leaves the value within a few units of long double
// precision (1e-19) of the peak: 1e-15 is far above either.
constexpr Real kAgreement = 1e-15L;

TEST(EarthPressureTheory, RankineWithoutWallFriction) {
  for (Real phi : {20.0L, 30.0L, 40.0L}) {
    const Real want = std::pow(std::tan((45 - phi / 2) * kDegree), 2);
    EXPECT_NEAR(want, activeCoefficient({phi * kDegree, 0, 0, 0}), kAgreement * want) << "phi=" << phi;
  }
  EXPECT_NEAR(1.0L / 3, activeCoefficient({30 * kDegree, 0, 0, 0}), kAgreement);
}

// The closed form is the maximum of the wedge function it was derived from:
// a wrong sign of alpha or theta, or a surcharge entered with a wrong factor,
// moves the one away from the other by whole percents.
struct PeakCase {
  Real phi, delta, alpha, theta;  // degrees
  Real q;                         // kN/m2
};
constexpr PeakCase kPeakCases[] = {
    {30, 20, 11.309932474020213L, 0, 10},                  // tan alpha = 0.2
    {30, 15, 11.309932474020213L, 8.530765609948133L, 0},  // kh = 0.15
    {20, 40.0L / 3, 0, 0, 20},
    {20, 10, 21.80140948635181L, 16.69924423399362L, 0},  // tan alpha = 0.4, kh = 0.3
    {45, 30, 21.80140948635181L, 0, 0},
    {45, 22.5, 0, 11.309932474020213L, 0},  // kh = 0.2
    {35, 0, 0, 0, 15},
};

TEST(EarthPressureTheory, ClosedFormIsTheWedgeMaximum) {
  for (const auto& c : kPeakCases) {
    const WedgeAngles a{c.phi * kDegree, c.delta * kDegree, c.alpha * kDegree, c.theta * kDegree};
    const Backfill level{.H = 5, .gamma = 18, .q = c.q};
    const auto P = [&](Real omega) { return wedgeThrust(a, level, omega); };
    const Peak peak = maximise(P, a.phi - a.theta, 85 * kDegree);
    const Real closed = levelThrust(a, level.gamma, level.H, level.q);
    EXPECT_NEAR(closed, peak.P, kAgreement * closed)
        << "phi=" << c.phi << " delta=" << c.delta << " alpha=" << c.alpha << " theta=" << c.theta << " q=" << c.q;
    // A true maximum, not an end of the interval.
    EXPECT_GT(peak.P, P(peak.omega - kDegree));
    EXPECT_GT(peak.P, P(peak.omega + kDegree));
  }
}

// Wedge weights worked by hand for H = 1, a vertical back (alpha = 0) and
// the plane at 45 degrees: the triangle under the wall top is 1 wide at the
// top and weighs gamma / 2.
struct WeightCase {
  Real L, N, Ho;
  Real want;  // gamma = 2, q = 10
};
constexpr WeightCase kWeightCases[] = {
    {0, 1.5, 0, 1 + 10},        // level, loaded over the whole width 1
    {0.25L, 1.5, 0, 1 + 7.5L},  // loaded beyond L only
    {0, 1, 0.5L, 1 + 1 + 10},   // plane parallel to the slope: a 0.5 x 1 band, loaded width 1
    {0, 3, 1, 1 + 0.5L},        // meets the slope at 1 / (3 - 1) = 0.5: triangle 1 x 0.5 / 2
    {0.5L, 2, 1, 1 + 0.25L},    // meets at 0.5 / (2 - 1) = 0.5: triangle 0.5 x 0.5 / 2
    {2, 1.5, 1, 1},             // the plane surfaces before the embankment
};

TEST(EarthPressureTheory, WedgeWeightUnderAnEmbankment) {
  for (const auto& c : kWeightCases) {
    const Backfill b{.H = 1, .gamma = 2, .q = 10, .L = c.L, .N = c.N, .Ho = c.Ho};
    EXPECT_NEAR(c.want, wedgeWeight(b, 0, 45 * kDegree), 1e-15L) << "L=" << c.L << " N=" << c.N << " Ho=" << c.Ho;
  }
}

}  // namespace
}  // namespace gw::theory
