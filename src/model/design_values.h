// The design values by name: the 17 typed ones in the order of the dialogue
// and the 4 derived ones. The names are those of the code (and of design
// files, JSON results and study tables): gamma_d, phi, ..., Ho_H.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/design_conditions.h"

namespace gw {

struct DesignValue {
  std::string_view name;         // "KH"
  std::string_view description;  // "horizontal seismic coefficient"
  std::string_view unit;         // "" when it has none
  float DesignConditions::*field;
};

inline constexpr std::array<DesignValue, 17> kTypedValues{{
    {"gamma_d", "unit weight of the soil", "kN/m3", &DesignConditions::gamma_d},
    {"phi", "internal friction angle", "degrees", &DesignConditions::phi},
    {"mu", "friction coefficient of the base", "", &DesignConditions::mu},
    {"C", "cohesion", "kN/m2", &DesignConditions::C},
    {"Qa", "allowable bearing capacity, normal condition", "kN/m2", &DesignConditions::Qa},
    {"Qae", "allowable bearing capacity, seismic condition", "kN/m2", &DesignConditions::Qae},
    {"gamma_c", "unit weight of the concrete", "kN/m3", &DesignConditions::gamma_c},
    {"q", "surcharge", "kN/m2", &DesignConditions::q},
    {"KH", "horizontal seismic coefficient", "", &DesignConditions::KH},
    {"H", "wall height", "m", &DesignConditions::H},
    {"B1", "toe length", "m", &DesignConditions::B1},
    {"B2", "crest width", "m", &DesignConditions::B2},
    {"B3", "heel length", "m", &DesignConditions::B3},
    {"Hw", "outside water level", "m", &DesignConditions::Hw},
    {"L", "level length of the backfill", "m", &DesignConditions::L},
    {"N", "embankment slope 1 : N", "", &DesignConditions::N},
    {"Ho", "embankment height", "m", &DesignConditions::Ho},
}};

inline constexpr std::array<DesignValue, 4> kDerivedValues{{
    {"B", "base width", "m", &DesignConditions::B},
    {"N1", "front slope 1 : N1", "", &DesignConditions::N1},
    {"N2", "back slope 1 : N2", "", &DesignConditions::N2},
    {"Ho_H", "height ratio Ho / H", "", &DesignConditions::Ho_H},
}};

// All 21 in the order of the record (the order of the prompts).
inline constexpr std::array<DesignValue, 21> kAllValues{{
    kTypedValues[0],  kTypedValues[1],   kTypedValues[2],   kTypedValues[3],   kTypedValues[4],   kTypedValues[5],
    kTypedValues[6],  kTypedValues[7],   kTypedValues[8],   kTypedValues[9],   kTypedValues[10],  kTypedValues[11],
    kTypedValues[12], kDerivedValues[0], kTypedValues[13],  kDerivedValues[1], kDerivedValues[2], kTypedValues[14],
    kTypedValues[15], kTypedValues[16],  kDerivedValues[3],
}};

// The typed value of that name (names are case-sensitive: "h" is none).
inline std::optional<DesignValue> typedValue(std::string_view name) {
  for (const DesignValue& v : kTypedValues)
    if (v.name == name) return v;
  return std::nullopt;
}

// "gamma_d, phi, mu, C, Qa, Qae, gamma_c, q, KH, H, B1, B2, B3, Hw, L, N, Ho"
inline constexpr std::string_view kTypedValueNames =
    "gamma_d, phi, mu, C, Qa, Qae, gamma_c, q, KH, H, B1, B2, B3, Hw, L, N, Ho";

constexpr bool namesListTheTypedValues() {
  std::string_view rest = kTypedValueNames;
  for (std::size_t i = 0; i < kTypedValues.size(); ++i) {
    if (i > 0) {
      if (!rest.starts_with(", ")) return false;
      rest.remove_prefix(2);
    }
    if (!rest.starts_with(kTypedValues[i].name)) return false;
    rest.remove_prefix(kTypedValues[i].name.size());
  }
  return rest.empty();
}
static_assert(namesListTheTypedValues(), "kTypedValueNames follows kTypedValues");

// The typed value that `name` in a NAME=... argument names; else `error`
// says why there is none ("B is derived from the other values and cannot be
// <refusal>; the names are ...", "unknown name Hx; the names are ...").
struct NamedValue {
  std::optional<DesignValue> value;
  std::string error;
};
inline NamedValue namedTypedValue(std::string_view name, std::string_view refusal) {
  const std::string names = "; the names are " + std::string(kTypedValueNames);
  for (const DesignValue& d : kDerivedValues)
    if (d.name == name)
      return {std::nullopt,
              std::string(name) + " is derived from the other values and cannot be " + std::string(refusal) + names};
  if (std::optional<DesignValue> v = typedValue(name)) return {v, ""};
  return {std::nullopt, "unknown name " + (name.empty() ? std::string("(none)") : std::string(name)) + names};
}

}  // namespace gw
