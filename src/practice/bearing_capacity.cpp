#include "practice/bearing_capacity.h"

#include <cmath>
#include <limits>

namespace gw {

namespace {

Extended square(Extended v) { return v * v; }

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
  b.factors = factors;
  b.width = width;
  if (!(V > 0.0f)) {
    b.qu = b.theta = b.ic = b.iq = b.igamma = std::numeric_limits<float>::quiet_NaN();
    return b;
  }
  // A load inclined either way loses capacity alike.
  b.theta = store(atanOf(store(std::fabs(ext(H)) / ext(V))) / ext(kDegToRad));
  b.ic = b.iq = store(square(1 - ext(b.theta) / 90));
  b.igamma = b.theta >= g.phi ? 0.0f : store(square(1 - ext(b.theta) / ext(g.phi)));
  const BearingFactors& f = b.factors;
  // A dry embedment (Dw = 0) adds exact zeros to gamma2 Df.
  const Extended overburden = ext(g.gamma2) * (ext(g.Df) - ext(g.Dw)) + ext(g.gamma2Below) * ext(g.Dw);
  b.qu = store(ext(g.c) * ext(f.Nc) * ext(b.ic) + overburden * ext(f.Nq) * ext(b.iq) +
               ext(g.gamma1) * ext(width) * ext(f.Ngamma) * ext(b.igamma) / 2);
  return b;
}

}  // namespace gw
