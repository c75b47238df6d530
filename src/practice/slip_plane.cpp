#include "practice/slip_plane.h"

#include <algorithm>
#include <cmath>

#include "model/numeric_model.h"

namespace gw {

SlipPlane secondSlipPlane(float phi, float beta, float KH) {
  const Extended degree = ext(kDegToRad);
  const float thetaK = store(atanOf(KH) / degree);
  const float slope = store(ext(beta) + ext(thetaK));
  const float sinDelta = store(sinOf(store(ext(slope) * degree)) / sinOf(store(ext(phi) * degree)));
  if (!(1.0f >= sinDelta)) return {0.0f, false};
  const float delta = store(std::asin(ext(sinDelta)) / degree);
  const float angle = store(45 - ext(phi) / 2 - (ext(delta) - ext(slope)) / 2 - ext(thetaK));
  return {angle > 0.0f ? angle : 0.0f, true};
}

SlipPlane heelSlipPlane(const DesignConditions& dc, float beta, float KH) {
  const SlipPlane sloped = secondSlipPlane(dc.phi, beta, KH);
  if (!(dc.Ho > 0.0f) || !(beta > 0.0f)) return sloped;
  // The plane rises from the heel toward the wall, over the back face's
  // lean: it crosses the wall-top level B3 - H tan(theta_2) behind the
  // crest's back edge (at the edge where it would pass in front of it).
  // Beyond the level stretch L it runs under the embankment's slope, which
  // it meets unless it reaches the embankment's height first (beyond the
  // crest of the bank: l3 >= 0).
  const Extended widthPerHeight = tanOf(store(ext(sloped.angle) * ext(kDegToRad)));
  const float l1 = std::max(0.0f, store(ext(dc.B3) - widthPerHeight * ext(dc.H)));
  const float l2 = store(ext(l1) - ext(dc.L));
  const float l3 = store(ext(l2) - ext(dc.Ho) * ext(dc.N) - widthPerHeight * ext(dc.Ho));
  const bool onSlope = l2 >= 0.0f && 0.0f > l3;
  return onSlope ? sloped : secondSlipPlane(dc.phi, 0.0f, KH);
}

BackFaceLean backFaceLean(const DesignConditions& dc, float alphaRadians, float betaRadians, float KH) {
  const Extended degree = ext(kDegToRad);
  BackFaceLean lean;
  lean.alpha = store(ext(alphaRadians) / degree);
  const float slope = dc.Ho > 0.0f ? store(ext(betaRadians) / degree) : 0.0f;
  lean.plane = heelSlipPlane(dc, slope, KH);
  lean.beta = lean.plane.angle == secondSlipPlane(dc.phi, slope, KH).angle ? slope : 0.0f;
  lean.beyond = lean.alpha > lean.plane.angle;
  return lean;
}

}  // namespace gw
