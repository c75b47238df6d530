// input-out-of-range: design values the dialogue accepts although no wall
// has them. One warning per value, in the order of the record.
#include <array>
#include <cmath>

#include "calculation/warning_list.h"
#include "model/design_values.h"

namespace gw {

namespace {

// What a value must satisfy, besides being a finite number. The tests are
// written as "greater than" between stored floats, so that a NaN neighbour
// (an H of NaN for Hw, a Ho of NaN for N) asks nothing of the value.
enum class Rule {
  Positive,         // v > 0
  NonNegative,      // v >= 0
  Angle,            // 0 < v < 90
  Coefficient,      // 0 <= v < 1
  WaterLevel,       // 0 <= v <= H, or v = 0
  EmbankmentSlope,  // v > 0 where an embankment stands (Ho > 0)
};

bool breaks(Rule rule, float v, const DesignConditions& dc) {
  switch (rule) {
    case Rule::Positive: return !(v > 0.0f);
    case Rule::NonNegative: return 0.0f > v;
    case Rule::Angle: return !(v > 0.0f) || !(90.0f > v);
    case Rule::Coefficient: return 0.0f > v || !(1.0f > v);
    case Rule::WaterLevel: return 0.0f > v || (v > 0.0f && v > dc.H);  // no water is never too high
    case Rule::EmbankmentSlope: return dc.Ho > 0.0f && !(v > 0.0f);
  }
  return false;
}

struct InputRange {
  std::string_view name;      // as in design_values.h
  std::string_view japanese;  // as the echo of the design conditions names it
  Rule rule;
};

// The typed values and the base width, in the order of the record.
constexpr InputRange kRanges[] = {
    {"gamma_d", "土の単位重量 γd", Rule::Positive},
    {"phi", "内部摩擦角 φ", Rule::Angle},
    {"mu", "摩擦係数 μ", Rule::NonNegative},
    {"C", "粘着力 C", Rule::NonNegative},
    {"Qa", "地盤許容支持力 Qa", Rule::Positive},
    {"Qae", "地盤許容支持力（地震時）Qae", Rule::Positive},
    {"gamma_c", "コンクリートの単位重量 γc", Rule::Positive},
    {"q", "上載荷重 q", Rule::NonNegative},
    {"KH", "地震係数 KH", Rule::Coefficient},
    {"H", "壁高 H", Rule::Positive},
    {"B1", "つま先長 B1", Rule::NonNegative},
    {"B2", "天端幅 B2", Rule::NonNegative},
    {"B3", "かかと長 B3", Rule::NonNegative},
    {"B", "底版幅 B", Rule::Positive},
    {"Hw", "外水位 Hw", Rule::WaterLevel},
    {"L", "水平長さ L", Rule::NonNegative},
    {"N", "盛土勾配 1 : N", Rule::EmbankmentSlope},
    {"Ho", "盛土高 Ho", Rule::NonNegative},
};

const DesignValue& designValue(std::string_view name) {
  for (const DesignValue& v : kAllValues)
    if (v.name == name) return v;
  return kAllValues.front();  // every name of kRanges is there
}

// The field of each range, looked up once.
const std::array<float DesignConditions::*, std::size(kRanges)>& rangeFields() {
  static const auto fields = [] {
    std::array<float DesignConditions::*, std::size(kRanges)> f{};
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = designValue(kRanges[i].name).field;
    return f;
  }();
  return fields;
}

bool outOfRange(std::size_t i, const DesignConditions& dc) {
  const float v = dc.*rangeFields()[i];
  return !std::isfinite(v) || breaks(kRanges[i].rule, v, dc);
}

// What the value must be, in both languages; the Japanese one follows "は".
std::pair<std::string, std::string> requirement(Rule rule, const DesignConditions& dc) {
  switch (rule) {
    case Rule::Positive: return {"must be greater than 0", " 0 より大きくなければなりません"};
    case Rule::NonNegative: return {"must not be negative", "負であってはなりません"};
    case Rule::Angle: return {"must lie between 0 and 90 degrees", " 0° より大きく 90° より小さくなければなりません"};
    case Rule::Coefficient: return {"must be at least 0 and less than 1", " 0 以上 1 未満でなければなりません"};
    case Rule::WaterLevel: {
      const std::string H = numberText(dc.H, 3);
      return {joined({"must lie between 0 and the wall height H = ", H, " m"}),
              joined({" 0 以上で、壁高 H = ", H, " m 以下でなければなりません"})};
    }
    case Rule::EmbankmentSlope: {
      const std::string Ho = numberText(dc.Ho, 3);
      return {joined({"must be greater than 0 where an embankment stands (Ho = ", Ho, " m)"}),
              joined({"、盛土がある場合（Ho = ", Ho, " m）には 0 より大きくなければなりません"})};
    }
  }
  return {};
}

WarningText describe(const InputRange& range, const DesignValue& value, float v, const DesignConditions& dc) {
  std::vector<WarningValue> values{{range.name, v}};
  if (range.rule == Rule::WaterLevel) values.push_back({"H", dc.H});
  if (range.rule == Rule::EmbankmentSlope) values.push_back({"Ho", dc.Ho});

  constexpr std::string_view kConsequence = "; the calculation accepts it, but its results have no physical meaning.";
  constexpr std::string_view kConsequenceJa = "。計算はそのまま行われますが、結果に物理的な意味はありません。";
  const std::string number = numberText(v, 3);
  if (!std::isfinite(v)) {
    return {std::move(values),
            joined({"The design value ", value.name, " (", value.description, ") is not a finite number (", number, ")",
                    kConsequence}),
            joined({"設計値 ", range.japanese, " が有限の数値ではありません（", number, "）", kConsequenceJa})};
  }
  const std::string_view unit = value.unit == "degrees" ? "°" : value.unit;
  const std::string_view gap = value.unit.empty() || unit == "°" ? "" : " ";
  const auto [must, mustJa] = requirement(range.rule, dc);
  return {std::move(values),
          joined({"The design value ", value.name, " (", value.description, ") = ", number, gap, unit, " ", must,
                  kConsequence}),
          joined({"設計値 ", range.japanese, " = ", number, gap, unit, " は", mustJa, kConsequenceJa})};
}

}  // namespace

void addInputWarnings(const DesignConditions& dc, WarningList& out) {
  for (std::size_t i = 0; i < std::size(kRanges); ++i) {
    if (!outOfRange(i, dc)) continue;
    const InputRange& range = kRanges[i];
    const DesignValue& value = designValue(range.name);
    const float v = dc.*value.field;
    out.add(WarningCode::InputOutOfRange, std::nullopt, range.name, [&] { return describe(range, value, v, dc); });
  }
}

bool inputsInRange(const DesignConditions& dc) {
  for (std::size_t i = 0; i < std::size(kRanges); ++i)
    if (outOfRange(i, dc)) return false;
  return true;
}

}  // namespace gw
