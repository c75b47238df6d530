/*
 * Evaluates the thrust in one expression, returning nothing where the formula does not apply.
 */
#include "drawing/closed_form.h"

#include <cmath>

#include "model/numeric_model.h"

namespace gw::drawing {

std::optional<float> closedFormThrust(const DesignConditions& dc, StabilityCase sc, const WedgeAngles& angles) {
  const float q = sc == StabilityCase::Seismic ? 0.0f : dc.q;
  // The seismic case has already set q to zero, so there a surcharge offset L does not matter.
  if (dc.Ho != 0 || (dc.L != 0 && q != 0)) return std::nullopt;
  const Extended phi = angles.phi, delta = angles.delta, alpha = angles.alpha, theta = angles.theta;
  const Extended c = std::cos(delta + alpha + theta);
  const Extended ratio = std::sin(phi + delta) * std::sin(phi - theta) / (c * std::cos(alpha));
  // Written as a negation so that NaN is refused along with a negative ratio, which has no real
  // root.
  if (!(ratio >= 0)) return std::nullopt;
  const Extended root = 1 + std::sqrt(ratio);
  const Extended top = std::cos(phi - theta - alpha);
  const Extended K = top * top / (std::cos(theta) * std::cos(alpha) * std::cos(alpha) * c * root * root);
  const Extended H = dc.H;
  const float P = store(K * (ext(dc.gamma_d) * H * H / 2 + ext(q) * H));
  if (!std::isfinite(P)) return std::nullopt;
  return P;
}

}  // namespace gw::drawing
