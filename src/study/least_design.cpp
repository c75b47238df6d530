#include "study/least_design.h"

#include "model/derived_values.h"

namespace gw {

namespace {

// Whether a value the sweep varies changes the concrete area (H, B1, B2,
// B3) or, for the weight, also its unit weight.
bool sweepChangesObjective(const StudyGrid& grid, Objective objective) {
  for (const GridAxis& axis : grid.axes()) {
    for (std::string_view name : {"H", "B1", "B2", "B3"})
      if (axis.name == name) return true;
    if (objective == Objective::Weight && axis.name == "gamma_c") return true;
  }
  return false;
}

}  // namespace

LeastDesign leastDesign(const StudyPlan& plan, const StudyResult& result) {
  const Candidate& shown = result.best.found() ? result.best : result.closest;
  DesignConditions dc = plan.base;
  plan.grid->apply(plan.grid->position(shown.index), dc);
  deriveValues(dc);
  LeastDesign least{{result.best.found(), plan.objective, shown.index, plan.grid->size(), result.passedCount},
                    calculate(dc, plan.options),
                    {}};
  least.outcome = assessDesign(least.calc);
  return least;
}

ChartInput studyChart(const StudyPlan& plan, const StudyResult& result, std::string designName) {
  ChartInput chart;
  chart.grid = plan.grid;
  chart.cells = {plan.cells, plan.grid->size()};
  chart.base = plan.base;
  chart.designName = std::move(designName);
  chart.objective = plan.objective;
  chart.optimum =
      result.best.found() && sweepChangesObjective(*plan.grid, plan.objective) ? result.best.index : UINT64_MAX;
  chart.optimumValue = result.best.objective;
  return chart;
}

}  // namespace gw
