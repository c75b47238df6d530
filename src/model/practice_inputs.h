// The inputs of the criteria profiles beyond the 17 design values: the
// unit weight of water, the seismic coefficient of the large earthquake,
// the foundation ground and the design strength of the body's concrete. An answers file gives them as NAME=VALUE lines
// after the complete dialogue, where the console calculator never reads;
// overrides give them as they give the 17.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "model/design_values.h"
#include "model/numeric_model.h"

namespace gw {

struct PracticeInputs {
  std::optional<float> gamma_w;    // unit weight of water (kN/m3); 9.8 when not given
  std::optional<float> KH_large;   // horizontal seismic coefficient of the large earthquake; 0.25 when not given
  std::optional<float> c_f;        // cohesion of the foundation ground (kN/m2)
  std::optional<float> phi_f;      // friction angle of the foundation ground (degrees)
  std::optional<float> gamma_f1;   // unit weight of the ground below the base (kN/m3)
  std::optional<float> gamma_f2;   // unit weight of the ground above the base, in the embedment (kN/m3)
  std::optional<float> D_f;        // embedment depth of the base (m)
  std::optional<float> sigma_ck;   // design strength of the plain concrete (N/mm2); 18 when not given
  std::optional<float> gamma_sat;  // saturated unit weight of the backfill (kN/m3); the soil's gamma + 1 when not given
};

// Where a value's default comes from.
enum class DefaultRule : std::uint8_t {
  Constant,     // byDefault (NaN: none)
  SoilPlusOne,  // the typed unit weight of the soil + 1 kN/m3
};

struct PracticeValue {
  std::string_view name;         // "KH_large": in answers files, overrides and the JSON
  std::string_view japanese;     // "大地震時の設計水平震度 kh"
  std::string_view description;  // "horizontal seismic coefficient of the large earthquake"
  std::string_view unit;         // "" when it has none
  std::string_view path;         // "practice.inputs.KH_large": where the JSON result holds it
  std::optional<float> PracticeInputs::*field;
  float byDefault;  // the value when none is given; NaN: none, the checks that need it are not evaluated
  RangeRule range;
  DefaultRule rule;
};

inline constexpr float kNoDefault = std::numeric_limits<float>::quiet_NaN();

inline constexpr std::array<PracticeValue, 9> kPracticeValues{{
    {"gamma_w", "水の単位体積重量 γw", "unit weight of water", "kN/m3", "practice.inputs.gamma_w",
     &PracticeInputs::gamma_w, 9.8f, RangeRule::Positive, DefaultRule::Constant},
    {"KH_large", "大地震時の設計水平震度 kh", "horizontal seismic coefficient of the large earthquake", "",
     "practice.inputs.KH_large", &PracticeInputs::KH_large, 0.25f, RangeRule::Coefficient, DefaultRule::Constant},
    {"c_f", "基礎地盤の粘着力 c", "cohesion of the foundation ground", "kN/m2", "practice.inputs.c_f",
     &PracticeInputs::c_f, kNoDefault, RangeRule::NonNegative, DefaultRule::Constant},
    {"phi_f", "基礎地盤のせん断抵抗角 φ", "friction angle of the foundation ground", "degrees", "practice.inputs.phi_f",
     &PracticeInputs::phi_f, kNoDefault, RangeRule::FoundationAngle, DefaultRule::Constant},
    {"gamma_f1", "基礎地盤の単位体積重量 γ1", "unit weight of the ground below the base", "kN/m3",
     "practice.inputs.gamma_f1", &PracticeInputs::gamma_f1, kNoDefault, RangeRule::Positive, DefaultRule::Constant},
    {"gamma_f2", "根入れ部の単位体積重量 γ2", "unit weight of the ground above the base", "kN/m3",
     "practice.inputs.gamma_f2", &PracticeInputs::gamma_f2, kNoDefault, RangeRule::Positive, DefaultRule::Constant},
    {"D_f", "根入れ深さ Df", "embedment depth of the base", "m", "practice.inputs.D_f", &PracticeInputs::D_f,
     kNoDefault, RangeRule::NonNegative, DefaultRule::Constant},
    {"sigma_ck", "コンクリートの設計基準強度 σck", "design strength of the concrete", "N/mm2",
     "practice.inputs.sigma_ck", &PracticeInputs::sigma_ck, 18.0f, RangeRule::Positive, DefaultRule::Constant},
    {"gamma_sat", "背面土の飽和単位体積重量 γsat", "saturated unit weight of the backfill", "kN/m3",
     "practice.inputs.gamma_sat", &PracticeInputs::gamma_sat, kNoDefault, RangeRule::Positive,
     DefaultRule::SoilPlusOne},
}};

// "gamma_w, KH_large, c_f, phi_f, gamma_f1, gamma_f2, D_f, sigma_ck, gamma_sat"
inline constexpr std::string_view kPracticeValueNames =
    "gamma_w, KH_large, c_f, phi_f, gamma_f1, gamma_f2, D_f, sigma_ck, gamma_sat";

// The value of that name, or null.
inline const PracticeValue* practiceValue(std::string_view name) {
  for (const PracticeValue& v : kPracticeValues)
    if (v.name == name) return &v;
  return nullptr;
}

// The default of a value for the typed soil: byDefault, or gamma + 1.
inline float defaultOf(const PracticeValue& v, float gamma_d) {
  return v.rule == DefaultRule::SoilPlusOne ? store(ext(gamma_d) + 1) : v.byDefault;
}

// The value in effect: the one given, else the default (NaN for none; a
// default that follows the soil NaN here, see the overload with gamma_d).
inline float effective(const PracticeInputs& in, const PracticeValue& v) { return (in.*v.field).value_or(v.byDefault); }
inline float effective(const PracticeInputs& in, const PracticeValue& v, float gamma_d) {
  return (in.*v.field).value_or(defaultOf(v, gamma_d));
}

inline float gammaW(const PracticeInputs& in) { return effective(in, kPracticeValues[0]); }
inline float largeEarthquakeKH(const PracticeInputs& in) { return effective(in, kPracticeValues[1]); }
inline float concreteStrength(const PracticeInputs& in) { return effective(in, kPracticeValues[7]); }
inline float saturatedUnitWeight(const PracticeInputs& in, float gamma_d) {
  return effective(in, kPracticeValues[8], gamma_d);
}

// The foundation ground is given whole: the bearing capacity can be
// calculated.
inline bool foundationGiven(const PracticeInputs& in) {
  return in.c_f && in.phi_f && in.gamma_f1 && in.gamma_f2 && in.D_f;
}

// The inputs that have no default and are not given, in the order of
// kPracticeValues: without them a profile's bearing capacity cannot be
// checked.
inline std::vector<const PracticeValue*> missingInputs(const PracticeInputs& in) {
  std::vector<const PracticeValue*> missing;
  for (const PracticeValue& v : kPracticeValues)
    if (v.rule == DefaultRule::Constant && std::isnan(v.byDefault) && !(in.*v.field)) missing.push_back(&v);
  return missing;
}

}  // namespace gw
