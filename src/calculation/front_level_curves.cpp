#include "calculation/front_level_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "practice/front_levels.h"

namespace gw {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A row of the profile's scan over the front levels: not the drawdown's,
// nor the overall stability, whose circles are searched at the scan's ends
// alone.
bool ofTheProfile(const Calculation& calc, const CheckRow& row) {
  return row.criteria == calc.criteria && row.criteria != Criteria::Classic && row.water == WaterCase::Front &&
         row.kind != CheckKind::OverallStability;
}

// The residual level the condition's back level follows (0: none).
float residualOf(const Calculation& calc, CheckCondition condition) {
  for (const ProfileCondition& c : calc.practice.profile->conditions)
    if (c.condition == condition && c.residualWater) return residualLevel(calc.practice.inputs);
  return 0.0f;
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
  // The levels follow the residual level where the condition takes it: one
  // scan for the conditions of each residual level (at most two).
  std::vector<float> residuals;
  for (const FrontLevelCurves& set : all) {
    const float Hr = residualOf(calc, set.condition);
    if (std::find(residuals.begin(), residuals.end(), Hr) == residuals.end()) residuals.push_back(Hr);
  }
  for (float Hr : residuals) {
    const auto takes = [&](const FrontLevelCurves& set) { return residualOf(calc, set.condition) == Hr; };
    forEachFrontLevel(dc, Df, Hr, [&](float hf) {
      CalculationOptions options;
      options.criteria = calc.criteria;
      options.practice = inputs;
      options.onlyFrontLevel = hf;
      const Calculation at = calculate(dc, options);
      for (FrontLevelCurves& set : all) {
        if (!takes(set)) continue;
        set.levels.push_back(hf);
        for (LevelCurve& curve : set.curves) curve.ratio.push_back(kNaN);
      }
      for (const CheckRow& row : at.checkTable) {
        if (!ofTheProfile(at, row)) continue;
        FrontLevelCurves& set = curvesOf(all, row.condition);
        if (!takes(set)) continue;
        LevelCurve& curve = curveOf(set, row.kind);
        if (row.evaluated) curve.ratio.back() = worse(curve.ratio.back(), row.ratio);
      }
    });
  }
  return all;
}

}  // namespace gw
