// Everything a trial wedge search reads, in one struct: the search's
// argument, and the key under which a design study keeps its result. The
// search sees no other value of the design, so a value it comes to need is
// added here, and with that to the key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/design_conditions.h"
#include "model/stability_case.h"

namespace gw {

struct WedgeInputs {
  float H = 0;        // wall height (m)
  float B3 = 0;       // heel length: with H the inclination of the back face (m)
  float phi = 0;      // internal friction angle (degrees)
  float gamma_d = 0;  // unit weight of the soil (kN/m3)
  float q = 0;        // surcharge on the backfill (kN/m2): none in an earthquake
  float KH = 0;       // horizontal seismic coefficient: 0 in the normal condition
  float L = 0;        // level length of the backfill (m)
  float N = 0;        // embankment slope 1 : N
  float Ho = 0;       // embankment height (m)
  // The water in the backfill: its level above the base hb (m), the
  // backfill's saturated unit weight below it and the water's unit weight
  // (kN/m3). All three 0 for a dry backfill, so that a dry search has one key.
  float hb = 0;
  float gamma_sat = 0;
  float gamma_w = 0;
  // The formula: normal (delta = 2 phi / 3, theta = 0) or seismic
  // (delta = phi / 2, theta = arctan KH).
  StabilityCase formula = StabilityCase::Normal;
};

// The key is the struct's bytes: no padding may hide among them.
static_assert(sizeof(WedgeInputs) == 12 * sizeof(float) + sizeof(StabilityCase));

// The search of the condition for the design: the normal condition with
// the surcharge, the seismic one with KH and without it.
inline WedgeInputs wedgeInputs(const DesignConditions& dc, StabilityCase sc) {
  const bool seismic = sc == StabilityCase::Seismic;
  return {dc.H, dc.B3, dc.phi, dc.gamma_d, seismic ? 0.0f : dc.q, seismic ? dc.KH : 0.0f, dc.L, dc.N, dc.Ho,
          0.0f, 0.0f,  0.0f,   sc};
}

// The same search with the backfill wet to hb above the base; a level of 0
// (or below) is the dry search, key and all.
inline WedgeInputs wetInputs(WedgeInputs in, float hb, float gamma_sat, float gamma_w) {
  if (!(hb > 0.0f)) {
    in.hb = in.gamma_sat = in.gamma_w = 0.0f;
    return in;
  }
  in.hb = hb;
  in.gamma_sat = gamma_sat;
  in.gamma_w = gamma_w;
  return in;
}

// Equal bit for bit (so -0 and +0 differ, and a NaN equals itself).
inline bool sameBits(const WedgeInputs& a, const WedgeInputs& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline std::size_t hashBits(const WedgeInputs& in) {
  unsigned char bytes[sizeof in];
  std::memcpy(bytes, &in, sizeof in);
  std::size_t h = 0x9E3779B97F4A7C15u;
  for (std::size_t i = 0; i < sizeof in; i += 4) {
    std::uint32_t word;
    std::memcpy(&word, bytes + i, 4);
    h = (h ^ word) * 0xFF51AFD7ED558CCDu;
  }
  return h ^ (h >> 32);
}

}  // namespace gw
