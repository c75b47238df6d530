#include "calculation/calculation.h"

#include <bit>
#include <cstdint>
#include <optional>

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

// The search of the part above section k, or null where the part is the
// wall itself (at the base joint) and its search the wall's own.
std::optional<WedgeSearch> partSearch(const DesignConditions& dc, const PracticeInputs& practice, SeismicCoefficient kh,
                                      std::size_t k) {
  const BodyPart part = bodyPart(dc, k);
  const WedgeInputs wall = coefficientInputs(dc, practice, kh);
  const WedgeInputs in = partWedgeInputs(wall, part);
  if (sameBits(in, wall) && sameBits(part.b, dc.B)) return std::nullopt;
  return searchWedge(in, part.b);
}

const WedgeSearch& wholeSearch(const Calculation& c, SeismicCoefficient kh) {
  const WedgeSearch* whole[] = {&c.normal.wedge, &c.seismic.wedge, &c.largeEarthquake};
  return *whole[static_cast<std::size_t>(kh)];
}

// The searches of the body's parts.
void searchSections(Calculation& c, const CalculationOptions& options) {
  for (SeismicCoefficient kh : {SeismicCoefficient::None, SeismicCoefficient::Typed, SeismicCoefficient::KH_large}) {
    if (!needsSectionSearches(options, kh)) continue;
    for (std::size_t k = 0; k < kBodySections; ++k) {
      const std::optional<WedgeSearch> own = partSearch(c.conditions, options.practice, kh, k);
      c.sectionThrusts[static_cast<std::size_t>(kh)][k] = own ? own->result : wholeSearch(c, kh).result;
    }
  }
}

}  // namespace

WedgeSearch sectionSearch(const Calculation& calc, SeismicCoefficient kh, std::size_t k) {
  std::optional<WedgeSearch> own = partSearch(calc.conditions, calc.practice.inputs, kh, k);
  return own ? std::move(*own) : wholeSearch(calc, kh);
}

Calculation calculate(const DesignConditions& dc, const CalculationOptions& options) {
  Calculation c;
  c.conditions = dc;
  c.normal.wedge = searchWedge(dc, StabilityCase::Normal);
  c.seismic.wedge = searchWedge(dc, StabilityCase::Seismic);
  if (needsLargeEarthquake(options)) c.largeEarthquake = searchWedge(largeEarthquakeInputs(dc, options.practice), dc.B);
  searchSections(c, options);
  calculateAfterSearches(c, options);
  return c;
}

}  // namespace gw
