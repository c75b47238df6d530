#include "calculation/front_level_curves.h"

#include <cmath>
#include <limits>

#include "practice/front_levels.h"

namespace gw {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool ofTheProfile(const Calculation& calc, const CheckRow& row) {
  return row.criteria == calc.criteria && row.criteria != Criteria::Classic && row.water;
}

FrontLevelCurves& curvesOf(std::vector<FrontLevelCurves>& all, CheckCondition condition) {
  for (FrontLevelCurves& c : all)
    if (c.condition == condition) return c;
  all.push_back({condition, {}, {}});
  return all.back();
}

LevelCurve& curveOf(FrontLevelCurves& set, CheckKind kind) {
  for (LevelCurve& c : set.curves)
    if (c.kind == kind) return c;
  set.curves.push_back({kind, {}, kNaN, kNaN});
  return set.curves.back();
}

// The larger ratio, a number over NaN.
float worse(float a, float b) { return std::isnan(a) || b > a ? b : a; }

}  // namespace

std::vector<FrontLevelCurves> frontLevelCurves(const Calculation& calc) {
  std::vector<FrontLevelCurves> all;
  const DesignConditions& dc = calc.conditions;
  if (calc.practice.profile == nullptr || !(dc.Hw > 0.0f)) return all;

  // The conditions and their checks as the envelope decided them.
  for (const CheckRow& row : calc.checkTable) {
    if (!ofTheProfile(calc, row)) continue;
    LevelCurve& curve = curveOf(curvesOf(all, row.condition), row.kind);
    if (row.evaluated && (std::isnan(curve.decidedRatio) || row.ratio > curve.decidedRatio)) {
      curve.decidedRatio = row.ratio;
      curve.decidedLevel = row.level;
    }
  }

  const PracticeInputs& inputs = calc.practice.inputs;
  const float Df = foundationGiven(inputs) ? *inputs.D_f : kNaN;
  forEachFrontLevel(dc, Df, [&](float hf) {
    CalculationOptions options;
    options.criteria = calc.criteria;
    options.practice = inputs;
    options.onlyFrontLevel = hf;
    const Calculation at = calculate(dc, options);
    for (FrontLevelCurves& set : all) {
      set.levels.push_back(hf);
      for (LevelCurve& curve : set.curves) curve.ratio.push_back(kNaN);
    }
    for (const CheckRow& row : at.checkTable) {
      if (!ofTheProfile(at, row)) continue;
      LevelCurve& curve = curveOf(curvesOf(all, row.condition), row.kind);
      if (row.evaluated) curve.ratio.back() = worse(curve.ratio.back(), row.ratio);
    }
  });
  return all;
}

}  // namespace gw
