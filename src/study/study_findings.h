// What a finished study shows, the same in gravity-wall-design and in the
// studio: the least passing design (or, when none passes, the one closest
// to passing) calculated again in full with the report --minimize prints,
// and the design chart of a study over two values.
#pragma once

#include <string>

#include "calculation/calculation.h"
#include "study/design_chart.h"
#include "study/optimum_report.h"
#include "study/study_runner.h"

namespace gw {

struct StudyFindings {
  // Whether the sweep changes the area (H, B1, B2, B3) or, for the weight,
  // also the unit weight; over phi and KH, say, every design has the same
  // section, and none is the least.
  bool objectiveVaries = false;
  OptimumSummary summary;  // the design shown, of how many, and whether it passes
  Calculation calc;        // its whole calculation
  std::string report;      // what --minimize prints for it

  // A least design was found: one passes and the sweep changes the objective.
  bool least() const { return summary.passes && objectiveVaries; }
};

// The findings of a finished study from its plan and result.
StudyFindings studyFindings(const StudyPlan& plan, const StudyResult& result);

// The chart of a finished study over two values (plan.cells and
// plan.objectives filled); the least design is marked only where the sweep
// changes what is minimised.
ChartInput studyChart(const StudyPlan& plan, const StudyResult& result, std::string designName);

}  // namespace gw
