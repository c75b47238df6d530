#include "checks/ground_reaction.h"

#include <cmath>

namespace gw {

NoTensionReaction noTensionReaction(Extended V, float B, float e) {
  NoTensionReaction r;
  const float load = store(V);
  // B / 2 and |e| * 6 are exact in extended precision: the comparisons are
  // those of the real numbers.
  const Extended halfB = ext(B) / 2, eAbs = std::fabs(ext(e));
  if (!std::isfinite(B) || !(B > 0.0f) || !std::isfinite(load) || !(load > 0.0f) || !std::isfinite(e) ||
      !(halfB > eAbs))
    return r;
  r.exists = true;
  r.triangle = eAbs * 6 > ext(B);
  if (r.triangle) {
    r.qmax = store(2 * V / (3 * (halfB - eAbs)));
    r.width = store(3 * (halfB - eAbs));
  } else {
    // The trapezoid's larger end, formed as the report forms Qtoe.
    r.qmax = store(V / ext(B) * ((eAbs * 6) / ext(B) + 1));
    r.width = B;
  }
  return r;
}

}  // namespace gw
