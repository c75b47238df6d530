// The design values by name: the 17 typed ones in the order of the dialogue
// and the 4 derived ones. The names are those of the code (and of design
// files, JSON results and study tables): gamma_d, phi, ..., Ho_H.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/design_conditions.h"

namespace gw {

// What a value must satisfy to describe a wall, besides being a finite
// number (see input_ranges.h).
enum class RangeRule : std::uint8_t {
  None,             // a derived slope or ratio: anything the others give
  Positive,         // v > 0
  NonNegative,      // v >= 0
  Angle,            // 0 < v < 90
  Coefficient,      // 0 <= v < 1
  WaterLevel,       // 0 <= v <= H, or v = 0
  EmbankmentSlope,  // v > 0 where an embankment stands (Ho > 0)
  FoundationAngle,  // 0 <= v <= 45: the bearing-capacity factors hold there (N_gamma has a pole at 64.3)
  SoilClass,        // 1, 2 or 3: a class of a table
};

struct DesignValue {
  std::string_view name;         // "KH": the code's name, and the key in design files, JSON and study tables
  std::string_view japanese;     // "設計水平震度 kh": the current term, as the drawn report names it
  std::string_view description;  // "horizontal seismic coefficient"
  std::string_view unit;         // "" when it has none
  std::string_view path;         // "conditions.KH": where the JSON result holds it
  float DesignConditions::*field;
  RangeRule range;
};

inline constexpr std::array<DesignValue, 17> kTypedValues{{
    {"gamma_d", "土の単位重量 γd", "unit weight of the soil", "kN/m3", "conditions.gamma_d", &DesignConditions::gamma_d,
     RangeRule::Positive},
    {"phi", "内部摩擦角 φ", "internal friction angle", "degrees", "conditions.phi", &DesignConditions::phi,
     RangeRule::Angle},
    {"mu", "摩擦係数 μ", "friction coefficient of the base", "", "conditions.mu", &DesignConditions::mu,
     RangeRule::NonNegative},
    {"C", "粘着力 C", "cohesion", "kN/m2", "conditions.C", &DesignConditions::C, RangeRule::NonNegative},
    {"Qa", "地盤許容支持力 Qa", "allowable bearing capacity, normal condition", "kN/m2", "conditions.Qa",
     &DesignConditions::Qa, RangeRule::Positive},
    {"Qae", "地盤許容支持力（地震時）Qae", "allowable bearing capacity, seismic condition", "kN/m2", "conditions.Qae",
     &DesignConditions::Qae, RangeRule::Positive},
    {"gamma_c", "コンクリートの単位重量 γc", "unit weight of the concrete", "kN/m3", "conditions.gamma_c",
     &DesignConditions::gamma_c, RangeRule::Positive},
    {"q", "上載荷重 q", "surcharge", "kN/m2", "conditions.q", &DesignConditions::q, RangeRule::NonNegative},
    {"KH", "設計水平震度 kh", "horizontal seismic coefficient", "", "conditions.KH", &DesignConditions::KH,
     RangeRule::Coefficient},
    {"H", "壁高 H", "wall height", "m", "conditions.H", &DesignConditions::H, RangeRule::Positive},
    {"B1", "つま先長 B1", "toe length", "m", "conditions.B1", &DesignConditions::B1, RangeRule::NonNegative},
    {"B2", "天端幅 B2", "crest width", "m", "conditions.B2", &DesignConditions::B2, RangeRule::NonNegative},
    {"B3", "かかと長 B3", "heel length", "m", "conditions.B3", &DesignConditions::B3, RangeRule::NonNegative},
    {"Hw", "外水位 Hw", "outside water level", "m", "conditions.Hw", &DesignConditions::Hw, RangeRule::WaterLevel},
    {"L", "水平長さ L", "level length of the backfill", "m", "conditions.L", &DesignConditions::L,
     RangeRule::NonNegative},
    {"N", "盛土勾配 1 : N", "embankment slope 1 : N", "", "conditions.N", &DesignConditions::N,
     RangeRule::EmbankmentSlope},
    {"Ho", "盛土高 Ho", "embankment height", "m", "conditions.Ho", &DesignConditions::Ho, RangeRule::NonNegative},
}};

inline constexpr std::array<DesignValue, 4> kDerivedValues{{
    {"B", "底版幅 B", "base width", "m", "conditions.B", &DesignConditions::B, RangeRule::Positive},
    {"N1", "前面勾配 1 : N1", "front slope 1 : N1", "", "conditions.N1", &DesignConditions::N1, RangeRule::None},
    {"N2", "背面勾配 1 : N2", "back slope 1 : N2", "", "conditions.N2", &DesignConditions::N2, RangeRule::None},
    {"Ho_H", "高さ比 Ho / H", "height ratio Ho / H", "", "conditions.Ho_H", &DesignConditions::Ho_H, RangeRule::None},
}};

// All 21 in the order of the record (the order of the prompts).
inline constexpr std::array<DesignValue, 21> kAllValues{{
    kTypedValues[0],  kTypedValues[1],   kTypedValues[2],   kTypedValues[3],   kTypedValues[4],   kTypedValues[5],
    kTypedValues[6],  kTypedValues[7],   kTypedValues[8],   kTypedValues[9],   kTypedValues[10],  kTypedValues[11],
    kTypedValues[12], kDerivedValues[0], kTypedValues[13],  kDerivedValues[1], kDerivedValues[2], kTypedValues[14],
    kTypedValues[15], kTypedValues[16],  kDerivedValues[3],
}};

constexpr bool pathsNameTheValues() {
  for (const DesignValue& v : kAllValues)
    if (!v.path.starts_with("conditions.") || v.path.substr(11) != v.name) return false;
  return true;
}
static_assert(pathsNameTheValues(), "a design value's JSON path is conditions.<name>");

// The unit as a label shows it after the name: " (m)", " (°)", " (kN/m2)",
// or nothing.
inline std::string unitSuffix(std::string_view unit) {
  std::string suffix;
  if (unit.empty()) return suffix;
  suffix.append(" (").append(unit == "degrees" ? "°" : unit).append(")");
  return suffix;
}

// The value of that name among all 21 (names are case-sensitive: "h" is none).
inline const DesignValue* designValue(std::string_view name) {
  for (const DesignValue& v : kAllValues)
    if (v.name == name) return &v;
  return nullptr;
}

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
