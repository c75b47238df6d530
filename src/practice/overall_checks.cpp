/*
 * Searches the critical slip circle of one condition case; the search and a later report both
 * build their ground through overallSection, so the case's water, level and surcharge fix the
 * section.
 */
#include "practice/overall_checks.h"

#include <optional>

namespace gw {

overall::GroundSection overallSection(const DesignConditions& dc, const PracticeInputs& in, const OverallCase& oc) {
  return overall::wallSection(dc, in, {oc.water ? std::optional<float>(oc.level) : std::nullopt, oc.surcharge});
}

OverallCase overallCase(const DesignConditions& dc, const PracticeInputs& in, const ProfileCondition& limits, float KH,
                        bool water) {
  OverallCase oc;
  oc.condition = limits.condition;
  oc.water = water;
  oc.KH = KH;
  oc.surcharge = limits.kh == SeismicCoefficient::None;
  if (!foundationGiven(in)) return oc;
  oc.search = overall::searchCircles(overallSection(dc, in, oc), KH);
  if (water) {
    // The level must be set before overallSection reads it.
    OverallCase high = oc;
    high.level = dc.Hw;
    high.search = overall::searchCircles(overallSection(dc, in, high), KH);
    // Where level 0 found no circle, one found at Hw decides whatever its Fs.
    if (high.search.found && (!oc.search.found || high.search.Fs < oc.search.Fs)) oc = high;
  }
  oc.evaluated = oc.search.found;
  return oc;
}

}  // namespace gw
