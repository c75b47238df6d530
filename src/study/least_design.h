// What a finished study shows: the least passing design (or, when none
// passes, the one closest to passing) calculated again in full, and the
// design chart of a study over two values.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "calculation/calculation.h"
#include "study/design_chart.h"
#include "study/design_outcome.h"
#include "study/optimum_report.h"
#include "study/study_runner.h"

namespace gw {

struct LeastDesign {
  OptimumSummary summary;  // which design, of how many, and whether it passes
  Calculation calc;        // its whole calculation
  DesignOutcome outcome;
};

// The design the study's result points at, from the plan's base and grid.
LeastDesign leastDesign(const StudyPlan& plan, const StudyResult& result);

// The chart of a finished study over two values (plan.cells filled); the
// least design is marked only where the sweep changes what is minimised
// (over phi and KH, say, every passing design has the same section).
ChartInput studyChart(const StudyPlan& plan, const StudyResult& result, std::string designName);

}  // namespace gw
