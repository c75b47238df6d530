// The horizontal sections of the wall body and the part of the wall above
// each: depths h = H/4, H/2, 3H/4 below the crest and the base joint h = H.
// The part above a section is a wall of height h with the crest width B2,
// the same face batters and the same backfill, surcharge and soil:
//
//   B1' = B1 h / H,  B3' = B3 h / H,  b = (B1' + B2) + B3'
//
// each formed in extended precision and stored once, so that at h = H the
// part is the whole wall bit for bit (B1' = B1, B3' = B3, b = B) and its
// trial wedge search is the wall's own.
#pragma once

#include <array>
#include <cstddef>

#include "earth/wedge_inputs.h"
#include "model/criteria_profiles.h"
#include "model/design_conditions.h"
#include "wall/wall_weight.h"

namespace gw {

struct BodyPart {
  float h = 0;   // depth of the section below the crest: the part's height (m)
  float B1 = 0;  // B1' (m)
  float B2 = 0;  // the crest width (m)
  float B3 = 0;  // B3' (m)
  float b = 0;   // the section's width (m)
};

// The part above section k (0: H/4, ..., 3: the base joint).
BodyPart bodyPart(const DesignConditions& dc, std::size_t k);

// The part as a wall of its own: H = h, B1 = B1', B3 = B3', B = b, with
// the wall's batters N1 and N2 and everything else the wall's.
DesignConditions partConditions(const DesignConditions& dc, const BodyPart& part);

// The wall's search inputs for the part: H = h and B3 = B3'.
WedgeInputs partWedgeInputs(const WedgeInputs& wall, const BodyPart& part);

// The parts of a design and their self-weights (a condition changes
// neither).
struct BodyParts {
  std::array<BodyPart, kBodySections> part{};
  std::array<WallWeight, kBodySections> weight{};
};

BodyParts bodyParts(const DesignConditions& dc);

}  // namespace gw
