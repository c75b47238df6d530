// Where the classic method leaves its assumptions: the places in a
// calculated design where the printed verdicts should not be trusted
// blindly, each with a stable code, the numbers behind it and a sentence in
// English and in Japanese.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/calculation.h"

namespace gw {

enum class WarningCode : std::uint8_t {
  HeelTension,             // negative ground reaction at the heel: the base lifts
  ResultantOutsideBase,    // |e| >= B/2: no part of the base is in compression
  WedgeNoFall,             // the thrust never fell up to omega = 80
  WedgePole,               // pa2 changes sign between two rows
  WedgeLaterMaximum,       // a row after the first fall carries a larger thrust
  SeismicWaterIgnored,     // outside water, left out of the seismic case
  WaterPressureUnit,       // Pw = hw^2/2 without the unit weight of water
  EccentricityHeelSide,    // e < -limit: passes only because the sign is ignored
  InputOutOfRange,         // a typed value that is accepted but meaningless
  NonFinite,               // infinities or NaNs among the results
};

// "heel-tension", "resultant-outside-base", ...
std::string_view warningCodeName(WarningCode code);

struct WarningValue {
  std::string_view name;  // "Qtoe", "e", ...
  float value;
};

struct Warning {
  WarningCode code;
  std::optional<StabilityCase> condition;  // the condition it concerns, if only one
  std::string subject;                     // what it concerns beyond that, e.g. "H" (may be empty)
  std::vector<WarningValue> values;        // the numbers the sentences quote
  std::string english;
  std::string japanese;
};

// The warnings of a calculated design, in a fixed order: those of the
// inputs first, then the normal and the seismic condition.
std::vector<Warning> assessWarnings(const Calculation& calc);

}  // namespace gw
