/*
 * Runs a design's calculation into one Calculation record, which each step reads and extends.
 * calculate() stores the conditions, has the WedgeSource fill the wall's trial wedge searches,
 * then takes the thrusts on the body's parts, and calculateAfterSearches() derives loads, checks
 * and the decision from them. The order matters: the parts are cut from the stored conditions and
 * may borrow the wall's own result, and the load summaries read the search results. Dry, wet and
 * report searches share ownPartInputs(), so they agree on which part counts as the whole wall.
 */
#include "calculation/calculation.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "calculation/classic_checks.h"
#include "model/criteria_profiles.h"
#include "model/input_ranges.h"

namespace gw {

bool needsLargeEarthquake(const CalculationOptions& options) {
  const CriteriaProfile* profile = criteriaProfile(options.criteria);
  // Without a profile there are no conditions to look through, so the large earthquake's search is
  // not asked for.
  if (profile == nullptr) return false;
  for (const ProfileCondition& c : profile->conditions)
    if (c.kh == SeismicCoefficient::KH_large) return true;
  return false;
}

WedgeInputs largeEarthquakeInputs(const DesignConditions& dc, const PracticeInputs& practice) {
  WedgeInputs in = wedgeInputs(dc, StabilityCase::Seismic);
  // Only KH is replaced; every other input stays that of the seismic case.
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
  // Reached only by a value outside the three enumerators, which is treated as no seismic
  // coefficient.
  return wedgeInputs(dc, StabilityCase::Normal);
}

namespace {

// Bits are compared instead of values so that a NaN matches an identical NaN, where == would never
// hold; in return, 0 and -0 count as different.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The inputs of the part above a body section under the coefficient kh,
// or nothing where the part is the wall itself (at the base joint): its
// search is then the wall's own, asked of no source, so that a kept search
// and a fresh one agree and the report's tables show the wall's.
struct PartInputs {
  WedgeInputs in;
  float b = 0;
};
std::optional<PartInputs> ownPartInputs(const DesignConditions& dc, const PracticeInputs& practice,
                                        SeismicCoefficient kh, const BodyPart& part) {
  const WedgeInputs wall = coefficientInputs(dc, practice, kh);
  const WedgeInputs in = partWedgeInputs(wall, part);
  // The width is compared as well as the inputs because a search takes both: a part with the
  // wall's inputs but a narrower base must still get its own search.
  if (sameBits(in, wall) && sameBits(part.b, dc.B)) return std::nullopt;
  return PartInputs{in, part.b};
}

const WedgeSearch& wholeSearch(const Calculation& c, SeismicCoefficient kh) {
  // kh is the index, so this order must follow the numeric values of SeismicCoefficient: None,
  // Typed, KH_large.
  const WedgeSearch* whole[] = {&c.normal.wedge, &c.seismic.wedge, &c.largeEarthquake};
  return *whole[static_cast<std::size_t>(kh)];
}

// The thrusts on the body's parts.
void searchSections(Calculation& c, const CalculationOptions& options, WedgeSource& source) {
  std::array<BodyPart, kBodySections> parts;
  bool partsFormed = false;
  for (SeismicCoefficient kh : {SeismicCoefficient::None, SeismicCoefficient::Typed, SeismicCoefficient::KH_large}) {
    if (!needsSectionSearches(options, kh)) continue;
    // The parts depend on the conditions alone, not on kh, so they are formed once, and only if
    // some coefficient needs them.
    if (!partsFormed)
      for (std::size_t k = 0; k < kBodySections; ++k) parts[k] = bodyPart(c.conditions, k);
    partsFormed = true;
    for (std::size_t k = 0; k < kBodySections; ++k) {
      const std::optional<PartInputs> own = ownPartInputs(c.conditions, options.practice, kh, parts[k]);
      // The wall's result is borrowed for a part that is the wall itself, so the wall's search for
      // this kh must already be in the record.
      c.sectionThrusts[static_cast<std::size_t>(kh)][k] =
          own ? source.searchPart(kh, k, own->in, own->b) : wholeSearch(c, kh).result;
    }
  }
}

}  // namespace

WetSearch wetSearch(const DesignConditions& dc, const PracticeInputs& practice, SeismicCoefficient kh, std::size_t part,
                    float hb) {
  // Starts as the whole wall; a part replaces all three values together or none, so a section at
  // the base joint comes back with dc.B and kWholeWall.
  WetSearch s{coefficientInputs(dc, practice, kh), dc.B, kWholeWall};
  if (part != kWholeWall) {
    if (const std::optional<PartInputs> own = ownPartInputs(dc, practice, kh, bodyPart(dc, part))) {
      s.in = own->in;
      s.B = own->b;
      s.part = part;
    }
  }
  // Wetting comes last, since the part is matched against the wall by its dry inputs. The wet
  // search is thereby filed under the same part as the dry one.
  s.in = wetInputs(s.in, hb, saturatedUnitWeight(practice, dc.gamma_d), gammaW(practice));
  return s;
}

namespace {

// The wet searches of a calculation, asked of its source of searches.
class SourceWetThrusts final : public WetThrusts {
 public:
  // Keeps references only, so the conditions, inputs and source must outlive this object.
  SourceWetThrusts(const DesignConditions& dc, const PracticeInputs& practice, WedgeSource& source)
      : dc_(dc), practice_(practice), source_(source) {}
  WedgeResult thrust(SeismicCoefficient kh, std::size_t part, float hb) override {
    const WetSearch s = wetSearch(dc_, practice_, kh, part, hb);
    // Passes s.part, not the part asked for: a request for the base joint's section reaches the
    // source as kWholeWall and can share the wall's wet search.
    return source_.searchWet(kh, s.part, s.in, s.B);
  }

