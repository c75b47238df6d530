#include "study/design_outcome.h"

#include <cmath>
#include <limits>

#include "calculation/warnings.h"
#include "stability/case_rules.h"

namespace gw {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// value / limit, stored; a failed check below 1 (or NaN) becomes +Infinity,
// a passed check's NaN (no load at all) 0.
float ratio(float value, float limit, bool passes) {
  const float r = store(ext(value) / ext(limit));
  if (passes) return std::isnan(r) ? 0.0f : r;
  return r >= 1.0f ? r : kInfinity;
}

}  // namespace

std::string_view checkName(std::size_t index) {
  static constexpr std::string_view kNames[kCheckCount] = {
      "overturning_normal",  "sliding_normal",  "toe_normal",  "heel_normal",  "heelTension_normal",
      "overturning_seismic", "sliding_seismic", "toe_seismic", "heel_seismic", "heelTension_seismic",
  };
  return kNames[index];
}

DesignOutcome assessDesign(const Calculation& calc, const StudyRules& rules) {
  DesignOutcome o;
  const auto& pieces = calc.wall.pieces;
  o.area = store(ext(pieces[0].A) + ext(pieces[1].A) + ext(pieces[2].A));
  o.weight = calc.wall.W;

  for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
    const StabilityChecks& c = calc.of(sc).checks;
    const auto set = [&](CheckKind kind, float value, float limit, bool passes) {
      const std::size_t i = checkIndex(sc, kind);
      o.checked[i] = true;
      o.passes[i] = passes;
      o.ratio[i] = ratio(value, limit, passes);
    };
    // The printed check compares e with its limit without the sign.
    set(CheckKind::Overturning, std::fabs(c.e), c.eLimit, c.overturningPassed && c.eLimit > -c.e);
    set(CheckKind::Sliding, caseRules(sc).slidingFactor, c.Fs, c.slidingPassed);
    set(CheckKind::Toe, c.Qtoe, c.Qallow, c.toePassed);
    set(CheckKind::Heel, c.Qheel, c.Qallow, c.heelPassed);
    if (rules.noHeelTension) {
      const float spread = store(ext(c.Qtoe) - ext(c.Qheel));
      const float sum = store(ext(c.Qtoe) + ext(c.Qheel));
      set(CheckKind::HeelTension, spread, sum, c.Qheel >= 0.0f);
    }
  }

  o.inputsInRange = inputsInRange(calc.conditions);
  o.passed = o.inputsInRange;
  bool first = true;
  for (std::size_t i = 0; i < kCheckCount; ++i) {
    if (!o.checked[i]) continue;
    o.passed = o.passed && o.passes[i];
    if (first || o.ratio[i] > o.margin) {
      o.governing = static_cast<std::uint8_t>(i);
      o.margin = o.ratio[i];
      first = false;
    }
  }
  return o;
}

}  // namespace gw
