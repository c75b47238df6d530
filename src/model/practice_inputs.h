// The inputs of the criteria profiles beyond the 17 design values: the
// unit weight of water, the seismic coefficient of the large earthquake,
// the foundation ground and the design strength of the body's concrete. An answers file gives them as NAME=VALUE lines
// after the complete dialogue, where the console calculator never reads;
// overrides give them as they give the 17.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "model/design_values.h"
#include "model/numeric_model.h"

namespace gw {

struct PracticeInputs {
  std::optional<float> gamma_w;   // unit weight of water (kN/m3); 9.8 when not given
  std::optional<float> KH_large;  // horizontal seismic coefficient of the large earthquake; 0.25 when not given
  std::optional<float> c_f;       // cohesion of the foundation ground (kN/m2)
  std::optional<float> phi_f;     // friction angle of the foundation ground (degrees)
  std::optional<float> gamma_f1;  // unit weight of the ground below the base (kN/m3)
  std::optional<float> gamma_f2;  // unit weight of the ground above the base, in the embedment (kN/m3)
  std::optional<float> D_f;       // embedment depth of the base (m)
  std::optional<float> sigma_ck;  // design strength of the plain concrete (N/mm2); 18 when not given
  std::optional<float> Df_eff;    // embedment into the bearing layer D_f' (m); D_f when not given
  // Bearing-capacity factors for the inclined load read from the road
  // guideline's charts, each in place of the computed one where given.
  std::optional<float> Nc_normal, Nq_normal, Ngamma_normal;
  std::optional<float> Nc_seismic, Nq_seismic, Ngamma_seismic;
  // Residential: the ground's class for the embedment (1, 2, 3; 3 when not
  // given), and the soil under the base (BaseSoil) for the friction's limit.
  std::optional<float> embedment_class;
  std::optional<float> base_soil;
  std::optional<float> gamma_sat;  // saturated unit weight of the backfill (kN/m3); the soil's gamma + 1 when not given
  // The residual water level behind the wall above the base (m), which
  // stays when the front falls; 0 when not given: none. 0 <= Hr <= H.
  std::optional<float> Hr;
  // A second layer of the foundation ground, for the slip circles: its top
  // layer2_depth below the base (m), its unit weight, friction angle and
  // cohesion. None where not given: the first layer goes on down.
  std::optional<float> layer2_depth, layer2_gamma, layer2_phi, layer2_c;
};

// Where a value's default comes from.
enum class DefaultRule : std::uint8_t {
  Constant,     // byDefault (NaN: none)
  SoilPlusOne,  // the typed unit weight of the soil + 1 kN/m3
};

// The soils of the enforcement order's table of base friction, as
// base_soil gives them (1, 2, 3, or by their words).
struct BaseSoilWords {
  std::string_view word;      // "gravel_sand": in answers files and overrides
  std::string_view japanese;  // "岩、岩屑、砂利又は砂"
  float mu;                   // the order's friction coefficient
};
inline constexpr BaseSoilWords kBaseSoils[] = {
    {"gravel_sand", "岩、岩屑、砂利又は砂", 0.5f},
    {"sandy", "砂質土", 0.4f},
    {"silt_clay", "シルト、粘土又はそれらを多量に含む土", 0.3f},
};
// The words of a base_soil value (1, 2, 3); null for another.
inline const BaseSoilWords* baseSoilWords(float code) {
  for (std::size_t i = 0; i < std::size(kBaseSoils); ++i)
    if (code == static_cast<float>(i + 1)) return &kBaseSoils[i];
  return nullptr;
}

struct PracticeValue {
  std::string_view name;         // "KH_large": in answers files, overrides and the JSON
  std::string_view japanese;     // "大地震時の設計水平震度 kh"
  std::string_view description;  // "horizontal seismic coefficient of the large earthquake"
  std::string_view unit;         // "" when it has none
  std::string_view path;         // "practice.inputs.KH_large": where the JSON result holds it
  std::optional<float> PracticeInputs::*field;
  float byDefault;  // the value when none is given; NaN: none, the checks that need it are not evaluated
  RangeRule range;
  bool optional;  // without a default and not needed: another value stands in where it is not given
  DefaultRule rule = DefaultRule::Constant;
};

inline constexpr float kNoDefault = std::numeric_limits<float>::quiet_NaN();

inline constexpr std::array<PracticeValue, 23> kPracticeValues{{
    {"gamma_w", "水の単位体積重量 γw", "unit weight of water", "kN/m3", "practice.inputs.gamma_w",
     &PracticeInputs::gamma_w, 9.8f, RangeRule::Positive, false, DefaultRule::Constant},
    {"KH_large", "大地震時の設計水平震度 kh", "horizontal seismic coefficient of the large earthquake", "",
     "practice.inputs.KH_large", &PracticeInputs::KH_large, 0.25f, RangeRule::Coefficient, false,
     DefaultRule::Constant},
    {"c_f", "基礎地盤の粘着力 c", "cohesion of the foundation ground", "kN/m2", "practice.inputs.c_f",
     &PracticeInputs::c_f, kNoDefault, RangeRule::NonNegative, false, DefaultRule::Constant},
    {"phi_f", "基礎地盤のせん断抵抗角 φ", "friction angle of the foundation ground", "degrees", "practice.inputs.phi_f",
     &PracticeInputs::phi_f, kNoDefault, RangeRule::FoundationAngle, false, DefaultRule::Constant},
    {"gamma_f1", "基礎地盤の単位体積重量 γ1", "unit weight of the ground below the base", "kN/m3",
     "practice.inputs.gamma_f1", &PracticeInputs::gamma_f1, kNoDefault, RangeRule::Positive, false,
     DefaultRule::Constant},
    {"gamma_f2", "根入れ部の単位体積重量 γ2", "unit weight of the ground above the base", "kN/m3",
     "practice.inputs.gamma_f2", &PracticeInputs::gamma_f2, kNoDefault, RangeRule::Positive, false,
     DefaultRule::Constant},
    {"D_f", "根入れ深さ Df", "embedment depth of the base", "m", "practice.inputs.D_f", &PracticeInputs::D_f,
     kNoDefault, RangeRule::NonNegative, false, DefaultRule::Constant},
    {"sigma_ck", "コンクリートの設計基準強度 σck", "design strength of the concrete", "N/mm2",
     "practice.inputs.sigma_ck", &PracticeInputs::sigma_ck, 18.0f, RangeRule::Positive, false, DefaultRule::Constant},
    {"Df_eff", "支持層への根入れ深さ Df′", "embedment into the bearing layer (D_f when not given)", "m",
     "practice.inputs.Df_eff", &PracticeInputs::Df_eff, kNoDefault, RangeRule::NonNegative, true,
     DefaultRule::Constant},
    {"Nc_normal", "図表による支持力係数 Nc（常時）", "bearing-capacity factor Nc read from the charts, normal", "",
     "practice.inputs.Nc_normal", &PracticeInputs::Nc_normal, kNoDefault, RangeRule::NonNegative, true,
     DefaultRule::Constant},
    {"Nq_normal", "図表による支持力係数 Nq（常時）", "bearing-capacity factor Nq read from the charts, normal", "",
     "practice.inputs.Nq_normal", &PracticeInputs::Nq_normal, kNoDefault, RangeRule::NonNegative, true,
     DefaultRule::Constant},
    {"Ngamma_normal", "図表による支持力係数 Nγ（常時）", "bearing-capacity factor Ngamma read from the charts, normal",
     "", "practice.inputs.Ngamma_normal", &PracticeInputs::Ngamma_normal, kNoDefault, RangeRule::NonNegative, true,
     DefaultRule::Constant},
    {"Nc_seismic", "図表による支持力係数 Nc（地震時）", "bearing-capacity factor Nc read from the charts, seismic", "",
     "practice.inputs.Nc_seismic", &PracticeInputs::Nc_seismic, kNoDefault, RangeRule::NonNegative, true,
     DefaultRule::Constant},
    {"Nq_seismic", "図表による支持力係数 Nq（地震時）", "bearing-capacity factor Nq read from the charts, seismic", "",
     "practice.inputs.Nq_seismic", &PracticeInputs::Nq_seismic, kNoDefault, RangeRule::NonNegative, true,
     DefaultRule::Constant},
    {"Ngamma_seismic", "図表による支持力係数 Nγ（地震時）",
     "bearing-capacity factor Ngamma read from the charts, seismic", "", "practice.inputs.Ngamma_seismic",
     &PracticeInputs::Ngamma_seismic, kNoDefault, RangeRule::NonNegative, true, DefaultRule::Constant},
    {"embedment_class", "根入れの土質区分（1, 2, 3）", "class of the ground for the embedment (1, 2 or 3)", "",
     "practice.inputs.embedment_class", &PracticeInputs::embedment_class, 3.0f, RangeRule::SoilClass, false,
     DefaultRule::Constant},
    {"base_soil", "底版下の土質（1 gravel_sand, 2 sandy, 3 silt_clay）",
     "soil under the base: 1 gravel_sand, 2 sandy, 3 silt_clay", "", "practice.inputs.base_soil",
     &PracticeInputs::base_soil, kNoDefault, RangeRule::SoilClass, true, DefaultRule::Constant},
    {"gamma_sat", "背面土の飽和単位体積重量 γsat", "saturated unit weight of the backfill", "kN/m3",
     "practice.inputs.gamma_sat", &PracticeInputs::gamma_sat, kNoDefault, RangeRule::Positive, false,
     DefaultRule::SoilPlusOne},
    {"Hr", "残留水位 Hr", "residual water level behind the wall, above the base", "m", "practice.inputs.Hr",
     &PracticeInputs::Hr, 0.0f, RangeRule::WaterLevel, false, DefaultRule::Constant},
    {"layer2_depth", "第2層上面の深さ（底版下）", "depth of the second layer's top below the base", "m",
     "practice.inputs.layer2_depth", &PracticeInputs::layer2_depth, kNoDefault, RangeRule::Positive, true,
     DefaultRule::Constant},
    {"layer2_gamma", "第2層の単位体積重量 γ", "unit weight of the second layer", "kN/m3",
     "practice.inputs.layer2_gamma", &PracticeInputs::layer2_gamma, kNoDefault, RangeRule::Positive, true,
     DefaultRule::Constant},
    {"layer2_phi", "第2層のせん断抵抗角 φ", "friction angle of the second layer", "degrees",
     "practice.inputs.layer2_phi", &PracticeInputs::layer2_phi, kNoDefault, RangeRule::FoundationAngle, true,
     DefaultRule::Constant},
    {"layer2_c", "第2層の粘着力 c", "cohesion of the second layer", "kN/m2", "practice.inputs.layer2_c",
     &PracticeInputs::layer2_c, kNoDefault, RangeRule::NonNegative, true, DefaultRule::Constant},
}};

// The names above, in their order.
inline constexpr std::string_view kPracticeValueNames =
    "gamma_w, KH_large, c_f, phi_f, gamma_f1, gamma_f2, D_f, sigma_ck, Df_eff, Nc_normal, Nq_normal, Ngamma_normal, "
    "Nc_seismic, Nq_seismic, Ngamma_seismic, embedment_class, base_soil, gamma_sat, Hr, layer2_depth, layer2_gamma, "
    "layer2_phi, layer2_c";

// Every entry written out, and named as kPracticeValueNames lists it: an
// entry left out of the list's initializer would be an empty name with no
// field, which an empty override's name would match.
consteval bool practiceValuesNamedInOrder() {
  std::string_view rest = kPracticeValueNames;
  for (const PracticeValue& v : kPracticeValues) {
    if (v.name.empty() || v.field == nullptr || !rest.starts_with(v.name)) return false;
    rest.remove_prefix(v.name.size());
    if (rest.starts_with(", ")) rest.remove_prefix(2);
  }
  return rest.empty();
}
static_assert(practiceValuesNamedInOrder());
static_assert(kPracticeValues[0].name == "gamma_w" && kPracticeValues[1].name == "KH_large" &&
              kPracticeValues[7].name == "sigma_ck" && kPracticeValues[15].name == "embedment_class" &&
              kPracticeValues[17].name == "gamma_sat" && kPracticeValues[18].name == "Hr");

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
  return effective(in, kPracticeValues[17], gamma_d);
}
inline float embedmentClass(const PracticeInputs& in) { return effective(in, kPracticeValues[15]); }
inline float residualLevel(const PracticeInputs& in) { return effective(in, kPracticeValues[18]); }

// D_f': the embedment into the bearing layer, D_f where not given.
inline float bearingLayerEmbedment(const PracticeInputs& in) { return in.Df_eff ? *in.Df_eff : *in.D_f; }

// The foundation ground is given whole: the bearing capacity can be
// calculated.
inline bool foundationGiven(const PracticeInputs& in) {
  return in.c_f && in.phi_f && in.gamma_f1 && in.gamma_f2 && in.D_f;
}

// The second layer is given whole: its depth, unit weight, angle and cohesion.
inline bool layer2Given(const PracticeInputs& in) {
  return in.layer2_depth && in.layer2_gamma && in.layer2_phi && in.layer2_c;
}

// The inputs that have no default and are not given, in the order of
// kPracticeValues: without them a profile's bearing capacity cannot be
// checked.
inline std::vector<const PracticeValue*> missingInputs(const PracticeInputs& in) {
  std::vector<const PracticeValue*> missing;
  for (const PracticeValue& v : kPracticeValues)
    if (v.rule == DefaultRule::Constant && std::isnan(v.byDefault) && !v.optional && !(in.*v.field))
      missing.push_back(&v);
  return missing;
}

}  // namespace gw
