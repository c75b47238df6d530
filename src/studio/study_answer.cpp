/*
 * Runs a design study and writes its outcome as one JSON object. The request is turned into a plan
 * whose pointers lead to the request's grid and, for a chart, to two arrays held here for runStudy
 * to fill. A hook ends the run at the deadline or when the caller's stop signal says so. From a
 * finished run, studyFindings picks the design to show, and its conditions, outcome, report and
 * full result are put in the answer, with the chart drawn from the filled arrays.
 */
#include "studio/study_answer.h"

#include "calculation/warnings.h"
#include "json/result_json.h"
#include "model/design_values.h"
#include "study/study_findings.h"

namespace gw::studio {

namespace {

using Json = nlohmann::ordered_json;

// The chart needs two axes of at least two values each. A sweep of B1 alone, or of B1 with a
// single B3, is answered with a null chart.
bool chartable(const StudyGrid& grid) {
  const auto axes = grid.axes();
  return axes.size() == 2 && axes[0].values.size() >= 2 && axes[1].values.size() >= 2;
}

}  // namespace

Answer studyAnswer(const StudyRequest& request, const StartDesign& start, unsigned jobs, const StopSignal& stop) {
  const bool chart = chartable(request.grid);
  // One byte and one float per design, allocated only for a chart: 5 MB for a million designs.
  // Both arrays must outlive the plan, which keeps bare pointers to them, and studyChart reads the
  // plan again after the run.
  std::vector<std::uint8_t> cells(chart ? request.grid.size() : 0);
  std::vector<float> objectives(chart ? request.grid.size() : 0);
  StudyPlan plan;
  plan.base = request.base;
  plan.grid = &request.grid;
  plan.options = request.options;
  plan.objective = request.objective;
  plan.cells = chart ? cells.data() : nullptr;
  plan.objectives = chart ? objectives.data() : nullptr;
  plan.jobs = jobs;

  const auto deadline = std::chrono::steady_clock::now() + kLongestStudy;
  bool late = false;
  StudyHooks hooks;
  // Once late is set it stays set, so the check after the run can tell the time limit (503) from
  // the caller's stop (499). When late is true, stop() is not asked.
  hooks.stopRequested = [&] {
    late = late || std::chrono::steady_clock::now() > deadline;
    return late || stop();
  };
  const StudyResult result = runStudy(plan, hooks);
  if (!result.error.empty()) return errorAnswer(500, result.error);
  if (result.stopped)
    return errorAnswer(late ? 503 : 499, "the study stopped after " + std::to_string(kLongestStudy.count()) +
                                             " s with " + std::to_string(result.done) + " of " +
                                             std::to_string(request.grid.size()) +
                                             " designs calculated: give fewer designs");

  const StudyFindings findings = studyFindings(plan, result);
  const DesignOutcome outcome = assessDesign(findings.calc);
  const DesignConditions& dc = findings.calc.conditions;
  const PracticeInputs& practice = request.options.practice;
  // The axis holds a pointer to a member of DesignConditions, so each varied value is read from
  // the design shown, not from the request's base.
  Json varied = Json::object();
  for (const GridAxis& axis : request.grid.axes()) varied[axis.name] = jsonNumber(dc.*axis.field);
  Json conditions = Json::object();
  for (const DesignValue& v : kTypedValues) conditions[std::string(v.name)] = jsonNumber(dc.*v.field);
  const std::vector<std::string> overrides = overridesFrom(start, dc, practice);
  const ResultSource source{kProgram, start.name, overrides};
  // The index counts from 0 and "design" from 1: index 141 is shown as 142. Without a least
  // design, "found" is false and "answers" null, while the design shown is still described in
  // full.
  const Json answer = {{"designs", findings.summary.designs},
                       {"passing", findings.summary.passing},
                       {"found", findings.least()},
                       {"sameSection", findings.summary.passes && !findings.objectiveVaries},
                       {"design", findings.summary.index + 1},
                       {"varied", varied},
                       {"conditions", conditions},
                       {"area", jsonNumber(outcome.area)},
                       {"weight", jsonNumber(outcome.weight)},
                       {"report", findings.report},
                       {"answers", findings.least() ? Json(answersFileText(dc, practice)) : Json(nullptr)},
                       {"chart", chart ? Json(designChartSvg(studyChart(plan, result, start.name))) : Json(nullptr)},
                       {"result", resultJson(findings.calc, assessWarnings(findings.calc), source)}};
  std::string body;
  writeJson(body, answer);
  body += '\n';
  return okAnswer(kJsonType, std::move(body));
}

}  // namespace gw::studio
