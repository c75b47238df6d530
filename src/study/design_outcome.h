// What a study asks of each design: the concrete it takes, each check as a
// ratio of its value to its limit, whether the design passes, and which
// check governs it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calculation/calculation.h"

namespace gw {

// The checks of one condition, in the order of the report (which also
// decides ties): overturning, sliding, toe and heel bearing, and the
// optional check that the heel does not lift.
enum class CheckKind : std::uint8_t { Overturning, Sliding, Toe, Heel, HeelTension };
inline constexpr std::size_t kCheckKinds = 5;
// Normal checks first, then seismic: index = condition * kCheckKinds + kind.
inline constexpr std::size_t kCheckCount = 2 * kCheckKinds;

constexpr std::size_t checkIndex(StabilityCase sc, CheckKind kind) {
  return (sc == StabilityCase::Normal ? 0 : kCheckKinds) + static_cast<std::size_t>(kind);
}
constexpr CheckKind checkKind(std::size_t index) { return static_cast<CheckKind>(index % kCheckKinds); }
constexpr StabilityCase checkCondition(std::size_t index) {
  return index < kCheckKinds ? StabilityCase::Normal : StabilityCase::Seismic;
}

// "overturning_normal", "sliding_seismic", "toe_normal", "heel_seismic",
// "heelTension_normal": the names of the CSV's governing column.
std::string_view checkName(std::size_t index);

struct StudyRules {
  bool noHeelTension = false;  // a negative heel reaction fails the design
};

enum class Objective : std::uint8_t { Area, Weight };

struct DesignOutcome {
  float area = 0;    // concrete area of the section, A1 + A2 + A3 (m2)
  float weight = 0;  // its weight W (kN/m)
  // Per check, value / limit, below 1 with room to spare:
  //   overturning |e| / eLimit, sliding required Fs / Fs, bearing Q / Qallow,
  //   heel tension (Qtoe - Qheel) / (Qtoe + Qheel) (6e / B, 1 where Qheel = 0).
  // A failed check's ratio is at least 1 (+Infinity where the numbers say
  // nothing, as for Fs <= 0 or a NaN).
  std::array<float, kCheckCount> ratio{};
  std::array<bool, kCheckCount> checked{};  // the heel tension only under noHeelTension
  std::array<bool, kCheckCount> passes{};
  bool inputsInRange = false;  // no input out of its physical range (a negative height, ...)
  bool passed = false;         // every check passes, overturning also needs |e| < eLimit, and the
                               // inputs are in range: a wall of negative height passes nothing
  std::uint8_t governing = 0;  // the check of the greatest ratio, the first of equals
  float margin = 0;            // its ratio

  float objective(Objective o) const { return o == Objective::Area ? area : weight; }
};

// The outcome of a calculated design; reads the conditions, the wall and
// the checks of `calc` (not the rows of its searches).
DesignOutcome assessDesign(const Calculation& calc, const StudyRules& rules);

}  // namespace gw
