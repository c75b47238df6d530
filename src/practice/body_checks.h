// The checks of the plain-concrete body at a horizontal section: the
// greater edge stress against the allowable compression, the tension at
// the other edge against the allowable bending tension. The allowable
// stresses are the profile's rules (model/criteria_profiles.h) for the
// design strength sigma_ck, times the condition's factor:
//
//   sigma_a = factor * min(sigma_ck / divisor, cap)    (N/mm2)
//
// and the rows compare in kN/m2, the stresses' unit: limit = 1000 sigma_a.
// A section with no compression, or no tension, asks nothing of that check
// (ratio 0).
#pragma once

#include "checks/check_table.h"
#include "model/criteria_profiles.h"
#include "practice/section_stress.h"

namespace gw {

struct BodyAllowable {
  float compression = 0;       // sigma_ca (N/mm2)
  float tension = 0;           // sigma_ta (N/mm2)
  float compressionLimit = 0;  // 1000 sigma_ca (kN/m2)
  float tensionLimit = 0;      // 1000 sigma_ta (kN/m2)
};

BodyAllowable bodyAllowable(const BodyStresses& rules, float factor, float sigma_ck);

// A row's value and the terms of its ratio.
struct BodyDemand {
  float value = 0;
  RowTerms terms;
};

// The greater edge stress, against the compression limit; no demand where
// neither edge is in compression.
BodyDemand compressionDemand(const SectionStress& s, float limit);
// The tension at the edge in tension (a positive number), against the
// tension limit; 0 and no demand where neither edge is in tension.
BodyDemand tensionDemand(const SectionStress& s, float limit);

}  // namespace gw
