// The checks of a criteria profile: for each of its conditions, with the
// front water and (where there is water) once more without it, the
// eccentricity, the ratio of the moments, the sliding, the ground reaction
// without tension and the bearing capacity, each a row of the checks table
// with the profile's limits (model/criteria_profiles.h).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "checks/check_table.h"
#include "earth/wedge_search.h"
#include "model/criteria_profiles.h"
#include "model/design_conditions.h"
#include "model/practice_inputs.h"
#include "practice/bearing_capacity.h"
#include "practice/toe_moments.h"
#include "wall/wall_weight.h"

namespace gw {

// One condition of a profile, with or without its water.
struct PracticeCondition {
  const ProfileCondition* limits = nullptr;
  bool water = false;  // the front water and the uplift act (hw = Hw > 0)
  WedgeResult thrust;  // the condition's earth pressure
  ToeMoments loads;
  std::optional<BearingCapacity> bearing;  // where the foundation ground is given
};

struct PracticeResult {
  const CriteriaProfile* profile = nullptr;  // null: the classic calculation alone
  PracticeInputs inputs;
  std::array<PracticeCondition, 4> conditions{};  // in the order of the profile, with water first
  std::size_t count = 0;

  std::span<const PracticeCondition> all() const { return {conditions.data(), count}; }
};

struct PracticeInput {
  const DesignConditions& dc;
  const WallWeight& wall;
  const WedgeResult& normal;  // the thrusts of the conditions
  const WedgeResult& seismic;
  const WedgeResult& largeEarthquake;  // searched with KH_large where the profile has it
  bool inputsInRange = true;           // the design values and the profile's inputs
};

// The checks a profile makes, each once per condition (a condition with
// water makes each twice): eccentricity, overturning moments where asked,
// sliding, ground reaction where asked, bearing capacity; the conditions in
// the profile's order.
std::vector<CheckId> profileChecks(const CriteriaProfile& profile);

// Of the rows of that check (with and without water), the one that
// decides: a failed one before a passed one, then the greater ratio, then
// the first; null where the table has none.
const CheckRow* decidingRow(const CheckTable& table, Criteria criteria, CheckId id);

// The profile's conditions and their rows, added to `table` in the order of
// the conditions: eccentricity, overturning moments, sliding, ground
// reaction, bearing capacity (those the profile asks for).
void addPracticeChecks(PracticeResult& result, CheckTable& table, const PracticeInput& in);

}  // namespace gw
