// The water cases of a profile's condition beyond the front water alone:
// the residual level Hr behind the wall, which stays when the front falls,
// and the rapid drawdown. With a residual level the back level at the front
// level hf is hb = max(Hr, hf) in a condition that takes it
// (ProfileCondition::residualWater); the rapid drawdown is the front at 0
// and the back at Hr, a case of its own (ProfileCondition::drawdown).
// Without a residual level (Hr = 0) hb = hf, as before.
#pragma once

#include <algorithm>

#include "model/criteria_profiles.h"
#include "model/design_conditions.h"

namespace gw {

// The back level at the front level hf.
constexpr float backLevelAt(const ProfileCondition& c, float Hr, float hf) {
  return c.residualWater ? std::max(Hr, hf) : hf;
}

// The condition is checked with water at the front levels: front water, or
// a residual level behind a dry front (its one level hf = 0), unless the
// condition's drawdown case is that very state.
constexpr bool hasWaterLevels(const ProfileCondition& c, const DesignConditions& dc, float Hr) {
  return dc.Hw > 0.0f || (c.residualWater && !c.drawdown && Hr > 0.0f);
}

// The condition has a rapid drawdown case.
constexpr bool hasDrawdown(const ProfileCondition& c, float Hr) { return c.drawdown && Hr > 0.0f; }

}  // namespace gw
