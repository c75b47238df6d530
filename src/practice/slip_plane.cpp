#include "practice/slip_plane.h"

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
  // Where the plane at theta_2 through the heel meets the surface: its
  // width at the wall-top level from the crest's back edge, then beyond the
  // level stretch, then at the embankment's height (as the trial wedges
  // measure them).
  const Extended widthPerHeight = tanOf(store(ext(sloped.angle) * ext(kDegToRad)));
  const float l1 = store(widthPerHeight * ext(dc.H) + ext(dc.B3));
  const float l2 = store(ext(l1) - ext(dc.L));
  const float l3 = store(ext(l2) - ext(dc.Ho) * ext(dc.N) + widthPerHeight * ext(dc.Ho));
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
