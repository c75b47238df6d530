// The checks of a criteria profile: for each of its conditions, with the
// front water at every front level from 0 to Hw and the backfill wet to
// max(Hr, hf) (the worst level deciding each check: front_levels.h), in
// the rapid drawdown where the condition has it (the front at 0, the back
// at Hr: water_cases.h) and (where there is water) once more without it,
// the
// eccentricity, the ratio of the moments, the sliding, the ground reaction
// without tension and the bearing capacity, and at each horizontal section
// of the body its compressive and bending-tensile stress, each a row of
// the checks table with the profile's limits (model/criteria_profiles.h).
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "checks/check_table.h"
#include "earth/wedge_search.h"
#include "model/criteria_profiles.h"
#include "model/design_conditions.h"
#include "model/practice_inputs.h"
#include "practice/bearing_capacity.h"
#include "practice/body_checks.h"
#include "practice/body_sections.h"
#include "practice/overall_checks.h"
#include "practice/section_stress.h"
#include "practice/slip_plane.h"
#include "practice/toe_moments.h"
#include "wall/wall_weight.h"

namespace gw {

// One condition of a profile, with or without its water.
struct PracticeCondition {
  const ProfileCondition* limits = nullptr;
  // None; Front: the front water and the uplift act, at every front level
  // from 0 to Hw, the backfill wet to hb = max(Hr, hf) and the ground below
  // the base submerged, the record holding the levels of the condition's
  // governing row; Drawdown: the front at 0, the backfill wet to Hr.
  WaterCase water = WaterCase::None;
  float level = 0;      // the front level hf of this record (m)
  float backLevel = 0;  // the water's level in the backfill hb (m)
  WedgeResult thrust;   // the condition's earth pressure
  ToeMoments loads;
  std::optional<BearingCapacity> bearing;  // where the foundation ground is given
  // The back face leans beyond the second slip plane of the condition: the
  // trial wedges do not give its thrust, and its rows are not evaluated.
  bool beyondSlipPlane = false;
  bool body = false;        // the body is checked in this condition
  BodyAllowable allowable;  // its allowable stresses
  std::array<SectionStress, kBodySections> sections{};
};

// The thrusts on the parts above the body's sections, by where the
// condition's seismic coefficient comes from (SeismicCoefficient: none,
// the typed KH, KH_large), each searched only where a condition that
// checks the body asks for it.
using SectionThrusts = std::array<std::array<WedgeResult, kBodySections>, 3>;

struct PracticeResult {
  const CriteriaProfile* profile = nullptr;  // null: the classic calculation alone
  PracticeInputs inputs;
  std::array<PracticeCondition, kMostProfileCases> conditions{};  // in the order of the profile, with water first
  std::size_t count = 0;
  BodyParts body;  // the parts above the sections and their weights, where a condition checks the body
  // The overall stability of each condition case that checks it, in the
  // order of its rows.
  std::array<OverallCase, kMostProfileCases> overall{};
  std::size_t overallCount = 0;

  std::span<const OverallCase> overallCases() const { return {overall.data(), overallCount}; }

  std::span<const PracticeCondition> all() const { return {conditions.data(), count}; }
};

// Where the thrusts of a backfill wet to a level come from: the
// calculation asks its source of searches (WedgeSource::searchWet), which
// makes them afresh or, in a design study, keeps them from design to
// design. `part` is a section's index (practice/body_sections.h), or
// kBodySections for the whole wall; `hb` the level above that part's base,
// above 0.
class WetThrusts {
 public:
  virtual WedgeResult thrust(SeismicCoefficient kh, std::size_t part, float hb) = 0;

 protected:
  ~WetThrusts() = default;
};

inline constexpr std::size_t kWholeWall = kBodySections;

struct PracticeInput {
  const DesignConditions& dc;
  const WallWeight& wall;
  const WedgeResult& normal;  // the thrusts of the conditions
  const WedgeResult& seismic;
  const WedgeResult& largeEarthquake;                         // searched with KH_large where the profile has it
  const SectionThrusts& sections;                             // the thrusts on the parts above the body's sections
  bool inputsInRange = true;                                  // the design values and the profile's inputs
  WetThrusts* wet = nullptr;                                  // the wet searches, where the design has water (Hw > 0)
  float onlyLevel = std::numeric_limits<float>::quiet_NaN();  // a scan's one front level; NaN: every level
  // A study's rule: the slip circles are searched only where every other
  // row of the profile passes; elsewhere their rows are not evaluated, as
  // not needed.
  bool overallOnlyWhenRestPasses = false;
};

// Whether the design's conditions are checked in more than one water case
// (front water, or a residual level behind the wall): the outputs then
// name each case of a condition.
inline bool checksWaterCases(const DesignConditions& dc, const PracticeInputs& in) {
  return dc.Hw > 0.0f || residualLevel(in) > 0.0f;
}

// The suffix of a drawing's id for the condition's water case, where the
// design has several: "", "-drawdown", "-no-water".
inline std::string_view waterCaseIdSuffix(WaterCase group, bool waterCases) {
  if (!waterCases) return "";
  return group == WaterCase::None ? "-no-water" : group == WaterCase::Drawdown ? "-drawdown" : "";
}

// The least embedment of the base for the ground's class (embedment_class):
// max(0.15 H, 0.35 m) for classes 1 and 2, max(0.20 H, 0.45 m) for class 3.
float leastEmbedment(const DesignConditions& dc, const PracticeInputs& inputs);

// The profile's inputs for a wall of the height dc.H, where the profile
// ties an input to the height: a profile that checks the embedment (the
// residential one) takes as D_f the least embedment for that height, or
// the D_f given where that is deeper (a project's own least depth), so
// that a table of sections of many heights has each its own; the other
// inputs, and every input under a profile without such a rule, stay as
// given.
PracticeInputs inputsAtHeight(Criteria criteria, const DesignConditions& dc, PracticeInputs inputs);

// Whether the profile sets D_f from the height (inputsAtHeight).
bool embedmentFollowsHeight(Criteria criteria);

// Whether a condition of the profile with that seismic coefficient checks
// the body: its parts' searches are then needed.
bool checksBody(const CriteriaProfile& profile, SeismicCoefficient kh);

// The checks a profile makes, each once per condition (a condition with
// water makes each twice, the body's at each section): eccentricity,
// overturning moments where asked, sliding, ground reaction where asked,
// bearing capacity, the body's compression and tension where asked; the
// conditions in the profile's order.
std::vector<CheckId> profileChecks(const CriteriaProfile& profile);

// Of the rows of that check (with and without water, at every section),
// the one that decides by the governing rule (governsOver); null where the
// table has none.
const CheckRow* decidingRow(const CheckTable& table, Criteria criteria, CheckId id);

// Whether `row` is the deciding one of its check among the rows of its
// condition with the same water (the body's rows differ by section alone;
// every other row is its own).
bool decidesAmongSections(const CheckTable& table, const CheckRow& row);

// The profile's conditions and their rows, added to `table` in the order of
// the conditions: eccentricity, overturning moments, sliding, ground
// reaction, embedment, bearing capacity (those the profile asks for), then the body's
// compression at each section from the crest down, and its tension; then
// the overall stability on slip circles where the condition asks for it.
void addPracticeChecks(PracticeResult& result, CheckTable& table, const PracticeInput& in);

}  // namespace gw
