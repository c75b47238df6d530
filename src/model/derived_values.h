// The four values derived from the typed design conditions, formed exactly
// as the dialogue forms them: one formula each, evaluated in extended
// precision and rounded once.
#pragma once

#include "model/design_conditions.h"
#include "model/numeric_model.h"

namespace gw {

// B = (B1 + B2) + B3, added in this order: B1 = 16777216, B2 = B3 = 1 gives
// 16777218, where float additions one by one would give 16777216.
inline float baseWidth(const DesignConditions& dc) { return store(ext(dc.B1) + ext(dc.B2) + ext(dc.B3)); }
// N1 = B1 / H; H = 0 gives an infinity or, with B1 = 0, a NaN.
inline float frontSlope(const DesignConditions& dc) { return store(ext(dc.B1) / ext(dc.H)); }
// N2 = B3 / H.
inline float backSlope(const DesignConditions& dc) { return store(ext(dc.B3) / ext(dc.H)); }
// Ho / H.
inline float heightRatio(const DesignConditions& dc) { return store(ext(dc.Ho) / ext(dc.H)); }

// Sets B, N1, N2 and Ho_H from the typed values.
inline void deriveValues(DesignConditions& dc) {
  dc.B = baseWidth(dc);
  dc.N1 = frontSlope(dc);
  dc.N2 = backSlope(dc);
  dc.Ho_H = heightRatio(dc);
}

}  // namespace gw
