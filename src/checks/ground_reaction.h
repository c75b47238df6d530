// The ground reaction under the base without tension: the soil cannot pull
// the base down, so where the trapezoid V/B (1 ± 6e/B) would turn negative
// (|e| > B/6) the pressure is a triangle under the edge the resultant is
// nearer to, with its centroid under the resultant:
//
//   |e| <= B/6:        q_max = V/B (1 + 6|e|/B),       contact width B
//   B/6 < |e| < B/2:   q_max = 2V / (3(B/2 - |e|)),    contact width 3(B/2 - |e|)
//
// At |e| = B/6 both give 2V/B. Where |e| >= B/2 (or V, B or e is not a
// number) no part of the base is in compression and there is no reaction.
// The bounds B/6 and B/2 are compared as real numbers (6|e| > B), not as
// rounded floats.
#pragma once

#include "model/numeric_model.h"

namespace gw {

struct NoTensionReaction {
  bool exists = false;    // |e| < B/2 with B > 0 and finite numbers
  bool triangle = false;  // the base lifts: |e| > B/6
  float qmax = 0;         // the peak pressure (kN/m2)
  float width = 0;        // the width of the base in contact (m)
};

// `V` is the vertical load of the reaction, unrounded as the check forms it
// (ΣV + U where the buoyancy is added back).
NoTensionReaction noTensionReaction(Extended V, float B, float e);

}  // namespace gw
