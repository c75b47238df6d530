// The overall stability of the wall with its ground, one row per condition
// and water case of a profile: the critical slip circle (overall/) of the
// wall's section, dry, or with water the worse of the front levels 0 and
// Hw (the ground below the base submerged, the backfill wet to the same
// level). Made once per case, outside the scan of the front levels.
#pragma once

#include <cstddef>

#include "model/check_words.h"
#include "model/criteria_profiles.h"
#include "model/design_conditions.h"
#include "model/practice_inputs.h"
#include "overall/circle_search.h"
#include "overall/ground_section.h"

namespace gw {

struct OverallCase {
  CheckCondition condition = CheckCondition::Normal;
  bool water = false;
  float level = 0;  // the front level and water table of the deciding search (m)
  float KH = 0;     // the condition's seismic coefficient
  bool surcharge = true;
  bool evaluated = false;  // the foundation ground is given and some circle is valid
  bool needed = true;      // false: a study left it, another check failing
  overall::CircleSearch search;
  std::size_t row = 0;  // the row's index in the checks table
};

// The condition case's search: dry, or with water at the front levels 0
// and Hw, the lower Fs deciding (at equal Fs the level 0).
OverallCase overallCase(const DesignConditions& dc, const PracticeInputs& in, const ProfileCondition& limits, float KH,
                        bool water);

// The section the case's circle was found in, to cut it into slices again
// for a report.
overall::GroundSection overallSection(const DesignConditions& dc, const PracticeInputs& in, const OverallCase& oc);

}  // namespace gw