 private:
  const DesignConditions& dc_;
  const PracticeInputs& practice_;
  WedgeSource& source_;
};

}  // namespace

void calculateAfterSearches(Calculation& c, const CalculationOptions& options, WedgeSource& source) {
  const DesignConditions& dc = c.conditions;
  c.wall = computeWallWeight(dc);
  // The water loads take the wall's weight, so the wall is computed first.
  c.water = computeWaterLoads(dc, c.wall);
  for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
    ConditionResult& r = c.of(sc);
    r.sc = sc;
    r.loads = summarizeLoads(sc, dc, c.wall, c.water, r.wedge.result);
    r.checks = evaluateStability(r.loads, dc);
    // Last of the three steps: it needs the loads and also the eccentricity e that
    // evaluateStability has just found.
    r.reaction = noTensionReaction(groundReactionLoad(r.loads), dc.B, r.checks.e);
  }
  c.inputsInRange = inputsInRange(dc);
  // The record may be reused from design to design, so old rows go before the classic ones are
  // added; the profile's rows follow them.
  c.checkTable.clear();
  addClassicChecks(c.checkTable,
                   {dc, c.water, c.normal.checks, c.seismic.checks, c.inputsInRange, options.noHeelTension});
  c.criteria = options.criteria;
  c.practice.profile = criteriaProfile(options.criteria);
  // Reset even without a profile, so that no conditions of an earlier calculation are counted.
  c.practice.count = 0;
  if (c.practice.profile != nullptr) {
    c.practice.inputs = options.practice;
    SourceWetThrusts wet(dc, options.practice, source);
    // Both the design's values and the profile's inputs must be in range here, while the classic
    // rows above depend on the design's values alone.
    addPracticeChecks(c.practice, c.checkTable,
                      {dc, c.wall, c.normal.wedge.result, c.seismic.wedge.result, c.largeEarthquake.result,
                       c.sectionThrusts, c.inputsInRange && inputsInRange(options.practice, dc), &wet,
                       options.onlyFrontLevel, options.overallOnlyWhenRestPasses});
  }
  // Decided only once both groups of rows are in the table.
  c.decision = decide(c.checkTable, c.criteria);
}

void calculate(Calculation& c, const DesignConditions& dc, const CalculationOptions& options, WedgeSource& source) {
  // Stored before any search because searchSections and calculateAfterSearches read the conditions
  // from the record, not from dc.
  c.conditions = dc;
  source.searchWall(SeismicCoefficient::None, wedgeInputs(dc, StabilityCase::Normal), dc.B, c.normal.wedge);
  source.searchWall(SeismicCoefficient::Typed, wedgeInputs(dc, StabilityCase::Seismic), dc.B, c.seismic.wedge);
  if (needsLargeEarthquake(options))
    source.searchWall(SeismicCoefficient::KH_large, largeEarthquakeInputs(dc, options.practice), dc.B,
                      c.largeEarthquake);
  searchSections(c, options, source);
  calculateAfterSearches(c, options, source);
}

WedgeSearch sectionSearch(const Calculation& calc, SeismicCoefficient kh, std::size_t k) {
  // Takes the profile's inputs from the record, where they are stored only when the calculation
  // ran with a profile.
  const std::optional<PartInputs> own =
      ownPartInputs(calc.conditions, calc.practice.inputs, kh, bodyPart(calc.conditions, k));
  return own ? searchWedge(own->in, own->b) : wholeSearch(calc, kh);
}

Calculation calculate(const DesignConditions& dc, const CalculationOptions& options) {
  Calculation c;
  FreshSearches fresh;
  calculate(c, dc, options, fresh);
  return c;
}

}  // namespace gw
