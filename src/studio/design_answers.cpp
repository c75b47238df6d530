#include "studio/design_answers.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "calculation/warnings.h"
#include "drawing/figures.h"
#include "drawing/svg_writer.h"
#include "html/html_report.h"
#include "json/result_json.h"
#include "model/condition_words.h"
#include "model/criteria_profiles.h"
#include "model/design_values.h"
#include "report/report_text.h"
#include "study/optimum_report.h"
#include "textio/shortest_decimal.h"
#include "version.h"

namespace gw::studio {

namespace {

using Json = nlohmann::ordered_json;

std::string stem(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

Answer download(std::string contentType, std::string body, std::string fileName, bool attachment) {
  Answer a;
  a.contentType = std::move(contentType);
  a.body = std::move(body);
  a.fileName = std::move(fileName);
  a.download = attachment;
  return a;
}

std::string writtenJson(const Json& value) {
  std::string text;
  writeJson(text, value);
  text += '\n';
  return text;
}

// Every figure's <svg> element by its file's name without ".svg".
Answer figuresAnswer(const drawing::Figures& figures) {
  Json all = Json::object();
  for (const drawing::FigureFile& f : drawing::figureFiles(figures))
    all[f.name.substr(0, f.name.size() - 4)] = drawing::svgElement(*f.drawing);
  return okAnswer(kJsonType, writtenJson(all));
}

}  // namespace

std::vector<std::string> overridesFrom(const StartDesign& start, const DesignConditions& now,
                                       const PracticeInputs& nowPractice) {
  const auto same = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
  std::vector<std::string> overrides;
  for (const DesignValue& v : kTypedValues)
    if (!same(start.conditions.*v.field, now.*v.field))
      overrides.push_back(std::string(v.name) + "=" + shortestDecimal(now.*v.field));
  for (const PracticeValue& v : kPracticeValues) {
    const std::optional<float>& was = start.practice.*v.field;
    const std::optional<float>& is = nowPractice.*v.field;
    if (is && !(was && same(*was, *is))) overrides.push_back(std::string(v.name) + "=" + shortestDecimal(*is));
  }
  return overrides;
}

bool isDesignOutput(std::string_view file) {
  for (std::string_view known : {"result.json", "report.txt", "report.html", "answers.txt", "figures.json"})
    if (file == known) return true;
  const drawing::Figures none;
  for (const drawing::FigureFile& f : drawing::figureFiles(none))
    if (file == f.name) return true;
  return false;
}

Answer designAnswer(std::string_view file, const DesignRequest& request, const StartDesign& start) {
  const Calculation calc = calculate(request.conditions, request.options);
  const std::string name = stem(start.name);
  if (file == "report.txt")
    return download("text/plain; charset=Shift_JIS", reportFileText(calc), name + "-report.txt", true);
  const PracticeInputs& practice = request.options.practice;
  if (file == "answers.txt")
    return download("text/plain; charset=utf-8", answersFileText(calc.conditions, practice), name + "-answers.txt",
                    true);

  const std::vector<std::string> overrides = overridesFrom(start, calc.conditions, practice);
  const std::vector<Warning> warnings = assessWarnings(calc);
  if (file == "result.json") {
    const ResultSource source{kProgram, start.name, overrides};
    return download(std::string(kJsonType), resultJsonText(calc, warnings, source), name + ".json", true);
  }
  const drawing::Figures figures = drawing::drawFigures(calc);
  if (file == "figures.json") return figuresAnswer(figures);
  if (file == "report.html") {
    const std::string program = std::string(kProgram) + " " + kVersion;
    const html::ReportSource source{program, start.name, overrides, "", ""};
    return download("text/html; charset=utf-8", html::htmlReport(calc, warnings, figures, source), name + ".html",
                    false);
  }
  for (const drawing::FigureFile& f : drawing::figureFiles(figures))
    if (file == f.name) return download("image/svg+xml", drawing::svgDocument(*f.drawing), name + "-" + f.name, false);
  return errorAnswer(404, "no output " + std::string(file));
}

Answer startAnswer(const StartDesign& start) {
  Json values = Json::array();
  for (const DesignValue& v : kAllValues) {
    const bool typed = typedValue(v.name).has_value();
    values.push_back({{"name", v.name},
                      {"japanese", std::string(v.japanese) + unitSuffix(v.unit)},
                      {"english", std::string(v.description) + unitSuffix(v.unit)},
                      {"derived", !typed},
                      {"value", jsonNumber(start.conditions.*v.field)}});
  }
  Json practice = Json::array();
  for (const PracticeValue& v : kPracticeValues) {
    const std::optional<float>& given = start.practice.*v.field;
    practice.push_back({{"name", v.name},
                        {"japanese", std::string(v.japanese) + unitSuffix(v.unit)},
                        {"english", std::string(v.description) + unitSuffix(v.unit)},
                        {"default", std::isnan(defaultOf(v, start.conditions.gamma_d))
                                        ? Json(nullptr)
                                        : jsonNumber(defaultOf(v, start.conditions.gamma_d))},
                        {"value", given ? jsonNumber(*given) : Json(nullptr)}});
  }
  Json criteria = Json::array({{{"key", "classic"}, {"japanese", "従来の照査"}, {"english", "classic checks"}}});
  for (const CriteriaProfile& p : kProfiles)
    criteria.push_back({{"key", p.key}, {"japanese", p.japanese}, {"english", p.english}});
  Json checks = Json::array();
  for (const CheckWords& w : kCheckWords)
    checks.push_back({{"key", w.key},
                      {"japanese", w.japanese},
                      {"english", w.english},
                      {"symbol", w.symbol},
                      {"unit", w.unit},
                      {"magnitude", w.magnitude},
                      {"decimals", w.decimals}});
  Json conditions = Json::array();
  for (const ConditionWords* w : {&kNormalWords, &kSeismicWords, &kLargeEarthquakeWords, &kMediumEarthquakeWords})
    conditions.push_back({{"key", w->path}, {"japanese", w->japanese}, {"english", w->english}});
  return okAnswer(kJsonType, writtenJson({{"program", {{"name", kProgram}, {"version", kVersion}}},
                                          {"design", start.name},
                                          {"values", values},
                                          {"practice", practice},
                                          {"criteria", criteria},
                                          {"checks", checks},
                                          {"conditions", conditions}}));
}

}  // namespace gw::studio
