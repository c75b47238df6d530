/*
 * Turns the result of a finished study into what is shown. studyFindings rebuilds one design from
 * its grid index, calculates it again and chooses its report; studyChart gathers the plan's arrays
 * for drawing. Both ask sweepChangesObjective, so the report and the chart's mark agree on whether
 * there is a least design.
 */
#include "study/study_findings.h"

#include "model/derived_values.h"

namespace gw {

namespace {

// Only axis names are compared, so an axis with a single value counts too.
bool sweepChangesObjective(const StudyGrid& grid, Objective objective) {
  for (const GridAxis& axis : grid.axes()) {
    for (std::string_view name : {"H", "B1", "B2", "B3"})
      if (axis.name == name) return true;
    if (objective == Objective::Weight && axis.name == "gamma_c") return true;
  }
  return false;
}

}  // namespace

StudyFindings studyFindings(const StudyPlan& plan, const StudyResult& result) {
  const StudyGrid& grid = *plan.grid;
  const Candidate& shown = result.best.found() ? result.best : result.closest;
  DesignConditions dc = plan.base;
  grid.apply(grid.position(shown.index), dc);
  // Must stand between apply, which sets only the varied fields, and calculate, which would
  // otherwise see values derived for the base design.
  deriveValues(dc);
  StudyFindings f;
  f.objectiveVaries = sweepChangesObjective(grid, plan.objective);
  f.summary = {result.best.found(), plan.objective, shown.index, grid.size(), result.passedCount};
  f.calc = calculate(dc, plan.options);
  if (result.best.found() && !f.objectiveVaries)
    f.report = sameSectionReport(plan.objective, grid.size(), result.passedCount, f.calc);
  else f.report = optimumReport(f.summary, grid, f.calc, assessDesign(f.calc));
  return f;
}

ChartInput studyChart(const StudyPlan& plan, const StudyResult& result, std::string designName) {
  const std::uint64_t size = plan.grid->size();
  ChartInput chart;
  chart.grid = plan.grid;
  // The grid's size serves as the length of both arrays, so each needs one entry per design.
  chart.cells = {plan.cells, size};
  chart.objectives = {plan.objectives, size};
  chart.base = plan.base;
  chart.designName = std::move(designName);
  chart.objective = plan.objective;
  chart.criteria = plan.options.criteria;
  chart.optimum =
      result.best.found() && sweepChangesObjective(*plan.grid, plan.objective) ? result.best.index : kNoDesign;
  // Set even when optimum is kNoDesign, so optimum has to be tested first.
  chart.optimumValue = result.best.objective;
  return chart;
}

}  // namespace gw
