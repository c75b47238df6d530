// What a study asks of each design: the concrete it takes, whether it
// passes and which check governs it, as the calculation's checks table
// decides them.
#pragma once

#include <cstdint>
#include <string>

#include "calculation/calculation.h"

namespace gw {

enum class Objective : std::uint8_t { Area, Weight };

struct DesignOutcome {
  float area = 0;              // concrete area of the section, A1 + A2 + A3 (m2)
  float weight = 0;            // its weight W (kN/m)
  bool inputsInRange = false;  // no input out of its physical range (a negative height, ...)
  bool passed = false;         // the table's decision: every check passes soundly
  CheckId governing;           // the governing check
  float margin = 0;            // its ratio: below 1 with room to spare

  float objective(Objective o) const { return o == Objective::Area ? area : weight; }
};

// The outcome of a calculated design; reads the conditions, the wall and
// the checks table of `calc` (not the rows of its searches).
DesignOutcome assessDesign(const Calculation& calc);

// "overturning_normal", "sliding_seismic", "buoyancy_normal",
// "heelTension_normal": the check's name in the study tables.
std::string checkName(CheckId id);

}  // namespace gw
