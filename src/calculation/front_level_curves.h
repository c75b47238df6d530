// How the checks of a criteria profile's conditions with water vary with
// the front level: the condition is calculated at each level the envelope
// scans (practice/front_levels.h), one level at a time, and each check's
// ratio is kept at every level, the body's the most of its sections. The
// HTML report draws them, the envelope's deciding level marked: the curves
// show why that level decides and how near the other levels come.
#pragma once

#include <vector>

#include "calculation/calculation.h"

namespace gw {

struct LevelCurve {
  CheckKind kind = CheckKind::Sliding;
  std::vector<float> ratio;  // at each of the levels; NaN where the check is not evaluated
  // The envelope's row (of the body's, the section's that decides): the
  // level it was decided at and its ratio; NaN where it is not evaluated.
  float decidedLevel = 0;
  float decidedRatio = 0;
};

struct FrontLevelCurves {
  CheckCondition condition = CheckCondition::Normal;
  std::vector<float> levels;       // the front levels hf, increasing, from 0 to Hw (m)
  std::vector<LevelCurve> curves;  // in the order of the checks table
};

// One set of curves per condition of the profile with water, in the
// profile's order; none under the classic calculation or without water.
// Each level's values are those calculate() gives with that one front
// level (CalculationOptions::onlyFrontLevel), bit for bit.
std::vector<FrontLevelCurves> frontLevelCurves(const Calculation& calc);

}  // namespace gw
