#include "earth/wedge_verification.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gw::verification {

namespace {

constexpr Real kHalfPi = std::numbers::pi_v<Real> / 2;

}  // namespace

std::string caseName(StabilityCase sc) { return sc == StabilityCase::Normal ? "normal" : "seismic"; }

DesignConditions conditions(float phi, float H, float B3, float q, float KH, float L, float N, float Ho) {
  DesignConditions dc;
  dc.gamma_d = 18;
  dc.phi = phi;
  dc.q = q;
  dc.KH = KH;
  dc.H = H;
  dc.B1 = 0.5f;
  dc.B2 = 0.5f;
  dc.B3 = B3;
  dc.B = store(ext(dc.B1) + ext(dc.B2) + ext(B3));
  dc.L = L;
  dc.N = N;
  dc.Ho = Ho;
  return dc;
}

theory::WedgeAngles storedAngles(const DesignConditions& dc, StabilityCase sc) {
  const float phir = store(ext(dc.phi) * ext(kDegToRad));
  theory::WedgeAngles a;
  a.phi = phir;
  a.alpha = store(std::atan(Real{store(ext(dc.B3) / ext(dc.H))}));
  if (sc == StabilityCase::Seismic) {
    a.delta = store(ext(phir) / 2);
    a.theta = store(std::atan(ext(dc.KH)));
  } else {
    a.delta = store(2 * ext(phir) / 3);
  }
  return a;
}

theory::Backfill backfill(const DesignConditions& dc, StabilityCase sc) {
  return {.H = dc.H,
          .gamma = dc.gamma_d,
          .q = sc == StabilityCase::Normal ? dc.q : 0.0f,
          .L = dc.L,
          .N = dc.N,
          .Ho = dc.Ho};
}

Real rowRounding(int omega, const theory::WedgeAngles& a) {
  const float wr = store(omega * ext(kDegToRad));
  const float fromVertical = store((90 - omega) * ext(kDegToRad));
  const Real misfit = std::fabs(Real{fromVertical} + Real{wr} - kHalfPi);
  const Real geometry = 2 * misfit / std::fabs(std::sin(2 * Real{fromVertical}));
  const Real x = Real{wr} - a.phi + a.theta;
  const Real y = Real{wr} - a.phi - a.delta - a.alpha;
  return geometry + (8 + std::fabs(x / std::tan(x)) + std::fabs(y * std::tan(y))) * kUnit;
}

// The whole-degree search misses the critical plane by at most half a
// degree (plus the rounding of omega_r, below 80 degrees times kUnit). With
// P'(omega*) = 0, Taylor's theorem bounds the loss at the nearer whole degree
// by half the largest |P''| within that reach times its square. The rows rise
// up to the peak and fall after it, so the first fall takes the larger of the
// two rows around the peak.
Verification verify(const DesignConditions& dc, StabilityCase sc) {
  Verification v;
  v.program = searchWedge(dc, sc).result;
  v.angles = storedAngles(dc, sc);
  const theory::Backfill b = backfill(dc, sc);
  const auto P = [&](Real omega) { return theory::wedgeThrust(v.angles, b, omega); };

  v.closed = theory::levelThrust(v.angles, b.gamma, b.H, b.q);
  v.firstWedge = P(store(kFirstOmega * ext(kDegToRad)));
  const theory::Peak peak = theory::maximise(P, v.angles.phi - v.angles.theta, 85 * kDegree);
  v.omegaStar = peak.omega / kDegree;

  const Real reach = kDegree / 2 + 80 * kDegree * kUnit;
  const Real loss = reach * reach / 2 * theory::largestCurvature(P, peak.omega - reach, peak.omega + reach);
  const int below = static_cast<int>(std::floor(v.omegaStar));
  const Real rounding = std::max(rowRounding(below, v.angles), rowRounding(below + 1, v.angles));
  v.shortfall = loss + rounding * v.closed;
  v.excess = rounding * v.closed;

  v.atSample = P(store(v.program.omega * ext(kDegToRad)));
  v.sampleError = rowRounding(v.program.omega, v.angles) * std::fabs(v.atSample);
  return v;
}

DesignConditions levelConditions(const LevelCase& c) { return conditions(c.phi, c.H, c.B3, c.q, c.KH, 0, 1.5f, 0); }

theory::Peak rangeMaximum(const std::function<Real(Real)>& P) {
  Real best = 10 * kDegree;
  Real bestP = P(best);
  for (int i = 1001; i <= 8000; ++i) {
    const Real omega = i * kDegree / 100;
    if (const Real p = P(omega); p > bestP) {
      best = omega;
      bestP = p;
    }
  }
  return theory::maximise(P, std::max(10 * kDegree, best - kDegree / 100),
                          std::min(80 * kDegree, best + kDegree / 100));
}

}  // namespace gw::verification
