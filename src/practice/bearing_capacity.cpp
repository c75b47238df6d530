#include "practice/bearing_capacity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gw {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Extended square(Extended v) { return v * v; }

// The reference values of the size effects: c0 = q0 = 10 kN/m2, B0 = 1 m,
// and their exponent lambda = nu = mu = -1/3.
constexpr Extended kReferencePressure = 10;
constexpr Extended kReferenceWidth = 1;
constexpr Extended kSizeExponent = Extended(-1) / 3;

// A reduced value bounded as the guideline bounds it.
float bounded(Extended v, Extended low, Extended high) { return store(std::clamp(v, low, high)); }

float sizeEffect(float reduced) { return store(std::pow(ext(reduced), kSizeExponent)); }

// theta and Meyerhof's inclination factors of the load; false where it does
// not press the base (V <= 0).
bool inclination(BearingCapacity& b, float phi, float V, float H) {
  if (!(V > 0.0f)) {
    b.qu = b.theta = b.ic = b.iq = b.igamma = kNaN;
    return false;
  }
  // A load inclined either way loses capacity alike.
  b.theta = store(atanOf(store(std::fabs(ext(H)) / ext(V))) / ext(kDegToRad));
  b.ic = b.iq = store(square(1 - ext(b.theta) / 90));
  b.igamma = b.theta >= phi ? 0.0f : store(square(1 - ext(b.theta) / ext(phi)));
  return true;
}

// The overburden beside the base, gamma2 (Df - Dw) + gamma2Below Dw: a dry
// embedment (Dw = 0) adds exact zeros to gamma2 Df.
Extended overburden(const FoundationGround& g) {
  return ext(g.gamma2) * (ext(g.Df) - ext(g.Dw)) + ext(g.gamma2Below) * ext(g.Dw);
}

}  // namespace

BearingFactors bearingFactors(float phi_f) {
  BearingFactors f;
  const float phi = store(ext(phi_f) * ext(kDegToRad));
  const float halfAngle = store((45 + ext(phi_f) / 2) * ext(kDegToRad));
  f.Nq = store(std::exp(ext(kPi) * tanOf(phi)) * square(tanOf(halfAngle)));
  // cot phi has a pole at phi = 0, where N_c tends to pi + 2.
  f.Nc = phi_f == 0.0f ? store(ext(kPi) + 2) : store((ext(f.Nq) - 1) / tanOf(phi));
  f.Ngamma = store((ext(f.Nq) - 1) * tanOf(store(ext(phi) * 14 / 10)));
  return f;
}

FoundationGround submergedGround(FoundationGround g, float hf, float gamma_w) {
  g.gamma1 = store(ext(g.gamma1) - ext(gamma_w));
  g.gamma2Below = store(ext(g.gamma2) - ext(gamma_w));
  const float level = hf > 0.0f ? hf : 0.0f;
  g.Dw = g.Df < level ? g.Df : level;
  return g;
}

BearingCapacity bearingCapacity(const FoundationGround& g, float V, float H, float width) {
  return bearingCapacity(g, bearingFactors(g.phi), V, H, width);
}

BearingCapacity bearingCapacity(const FoundationGround& g, const BearingFactors& factors, float V, float H,
                                float width) {
  BearingCapacity b;
  b.phi = g.phi;
  b.factors = factors;
  b.width = width;
  if (!inclination(b, g.phi, V, H)) return b;
  const BearingFactors& f = b.factors;
  b.qu = store(ext(g.c) * ext(f.Nc) * ext(b.ic) + overburden(g) * ext(f.Nq) * ext(b.iq) +
               ext(g.gamma1) * ext(width) * ext(f.Ngamma) * ext(b.igamma) / 2);
  return b;
}

BearingCapacity guidelineBearingCapacity(const FoundationGround& g, float V, float H, float Bprime,
                                         const ChartFactors& chart) {
  return guidelineBearingCapacity(g, bearingFactors(g.phi), V, H, Bprime, chart);
}

BearingCapacity guidelineBearingCapacity(const FoundationGround& g, const BearingFactors& factors, float V, float H,
                                         float Bprime, const ChartFactors& chart) {
  BearingCapacity b;
  b.phi = g.phi;
  b.factors = factors;
  b.width = Bprime;
  GuidelineTerms& t = b.guideline.emplace();
  t.Dfe = g.Dfe;
  t.q = store(overburden(g));
  t.cStar = bounded(ext(g.c) / kReferencePressure, 1, 10);
  t.qStar = bounded(ext(t.q) / kReferencePressure, 1, 10);
  t.BStar = bounded(ext(Bprime) / kReferenceWidth, 1, std::numeric_limits<Extended>::infinity());
  t.Sc = sizeEffect(t.cStar);
  t.Sq = sizeEffect(t.qStar);
  t.Sgamma = sizeEffect(t.BStar);
  const bool presses = inclination(b, g.phi, V, H);
  t.tanTheta = presses ? store(std::fabs(ext(H)) / ext(V)) : kNaN;
  // The factors for the inclination: the chart's where a checker gives them.
  const auto chosen = [](const std::optional<float>& read, float computed, bool& fromChart) {
    fromChart = read.has_value();
    return read.value_or(computed);
  };
  const BearingFactors& f = b.factors;
  t.inclined.Nc = chosen(chart.Nc, presses ? store(ext(f.Nc) * ext(b.ic)) : kNaN, t.chartNc);
  t.inclined.Nq = chosen(chart.Nq, presses ? store(ext(f.Nq) * ext(b.iq)) : kNaN, t.chartNq);
  t.inclined.Ngamma = chosen(chart.Ngamma, presses ? store(ext(f.Ngamma) * ext(b.igamma)) : kNaN, t.chartNgamma);
  if (!(Bprime > 0.0f)) {
    // No part of the base bears: no capacity, and no embedment ratio.
    t.kappa = kNaN;
    b.qu = presses ? 0.0f : kNaN;
    t.Qu = 0.0f;
    return b;
  }
  t.kappa = store(1 + Extended(3) / 10 * ext(g.Dfe) / ext(Bprime));
  if (!presses) {
    t.Qu = 0.0f;
    return b;
  }
  const BearingFactors& n = t.inclined;
  b.qu = store(ext(t.alpha) * ext(t.kappa) * ext(g.c) * ext(n.Nc) * ext(t.Sc) +
               ext(t.kappa) * ext(t.q) * ext(n.Nq) * ext(t.Sq) +
               ext(g.gamma1) * ext(t.beta) * ext(Bprime) * ext(n.Ngamma) * ext(t.Sgamma) / 2);
  t.Qu = store(ext(Bprime) * ext(b.qu));
  return b;
}

}  // namespace gw
