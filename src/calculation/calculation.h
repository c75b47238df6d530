// One calculation of a design: every section's results in one record, from
// which the console, the report file and every other output print. Each
// value is the float the sections compute, bit for bit.
#pragma once

#include <limits>

#include "calculation/wedge_source.h"
#include "checks/check_table.h"
#include "checks/ground_reaction.h"
#include "earth/wedge_search.h"
#include "model/design_conditions.h"
#include "model/practice_inputs.h"
#include "model/stability_case.h"
#include "practice/practice_checks.h"
#include "stability/load_summary.h"
#include "stability/stability_checks.h"
#include "wall/wall_weight.h"
#include "wall/water_loads.h"

namespace gw {

// The earth pressure and the stability of one condition.
struct ConditionResult {
  StabilityCase sc = StabilityCase::Normal;
  WedgeSearch wedge;           // the 71 rows and the maximum
  LoadSummary loads;           // the load table and its sums
  StabilityChecks checks;      // overturning, sliding, bearing, as the report prints them
  NoTensionReaction reaction;  // the ground reaction without tension
};

// What a calculation is asked beyond the design.
struct CalculationOptions {
  bool noHeelTension = false;             // a negative heel reaction fails the design (a study's rule)
  Criteria criteria = Criteria::Classic;  // whose checks decide what passes and governs
  PracticeInputs practice;                // the inputs of a criteria profile
  // A verification's scan: the conditions with water checked at this one
  // front level instead of every level from 0 to Hw (the slip circles,
  // searched at the ends of the levels, are then left); NaN for the envelope.
  float onlyFrontLevel = std::numeric_limits<float>::quiet_NaN();
  // A study's rule: a profile's slip circles are searched only for a design
  // that passes every other check of the profile (practice_checks.h).
  bool overallOnlyWhenRestPasses = false;
};

struct Calculation {
  DesignConditions conditions;  // typed and derived values
  WallWeight wall;              // self-weight and centroid
  WaterLoads water;             // buoyancy and water pressure
  ConditionResult normal;       // 常時
  ConditionResult seismic;      // 地震時
  bool inputsInRange = false;   // no input outside its physical range (input_ranges.h)
  // The large earthquake's trial wedge search (KH_large), where the criteria
  // profile has that condition.
  WedgeSearch largeEarthquake;
  // The thrusts on the parts above the body's sections, where the criteria
  // profile checks the body (at h = H the condition's own search).
  SectionThrusts sectionThrusts{};
  PracticeResult practice;  // a criteria profile's conditions, where one is asked for
  CheckTable checkTable;    // every check: the classic ones in the order of the report, then the profile's
  Criteria criteria = Criteria::Classic;  // whose checks decide
  Decision decision;                      // whether the design passes, and the governing check

  const ConditionResult& of(StabilityCase sc) const { return sc == StabilityCase::Normal ? normal : seismic; }
  ConditionResult& of(StabilityCase sc) { return sc == StabilityCase::Normal ? normal : seismic; }
  const CheckRow& governing() const { return checkTable[decision.governing]; }
};

// The whole calculation in the order of the report: self-weight, water,
// then for the normal and the seismic condition the trial wedge search, the
// load summary and the checks; then the checks table and its decision.
// `dc` must hold its derived values. Every search is made afresh.
Calculation calculate(const DesignConditions& dc, const CalculationOptions& options = {});

// The same calculation into `calc`, its searches taken from `source` (a
// design study keeps them from design to design): which searches the
// criteria need, and that the base joint's part takes the wall's own
// search, is decided here for every source, for the dry searches and for
// those with the backfill wet to a front level alike. `calc` is
// overwritten, except the rows of a search where the source leaves them.
void calculate(Calculation& calc, const DesignConditions& dc, const CalculationOptions& options, WedgeSource& source);

// Everything after the trial wedge searches: from `calc.conditions`, each
// condition's `wedge` and, where the profile asks for them,
// `largeEarthquake` and `sectionThrusts`: the wall, the water, the load
// summaries, the checks, the profile's conditions and the checks table.
// The searches with the backfill wet to a front level (where the design
// has water) are asked of `source` as the levels need them.
void calculateAfterSearches(Calculation& calc, const CalculationOptions& options, WedgeSource& source);

// A search with the backfill wet to hb above the part's base: its inputs
// and the width of the part's base (the wall's B, or the section's b), and
// the part it is kept under: kWholeWall where the part is the wall itself
// (at the base joint), as for the dry searches.
struct WetSearch {
  WedgeInputs in;
  float B = 0;
  std::size_t part = kWholeWall;
};
WetSearch wetSearch(const DesignConditions& dc, const PracticeInputs& practice, SeismicCoefficient kh, std::size_t part,
                    float hb);

// Whether the criteria need the large earthquake's search, and its inputs.
bool needsLargeEarthquake(const CalculationOptions& options);
WedgeInputs largeEarthquakeInputs(const DesignConditions& dc, const PracticeInputs& practice);

// Whether the criteria check the body in a condition of the seismic
// coefficient `kh`, and so need the searches of its parts; the wall's
// search inputs of that coefficient, which the parts' are made from
// (partWedgeInputs).
bool needsSectionSearches(const CalculationOptions& options, SeismicCoefficient kh);

// The whole trial wedge search of the part above the body's section k, in
// the condition of the coefficient `kh`, for an output that shows its rows:
// the record keeps only each part's maximum (sectionThrusts), which this
// search gives bit for bit, being the same call on the same inputs.
WedgeSearch sectionSearch(const Calculation& calc, SeismicCoefficient kh, std::size_t k);
WedgeInputs coefficientInputs(const DesignConditions& dc, const PracticeInputs& practice, SeismicCoefficient kh);

}  // namespace gw
