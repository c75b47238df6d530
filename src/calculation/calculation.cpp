#include "calculation/calculation.h"

#include <array>
#include <bit>
#include <cstdint>

#include "calculation/classic_checks.h"
#include "model/criteria_profiles.h"
#include "model/input_ranges.h"

namespace gw {

void calculateAfterSearches(Calculation& c, const CalculationOptions& options) {
  const DesignConditions& dc = c.conditions;
  c.wall = computeWallWeight(dc);
  c.water = computeWaterLoads(dc, c.wall);
  for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
    ConditionResult& r = c.of(sc);
    r.sc = sc;
    r.loads = summarizeLoads(sc, dc, c.wall, c.water, r.wedge.result);
    r.checks = evaluateStability(r.loads, dc);
    r.reaction = noTensionReaction(groundReactionLoad(r.loads), dc.B, r.checks.e);
  }
  c.inputsInRange = inputsInRange(dc);
  c.checkTable.clear();
  addClassicChecks(c.checkTable,
                   {dc, c.water, c.normal.checks, c.seismic.checks, c.inputsInRange, options.noHeelTension});
  c.criteria = options.criteria;
  c.practice.profile = criteriaProfile(options.criteria);
  c.practice.count = 0;
  if (c.practice.profile != nullptr) {
    c.practice.inputs = options.practice;
    addPracticeChecks(c.practice, c.checkTable,
                      {dc, c.wall, c.normal.wedge.result, c.seismic.wedge.result, c.largeEarthquake.result,
                       c.sectionThrusts, c.inputsInRange && inputsInRange(options.practice)});
  }
  c.decision = decide(c.checkTable, c.criteria);
}

bool needsLargeEarthquake(const CalculationOptions& options) {
  const CriteriaProfile* profile = criteriaProfile(options.criteria);
  if (profile == nullptr) return false;
  for (const ProfileCondition& c : profile->conditions)
    if (c.kh == SeismicCoefficient::KH_large) return true;
  return false;
}

WedgeInputs largeEarthquakeInputs(const DesignConditions& dc, const PracticeInputs& practice) {
  WedgeInputs in = wedgeInputs(dc, StabilityCase::Seismic);
  in.KH = largeEarthquakeKH(practice);
  return in;
}

bool needsSectionSearches(const CalculationOptions& options, SeismicCoefficient kh) {
  const CriteriaProfile* profile = criteriaProfile(options.criteria);
  return profile != nullptr && checksBody(*profile, kh);
}

WedgeInputs coefficientInputs(const DesignConditions& dc, const PracticeInputs& practice, SeismicCoefficient kh) {
  switch (kh) {
    case SeismicCoefficient::None: return wedgeInputs(dc, StabilityCase::Normal);
    case SeismicCoefficient::Typed: return wedgeInputs(dc, StabilityCase::Seismic);
    case SeismicCoefficient::KH_large: return largeEarthquakeInputs(dc, practice);
  }
  return wedgeInputs(dc, StabilityCase::Normal);
}

namespace {

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The thrusts on the body's parts. At the base joint the part is the wall
// itself (the same inputs over the same width), and its search is the
// wall's own: asked of no source, so a kept search and a fresh one agree.
void searchSections(Calculation& c, const CalculationOptions& options, WedgeSource& source) {
  const DesignConditions& dc = c.conditions;
  const WedgeSearch* whole[] = {&c.normal.wedge, &c.seismic.wedge, &c.largeEarthquake};
  std::array<BodyPart, kBodySections> parts;
  bool partsFormed = false;
  for (SeismicCoefficient kh : {SeismicCoefficient::None, SeismicCoefficient::Typed, SeismicCoefficient::KH_large}) {
    if (!needsSectionSearches(options, kh)) continue;
    if (!partsFormed)
      for (std::size_t k = 0; k < kBodySections; ++k) parts[k] = bodyPart(dc, k);
    partsFormed = true;
    const std::size_t index = static_cast<std::size_t>(kh);
    const WedgeInputs wall = coefficientInputs(dc, options.practice, kh);
    for (std::size_t k = 0; k < kBodySections; ++k) {
      const WedgeInputs in = partWedgeInputs(wall, parts[k]);
      c.sectionThrusts[index][k] = sameBits(in, wall) && sameBits(parts[k].b, dc.B)
                                       ? whole[index]->result
                                       : source.searchPart(kh, k, in, parts[k].b);
    }
  }
}

}  // namespace

void calculate(Calculation& c, const DesignConditions& dc, const CalculationOptions& options, WedgeSource& source) {
  c.conditions = dc;
  source.searchWall(SeismicCoefficient::None, wedgeInputs(dc, StabilityCase::Normal), dc.B, c.normal.wedge);
  source.searchWall(SeismicCoefficient::Typed, wedgeInputs(dc, StabilityCase::Seismic), dc.B, c.seismic.wedge);
  if (needsLargeEarthquake(options))
    source.searchWall(SeismicCoefficient::KH_large, largeEarthquakeInputs(dc, options.practice), dc.B,
                      c.largeEarthquake);
  searchSections(c, options, source);
  calculateAfterSearches(c, options);
}

Calculation calculate(const DesignConditions& dc, const CalculationOptions& options) {
  Calculation c;
  FreshSearches fresh;
  calculate(c, dc, options, fresh);
  return c;
}

}  // namespace gw
