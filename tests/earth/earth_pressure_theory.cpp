/*
 * Computes active thrust by two independent routes: a closed form for level ground, and the
 * equilibrium of one trial wedge, whose weight feeds its thrust. A caller wraps the latter as a
 * function of omega and searches it for the peak, which matches the closed form on level ground.
 * No state is shared.
 */
#include "earth/earth_pressure_theory.h"

#include <cmath>

namespace gw::theory {

Real activeCoefficient(const WedgeAngles& a) {
  const Real c = std::cos(a.delta + a.alpha + a.theta);
  const Real root = std::sqrt(std::sin(a.phi + a.delta) * std::sin(a.phi - a.theta) / (c * std::cos(a.alpha)));
  const Real numerator = std::pow(std::cos(a.phi - a.theta - a.alpha), 2);
  return numerator / (std::cos(a.theta) * std::pow(std::cos(a.alpha), 2) * c * std::pow(1 + root, 2));
}

Real levelThrust(const WedgeAngles& a, Real gamma, Real H, Real q) {
  return activeCoefficient(a) * (gamma * H * H / 2 + q * H);
}

Real wedgeWeight(const Backfill& b, Real tanAlpha, Real omega) {
  const Real cot = 1 / std::tan(omega);
  const Real l1 = b.H * (cot + tanAlpha);  // width at the wall-top level
  const Real lower = b.gamma * b.H * l1 / 2;
  const Real l2 = l1 - b.L;  // beyond the toe of the embankment
  if (!(l2 > 0)) return lower;
  const Real l3 = l2 + b.Ho * (cot - b.N);  // at the embankment top
  // At l3 = 0 the plane just reaches the embankment's top edge and the surcharge term vanishes.
  // Below zero, with Ho > 0, N must exceed cot, so the division for z is by a positive number.
  if (l3 >= 0) return lower + b.gamma * (l2 + l3) / 2 * b.Ho + b.q * l3;
  // The plane meets the slope at the height z above the wall-top level.
  const Real z = l2 / (b.N - cot);
  return lower + b.gamma * l2 * z / 2;
}

Real wedgeThrust(const WedgeAngles& a, const Backfill& b, Real omega) {
  const Real W = wedgeWeight(b, std::tan(a.alpha), omega);
  return W * std::sin(omega - a.phi + a.theta) / (std::cos(omega - a.phi - a.delta - a.alpha) * std::cos(a.theta));
}

Peak maximise(const std::function<Real(Real)>& f, Real lo, Real hi) {
  const Real r = (std::sqrt(Real{5}) - 1) / 2;
  Real x1 = hi - r * (hi - lo), x2 = lo + r * (hi - lo);
  Real f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < 200 && hi - lo > 1e-15L; ++i) {
    // Because r² = 1 - r, the surviving inner point lands exactly where the narrowed interval
    // needs one, so each pass calls f once.
    if (f1 < f2) {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + r * (hi - lo);
      f2 = f(x2);
    } else {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - r * (hi - lo);
      f1 = f(x1);
    }
  }
  return f1 < f2 ? Peak{x2, f2} : Peak{x1, f1};
}

Real largestCurvature(const std::function<Real(Real)>& f, Real lo, Real hi) {
  constexpr Real step = 1e-4L;
  Real largest = 0;
  for (int i = 0; i <= 20; ++i) {
    const Real x = lo + (hi - lo) * i / 20;
    // The end samples call f one step outside [lo, hi], so it must be defined there.
    const Real second = (f(x + step) - 2 * f(x) + f(x - step)) / (step * step);
    largest = std::fmax(largest, std::fabs(second));
  }
  return largest;
}

}  // namespace gw::theory
