#include "studio/study_answer.h"

#include "calculation/warnings.h"
#include "json/result_json.h"
#include "model/design_values.h"
#include "study/least_design.h"

namespace gw::studio {

namespace {

using Json = nlohmann::ordered_json;

bool chartable(const StudyGrid& grid) {
  const auto axes = grid.axes();
  return axes.size() == 2 && axes[0].values.size() >= 2 && axes[1].values.size() >= 2;
}

}  // namespace

Answer studyAnswer(const StudyRequest& request, const StartDesign& start, unsigned jobs, const StopSignal& stop) {
  std::vector<std::uint8_t> cells(chartable(request.grid) ? request.grid.size() : 0);
  StudyPlan plan;
  plan.base = request.base;
  plan.grid = &request.grid;
  plan.options = request.options;
  plan.objective = request.objective;
  plan.cells = cells.empty() ? nullptr : cells.data();
  plan.jobs = jobs;

  const auto deadline = std::chrono::steady_clock::now() + kLongestStudy;
  bool late = false;
  StudyHooks hooks;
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

  const LeastDesign least = leastDesign(plan, result);
  const DesignConditions& dc = least.calc.conditions;
  Json varied = Json::object();
  for (const GridAxis& axis : request.grid.axes()) varied[axis.name] = jsonNumber(dc.*axis.field);
  Json conditions = Json::object();
  for (const DesignValue& v : kTypedValues) conditions[std::string(v.name)] = jsonNumber(dc.*v.field);
  const std::vector<std::string> overrides = overridesFrom(start.conditions, dc);
  const ResultSource source{kProgram, start.name, overrides};
  const Json answer = {
      {"designs", least.summary.designs},
      {"passing", least.summary.passing},
      {"found", least.summary.passes},
      {"design", least.summary.index + 1},
      {"varied", varied},
      {"conditions", conditions},
      {"area", jsonNumber(least.outcome.area)},
      {"weight", jsonNumber(least.outcome.weight)},
      {"report", optimumReport(least.summary, request.grid, least.calc, least.outcome)},
      {"answers", answersFileText(dc)},
      {"chart", cells.empty() ? Json(nullptr) : Json(designChartSvg(studyChart(plan, result, start.name)))},
      {"result", resultJson(least.calc, assessWarnings(least.calc), source)}};
  std::string body;
  writeJson(body, answer);
  body += '\n';
  return okAnswer(kJsonType, std::move(body));
}

}  // namespace gw::studio
