#include "calculation/calculation.h"

#include <bit>
#include <cstdint>

#include "calculation/classic_checks.h"
#include "model/criteria_profiles.h"
#include "model/input_ranges.h"

namespace gw {

namespace {

// The wet searches of a calculation, each made when asked for.
class SearchingWetThrusts final : public WetThrusts {
 public:
  SearchingWetThrusts(const DesignConditions& dc, const PracticeInputs& practice) : dc_(dc), practice_(practice) {}
  WedgeResult thrust(SeismicCoefficient kh, std::size_t part, float hb) override {
    const WetSearch s = wetSearch(dc_, practice_, kh, part, hb);
    return searchWedge(s.in, s.B).result;
  }

 private:
  const DesignConditions& dc_;
  const PracticeInputs& practice_;
};

}  // namespace

WetSearch wetSearch(const DesignConditions& dc, const PracticeInputs& practice, SeismicCoefficient kh, std::size_t part,
                    float hb) {
  const WedgeInputs wall = coefficientInputs(dc, practice, kh);
  WetSearch s{wall, dc.B};
  if (part != kWholeWall) {
    const BodyPart p = bodyPart(dc, part);
    s.in = partWedgeInputs(wall, p);
    s.B = p.b;
  }
  s.in = wetInputs(s.in, hb, saturatedUnitWeight(practice, dc.gamma_d), gammaW(practice));
  return s;
}

void calculateAfterSearches(Calculation& c, const CalculationOptions& options, WetThrusts* wet) {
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
    SearchingWetThrusts searching(dc, options.practice);
    addPracticeChecks(c.practice, c.checkTable,
                      {dc, c.wall, c.normal.wedge.result, c.seismic.wedge.result, c.largeEarthquake.result,
                       c.sectionThrusts, c.inputsInRange && inputsInRange(options.practice),
                       wet != nullptr ? wet : &searching, options.onlyFrontLevel});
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

// The searches of the body's parts: at the base joint the part is the wall,
// and its search the wall's own.
void searchSections(Calculation& c, const CalculationOptions& options) {
  const DesignConditions& dc = c.conditions;
  const WedgeSearch* whole[] = {&c.normal.wedge, &c.seismic.wedge, &c.largeEarthquake};
  for (SeismicCoefficient kh : {SeismicCoefficient::None, SeismicCoefficient::Typed, SeismicCoefficient::KH_large}) {
    if (!needsSectionSearches(options, kh)) continue;
    const std::size_t source = static_cast<std::size_t>(kh);
    const WedgeInputs wall = coefficientInputs(dc, options.practice, kh);
    for (std::size_t k = 0; k < kBodySections; ++k) {
      const BodyPart part = bodyPart(dc, k);
      const WedgeInputs in = partWedgeInputs(wall, part);
      c.sectionThrusts[source][k] =
          sameBits(in, wall) && sameBits(part.b, dc.B) ? whole[source]->result : searchWedge(in, part.b).result;
    }
  }
}

}  // namespace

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
