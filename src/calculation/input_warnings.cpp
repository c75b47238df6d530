// input-out-of-range: design values the dialogue accepts although no wall
// has them. One warning per value, in the order of the record.
#include <cmath>

#include "calculation/warning_list.h"
#include "model/design_values.h"
#include "model/input_ranges.h"

namespace gw {

namespace {

// What the value must be, in both languages; the Japanese one follows "は".
std::pair<std::string, std::string> requirement(RangeRule rule, const DesignConditions& dc) {
  // The Japanese texts bring their own leading space where a digit follows, because describe()
  // adds none after "は"; the English ones get theirs from describe().
  switch (rule) {
    case RangeRule::None: return {};
    case RangeRule::Positive: return {"must be greater than 0", " 0 より大きくなければなりません"};
    case RangeRule::NonNegative: return {"must not be negative", "負であってはなりません"};
    case RangeRule::Angle:
      return {"must lie between 0 and 90 degrees", " 0° より大きく 90° より小さくなければなりません"};
    case RangeRule::Coefficient: return {"must be at least 0 and less than 1", " 0 以上 1 未満でなければなりません"};
    case RangeRule::FoundationAngle:
      return {"must lie between 0 and 45 degrees", " 0° 以上 45° 以下でなければなりません"};
    case RangeRule::SoilClass: return {"must be 1, 2 or 3", " 1、2、3 のいずれかでなければなりません"};
    case RangeRule::WaterLevel: {
      // The bound is the design's own height, so it is written into the sentence.
      const std::string H = numberText(dc.H, 3);
      return {joined({"must lie between 0 and the wall height H = ", H, " m"}),
              joined({" 0 以上で、壁高 H = ", H, " m 以下でなければなりません"})};
    }
    case RangeRule::EmbankmentSlope: {
      const std::string Ho = numberText(dc.Ho, 3);
      return {joined({"must be greater than 0 where an embankment stands (Ho = ", Ho, " m)"}),
              joined({"、盛土がある場合（Ho = ", Ho, " m）には 0 より大きくなければなりません"})};
    }
  }
  return {};
}

// What a warning names of a value: a design value or a profile's input.
struct ValueText {
  // The views own no text, so the table entry they are taken from must outlive this record.
  std::string_view name, japanese, description, unit;
  RangeRule range;
};

// Builds the warning's values and both sentences. A value that is not finite gets a sentence of
// its own, without unit or requirement.
WarningText describe(const ValueText& value, float v, const DesignConditions& dc) {
  std::vector<WarningValue> values{{value.name, v}};
  // Where the range depends on another value, that value is listed too: a water level of 6 in a
  // wall with H = 5 gives 6 first, then H = 5.
  if (value.range == RangeRule::WaterLevel) values.push_back({"H", dc.H});
  if (value.range == RangeRule::EmbankmentSlope) values.push_back({"Ho", dc.Ho});

  constexpr std::string_view kConsequence = "; the calculation accepts it, but its results have no physical meaning.";
  constexpr std::string_view kConsequenceJa = "。計算はそのまま行われますが、結果に物理的な意味はありません。";
  const std::string number = numberText(v, 3);
  // Tested before the range, since a sentence on what bounds a NaN or an infinity must keep would
  // say little.
  if (!std::isfinite(v)) {
    return {std::move(values),
            joined({"The design value ", value.name, " (", value.description, ") is not a finite number (", number, ")",
                    kConsequence}),
            joined({"設計値 ", value.japanese, " が有限の数値ではありません（", number, "）", kConsequenceJa})};
  }
  const std::string_view unit = value.unit == "degrees" ? "°" : value.unit;
  // The degree sign follows its number directly and other units after a space, as in 95° and 6 m;
  // without a unit both pieces are empty, which avoids a double space.
  const std::string_view gap = value.unit.empty() || unit == "°" ? "" : " ";
  const auto [must, mustJa] = requirement(value.range, dc);
  return {std::move(values),
          joined({"The design value ", value.name, " (", value.description, ") = ", number, gap, unit, " ", must,
                  kConsequence}),
          joined({"設計値 ", value.japanese, " = ", number, gap, unit, " は", mustJa, kConsequenceJa})};
}

}  // namespace

void addInputWarnings(const DesignConditions& dc, WarningList& out) {
  for (const DesignValue& value : kAllValues) {
    // The conditions are passed along because some ranges depend on other values, such as the wall
    // height.
    if (!outOfRange(value, dc)) continue;
    const float v = dc.*value.field;
    const ValueText text{value.name, value.japanese, value.description, value.unit, value.range};
    // The text is built in a callback, so it costs nothing unless add() asks for it. The callback
    // refers to locals of this loop turn and must not be kept beyond it.
    out.add(WarningCode::InputOutOfRange, std::nullopt, value.name, [&] { return describe(text, v, dc); });
  }
}

void addPracticeInputWarnings(const PracticeInputs& in, const DesignConditions& dc, WarningList& out) {
  for (const PracticeValue& value : kPracticeValues) {
    if (!outOfRange(value, in, dc)) continue;
    // The field is dereferenced without a test of its own, so this line relies on outOfRange()
    // returning false for an input that was not given.
    const float v = *(in.*value.field);
    const ValueText text{value.name, value.japanese, value.description, value.unit, value.range};
    // Filed under the same code as the design's values, again with no condition, so only the name
    // tells the two kinds apart.
    out.add(WarningCode::InputOutOfRange, std::nullopt, value.name, [&] { return describe(text, v, dc); });
  }
}

}  // namespace gw
