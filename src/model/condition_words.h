// How the outputs name a stability condition and the symbols that change
// with it, in UTF-8: the warnings' sentences, the JSON keys, the study
// tables and the drawn report.
#pragma once

#include <string_view>

#include "model/check_words.h"
#include "model/stability_case.h"

namespace gw {

struct ConditionWords {
  std::string_view english;   // "Normal condition"
  std::string_view japanese;  // "常時"
  std::string_view path;      // "normal": the condition's key in the JSON result and the study tables
  std::string_view thrust;    // "Pa", "Pae"
  std::string_view pa2;       // "pa2", "pae2": the denominator column of the wedge table
  std::string_view Qallow;    // "Qa", "Qae": the allowable bearing capacity of the classic check
  std::string_view eLimit;    // "B/6", "B/3": the limit of e of the classic check
  std::string_view brief;     // "normal", "large earthquake": the design chart's legend
};

inline constexpr ConditionWords kNormalWords{"Normal condition", "常時", "normal", "Pa", "pa2", "Qa", "B/6", "normal"};
inline constexpr ConditionWords kSeismicWords{
    "Seismic condition", "地震時", "seismic", "Pae", "pae2", "Qae", "B/3", "seismic"};
// The earthquakes of the residential profile, with no classic check.
inline constexpr ConditionWords kLargeEarthquakeWords{
    "Large earthquake", "大地震時", "largeEarthquake", "Pae", "pae2", "", "", "large earthquake"};
inline constexpr ConditionWords kMediumEarthquakeWords{
    "Medium earthquake", "中地震時", "mediumEarthquake", "Pae", "pae2", "", "", "medium earthquake"};

constexpr const ConditionWords& conditionWords(StabilityCase sc) {
  return sc == StabilityCase::Normal ? kNormalWords : kSeismicWords;
}

constexpr const ConditionWords& conditionWords(CheckCondition c) {
  switch (c) {
    case CheckCondition::Normal: return kNormalWords;
    case CheckCondition::Seismic: return kSeismicWords;
    case CheckCondition::LargeEarthquake: return kLargeEarthquakeWords;
    case CheckCondition::MediumEarthquake: return kMediumEarthquakeWords;
  }
  return kNormalWords;
}

}  // namespace gw
