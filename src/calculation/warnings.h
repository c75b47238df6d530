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

// The codes and when they are given. V is the vertical load of the printed
// ground reaction (ΣV + U in the normal condition, ΣV in the seismic one).
// The base warnings (heel-tension to eccentricity-heel-side) need a positive
// B and finite V and e; a base that is not there is an input warning, a
// value that is not finite a non-finite one.
enum class WarningCode : std::uint8_t {
  HeelTension,           // 0 > Qheel, V > 0, |e| < B/2: the base lifts at the heel
  ToeTension,            // 0 > Qtoe, V > 0, |e| < B/2: the base lifts at the toe
  ResultantOutsideBase,  // ΣV or V not > 0, or |e| >= B/2: no part of the base in compression
  WedgeNoFall,           // no row's thrust below the one before it: ω = 80 is reported
  WedgePole,             // pa2 of neighbouring rows (with weight) of opposite signs
  WedgeLaterMaximum,     // a row after the recorded one with a thrust above Pa
  SeismicWaterIgnored,   // Hw > 0: the seismic condition leaves the water out
  WaterPressureUnit,     // Hw ≠ 0: Pw = hw^2/2 without the unit weight of water
  EccentricityHeelSide,  // -eLimit > e with V > 0: the overturning check passes anyway
  InputOutOfRange,       // a typed (or the derived B) value accepted but meaningless
  NonFinite,             // infinities or NaNs among the results
  SecondSlipPlane,       // a profile's condition: the back face leans beyond the second slip plane
  AdhesionAboveGround,   // a profile: the base adhesion C above the foundation's cohesion c_f
  FrictionAboveGround,   // road: mu above tan phi_f; residential: mu above the order's value for base_soil
  MediumEarthquakeKH,    // residential: the typed KH below the manual's medium earthquake, 0.20
  FrontWaterAboveWall,   // a profile with water: front levels above the wall's top are checked
  CircleOnSearchEdge,    // a profile: the least slip circle lies on the edge of the searched range
};

// "heel-tension", "toe-tension", "resultant-outside-base", ...
std::string_view warningCodeName(WarningCode code);

struct WarningValue {
  std::string_view name;  // "Qheel", "e", ...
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

// The warnings of a calculated design, in a fixed order: those of the whole
// design first (input-out-of-range in the order of the design values,
// seismic-water-ignored, water-pressure-unit, non-finite for the wall, the
// water and the derived values), then those of the normal and of the
// seismic condition, each in the order of the report: wedge-no-fall,
// wedge-pole, wedge-later-maximum, resultant-outside-base, heel-tension,
// toe-tension, eccentricity-heel-side, non-finite. With a criteria profile,
// last: its inputs out of range, and second-slip-plane for each of its
// conditions.
//
// non-finite is given once for the whole design and once per condition,
// each listing its quantities by their JSON path ("normal.checks.e"); the
// wedge and load table rows are listed by column. FS = +Infinity without
// buoyancy (U = 0) is routine and not listed.
std::vector<Warning> assessWarnings(const Calculation& calc);

// Every quantity the non-finite warnings can name, by its path in the JSON
// result ("wall.W", "normal.checks.e", "normal.wedge.rows.pa": a column of
// the rows of an array).
std::vector<std::string> nonFinitePaths();

// The codes as bits, for a design study that sweeps many designs: the same
// tests as assessWarnings without writing the sentences.
using WarningMask = std::uint32_t;

constexpr WarningMask warningBit(WarningCode code) { return WarningMask{1} << static_cast<unsigned>(code); }

WarningMask warningMask(const Calculation& calc);

// The same mask in two parts, for a study that keeps the trial wedge
// searches from design to design: the bits that the rows of a condition's
// search decide (with the omega and Pa it records; not the point of action,
// which follows B), and all the others. For every calculation
//   warningMask(calc) == searchWarningMask(calc.normal) | searchWarningMask(calc.seismic)
//                        | warningMaskBesideSearches(calc)
WarningMask searchWarningMask(const ConditionResult& r);
WarningMask warningMaskBesideSearches(const Calculation& calc);

}  // namespace gw
