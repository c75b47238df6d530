// A slip circle cut into slices, and its safety factor by the simplified
// slice method (the modified Fellenius method Japanese practice uses) and
// by the simplified Bishop method:
//
//   Fs = Σ{c·l + [(W − u·b)·cos α − kh·W·sin α]·tan φ} / Σ{W·sin α + kh·W·h/r}
//   Fs = Σ{[c·b + (W − u·b)·tan φ] / m_α} / Σ{W·sin α + kh·W·h/r},
//        m_α = cos α + sin α·tan φ / Fs
//
// W a slice's weight (soil, the wall, the water above the ground and the
// surcharge on it; kh·W the inertia of its soil and wall alone), b its
// width, l its base's length, α the base's inclination (sin α = (x − xc)/r:
// the mass slides towards the front, −x), u the pore pressure at the base,
// h the height of the slice's centroid below the centre.
#pragma once

#include <array>
#include <cstddef>

#include "overall/ground_section.h"

namespace gw::overall {

struct Circle {
  float x = 0, y = 0, radius = 0;  // centre and radius (m)
};

struct Slice {
  float x = 0;     // the middle of the slice
  float b = 0;     // width
  float base = 0;  // height of the slip surface at x
  float sinA = 0, cosA = 0;
  float W = 0;           // total weight, with the water and the surcharge on it (kN/m)
  float Wi = 0;          // the weight an earthquake accelerates: soil and wall
  float h = 0;           // the centroid of Wi below the centre
  float u = 0;           // pore pressure at the base (kN/m2)
  float c = 0, phi = 0;  // of the soil at the base
  float l = 0;           // length of the base
};

// Slices of about 1/kSliceCount of the sliding mass's width, and more at
// the breaks of the surface, the body, the layers and the water: halving
// them moves Fs by less than 0.2 % (tests/overall/slices_test.cpp).
inline constexpr int kSliceCount = 40;
inline constexpr std::size_t kMostSlices = 4 * kSliceCount + 32;

struct SlicedCircle {
  bool valid = false;           // the circle cuts the ground between two exits and passes below the body
  float xFront = 0, xBack = 0;  // where the slip surface leaves the ground
  std::array<Slice, kMostSlices> slices{};
  std::size_t count = 0;
};

// Cuts the sliding mass above the arc between its two exits (the soil
// above the arc, not all soil inside the circle) into slices. Invalid where
// the arc does not leave the ground twice, the sliding mass does not hold
// the whole body with the arc below its base, or the slices would be more
// than kMostSlices (sliceCount above 4 kSliceCount).
SlicedCircle sliceCircle(const GroundSection& s, const Circle& c, int sliceCount = kSliceCount);

// One slice's terms of the modified Fellenius method: c·l + N'·tan φ and
// W·sin α + kh·W·h/r, each rounded once for a table; the sums below add
// the unrounded terms.
struct SliceTerms {
  float resisting = 0, driving = 0;
};
SliceTerms sliceTerms(const Slice& s, const Circle& c, float kh);

struct SliceSums {
  float resisting = 0;  // the numerator
  float driving = 0;    // the denominator
  float Fs = 0;
};

// The modified Fellenius method; a slice's effective normal force below
// zero counts as zero.
SliceSums fellenius(const SlicedCircle& sc, const Circle& c, float kh);
// The simplified Bishop method, iterated from the Fellenius value until Fs
// moves by less than 1e-6 of itself.
SliceSums bishop(const SlicedCircle& sc, const Circle& c, float kh);

}  // namespace gw::overall
