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

}  // namespace gw
