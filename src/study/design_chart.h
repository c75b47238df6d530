// The design chart of a study over two design values: the grid as a map
// coloured by the governing check of each design (full colour where the
// design passes, pale where it fails), the region where every check passes
// outlined, and the least design marked with the line of the designs of the
// same area (or weight) through it; axes in the values' units, a legend in
// Japanese and English that says how many designs pass. SVG, the same bytes
// on every platform.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/check_words.h"
#include "model/design_conditions.h"
#include "study/design_outcome.h"
#include "study/study_grid.h"

namespace gw {

struct ChartInput {
  const StudyGrid* grid = nullptr;      // two axes: the first across, the second up
  std::span<const std::uint8_t> cells;  // per design: governing check | kCellPassed
  std::span<const float> objectives;    // per design: its area or weight
  DesignConditions base;                // the values that are not varied
  std::string designName;               // the design file's name, for the title
  Objective objective = Objective::Area;
  Criteria criteria = Criteria::Classic;  // whose checks decide what passes and governs
  // The least design; none where no design passes or where the sweep does
  // not change the objective (the legend says which).
  std::uint64_t optimum = UINT64_MAX;
  float optimumValue = 0;  // its area or weight
};

std::string designChartSvg(const ChartInput& input);

// Whether the chart has a colour and a legend for that check.
bool hasChartStyle(CheckId id);

}  // namespace gw
