/*
 * Turns a calculated project into one JSON text. projectJsonText goes through the calculations in
 * order, works out the warnings of each and builds its full result object, then sets these beside
 * the title, the criteria and the rows summaryJson makes from the summary. Calculations and
 * project.sections are paired by index, so both must have the same order. The JSON type keeps keys
 * in the order they are inserted, which fixes the layout of the output.
 */
#include "project/project_json.h"

#include <cmath>

#include "calculation/warnings.h"
#include "json/result_json.h"

namespace gw {

namespace {

using Json = nlohmann::ordered_json;

Json governingJson(const CheckRow& row) {
  Json j = {{"check", checkKey(row.kind)},
            {"condition", conditionKey(row.condition)},
            {"ratio", jsonNumber(row.ratio)},
            {"verdict", verdictWords(row.verdict).key},
            {"water", row.water}};
  // NaN means the check belongs to no particular section depth, and the key is then left out.
  if (!std::isnan(row.section)) j["section"] = jsonNumber(row.section);
  return j;
}

Json summaryJson(const ProjectSummary& summary) {
  Json rows = Json::array();
  for (const SummaryRow& row : summary.rows) {
    Json conditions = Json::object();
    for (CheckCondition c : summary.conditions) {
      // The keys come from the whole project's conditions, so each row has the same set; a
      // condition this section lacks is written as null.
      const std::optional<CheckRow>& g = row.governing[static_cast<std::size_t>(c)];
      conditions[std::string(conditionKey(c))] = g ? governingJson(*g) : Json(nullptr);
    }
    rows.push_back({{"name", row.section->name},
                    {"station", row.section->station},
                    {"H", jsonNumber(row.H)},
                    {"B1", jsonNumber(row.B1)},
                    {"B2", jsonNumber(row.B2)},
                    {"B3", jsonNumber(row.B3)},
                    {"area", jsonNumber(row.area)},
                    {"conditions", std::move(conditions)},
                    {"outcome", outcomeKey(row.outcome)},
                    {"governing", governingJson(row.deciding)}});
  }
  return rows;
}

}  // namespace

std::string projectJsonText(std::string_view program, std::string_view projectFile, const Project& project,
                            const ProjectSummary& summary, const std::vector<Calculation>& calculations) {
  Json sections = Json::array();
  for (std::size_t i = 0; i < calculations.size(); ++i) {
    const std::vector<Warning> warnings = assessWarnings(calculations[i]);
    // A section named No.1 in site.toml gets the source site.toml#No.1.
    const std::string source = std::string(projectFile) + "#" + project.sections[i].name;
    sections.push_back(resultJson(calculations[i], warnings, {program, source, {}}));
  }
  const Json j = {{"program", program},
                  {"project", projectFile},
                  {"title",
                   {{"project", project.title.project},
                    {"author", project.title.author},
                    {"checker", project.title.checker},
                    {"date", project.title.date}}},
                  {"criteria", criteriaKey(project.criteria)},
                  {"summary", summaryJson(summary)},
                  {"sections", std::move(sections)}};
  std::string out;
  writeJson(out, j);
  out += '\n';
  return out;
}

}  // namespace gw
