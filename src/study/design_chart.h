// The design chart of a study over two design values: the grid as a map
// coloured by the governing check of each design (full colour where the
// design passes, pale where it fails), the region where every check passes
// outlined, and the least design marked; axes in the values' units, a
// legend in Japanese and English. SVG, the same bytes on every platform.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/design_conditions.h"
#include "study/design_outcome.h"
#include "study/study_grid.h"

namespace gw {

struct ChartInput {
  const StudyGrid* grid = nullptr;      // two axes: the first across, the second up
  std::span<const std::uint8_t> cells;  // per design: governing check | kCellPassed
  DesignConditions base;                // the values that are not varied
  std::string designName;               // the design file's name, for the title
  Objective objective = Objective::Area;
  std::uint64_t optimum = UINT64_MAX;  // the least passing design, if any
  float optimumValue = 0;              // its area or weight
};

std::string designChartSvg(const ChartInput& input);

}  // namespace gw
