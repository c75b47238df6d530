// The forces on a horizontal section of the wall body and the stresses at
// its two edges. The part above the section carries its weight W', the
// earth pressure of its own trial wedge search (Pah, Pav at x, y), in an
// earthquake its inertia KH W', and the front water standing above the
// section, hw' = max(0, Hw - (H - h)): its static pressure Ps and its
// weight Ww on the front face, in an earthquake the hydrodynamic pressure
// Pd, as the profiles take them on the whole wall (toe_moments.h), and the
// backfill's water above the section, hb' = max(0, Hb - (H - h)), on the
// part's back face (the part's thrust is then its wet search); no uplift
// inside the body. With the moments Mr, Mo about the section's
// front edge:
//
//   N = W' + Pav + Ww
//   M = N b/2 - (Mr - Mo)       about the section's centre, turning toward the front positive
//   sigma = N/b ± 6 M / b^2     the front edge (+) and the back edge (-); compression positive
//
// At the base joint without water, N and M are the ground reaction's V and
// V e, and the stresses the trapezoid V/B (1 ± 6e/B).
#pragma once

#include "earth/wedge_search.h"
#include "model/design_conditions.h"
#include "practice/body_sections.h"
#include "practice/toe_moments.h"
#include "wall/wall_weight.h"

namespace gw {

struct SectionStress {
  BodyPart part;
  WedgeResult thrust;  // the part's earth pressure, (x, y) from the section's front edge
  ToeMoments loads;    // the forces on the part and their moments about the section's front edge (no e, no reaction)
  float N = 0;         // the vertical force on the section (kN/m)
  float M = 0;         // the moment about its centre (kN·m/m)
  float front = 0;     // the stress at the front edge (kN/m2), compression positive
  float back = 0;      // at the back edge (kN/m2)
};

struct SectionLoads {
  const DesignConditions& dc;  // the wall's
  const BodyPart& part;
  const WallWeight& weight;   // the part's
  const WedgeResult& thrust;  // the part's
  float KH;
  float Hw;  // the water level in front of the wall (m); 0 without water
  float gamma_w;
  float Hb = 0;  // the water level in the backfill (m); 0 for a dry backfill
};

// The front water standing above a section at depth h: max(0, Hw - (H - h)).
float waterAboveSection(float Hw, float H, float h);

SectionStress sectionStress(const SectionLoads& in);

}  // namespace gw
