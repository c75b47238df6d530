/*
 * Calculates a design and packs the outcome as a file, a page or JSON, and describes designs as
 * JSON for the page to show. designAnswer, changeAnswer and reportPage each run calculate on the
 * request; where the output names its origin, overridesFrom compares the calculated conditions
 * with the start design. openAnswer and startAnswer calculate no wall: one parses a file's bytes,
 * the other lists the start values beside the word tables. No state is kept between calls, so each
 * request is worked out from its own arguments.
 */
#include "studio/design_answers.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "calculation/warnings.h"
#include "design_file/design_file.h"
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

// Cuts at the last dot only: "wall.v2.txt" gives "wall.v2". A name whose only dot comes first,
// such as ".txt", stays whole, so the stem does not become empty through the cut.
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

// The text ends in one added newline, which suits an answer of its own; changeAnswer has to take
// it off again before it embeds the text.
std::string writtenJson(const Json& value) {
  std::string text;
  writeJson(text, value);
  text += '\n';
  return text;
}

// Every figure's <svg> element by its file's name without ".svg".
Answer figuresAnswer(const drawing::Figures& figures) {
  Json all = Json::object();
  // The last four characters are cut without a look at them, so each figure file's name has to end
  // in ".svg": "section.svg" becomes the key "section".
  for (const drawing::FigureFile& f : drawing::figureFiles(figures))
    all[f.name.substr(0, f.name.size() - 4)] = drawing::svgElement(*f.drawing);
  return okAnswer(kJsonType, writtenJson(all));
}

// The criteria of a profile as a comment of the answers file: read back
// by the page, passed over by every reader.
constexpr std::string_view kCriteriaComment = "# criteria=";

// Classic criteria add no line, so a file written for them reads back through criteriaComment as
// no criteria at all, which designForm gives as null.
std::string answersWithCriteria(const DesignRequest& request) {
  std::string text = answersFileText(request.conditions, request.options.practice, request.title);
  if (request.options.criteria != Criteria::Classic)
    text.append(kCriteriaComment).append(criteriaKey(request.options.criteria)).append("\n");
  return text;
}

// Walks the bytes line by line and stops at the first line that starts with the criteria comment.
// That line decides, whatever criteriaNamed makes of its word; later ones are not looked at. The
// prefix must stand at the very start of the line.
std::optional<Criteria> criteriaComment(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // Without a further newline end is npos, and substr then takes all that is left, so a last
    // line without a line end is read too.
    std::string_view line = bytes.substr(0, end);
    // npos has to be tested first: npos + 1 wraps to 0, which would start again at the same bytes
    // and never end.
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.starts_with(kCriteriaComment)) return criteriaNamed(line.substr(kCriteriaComment.size()));
  }
  return std::nullopt;
}

// A profile uses the large earthquake's coefficient only where one of its
// conditions is that earthquake; every other input it uses.
bool profileUses(const CriteriaProfile& p, const PracticeValue& v) {
  // Compares the pointer to member, not the name, so a renamed input is still recognised.
  if (v.field != &PracticeInputs::KH_large) return true;
  for (const ProfileCondition& c : p.conditions)
    if (c.kh == SeismicCoefficient::KH_large) return true;
  return false;
}

// The bearing capacity's value as the reports write it: road compares the
// vertical load per metre of wall, residential the peak pressure.
struct BearingWords {
  BearingForm form;
  std::string_view symbol;
  std::string_view unit;
};
constexpr BearingWords kBearingWords[] = {
    {BearingForm::TotalLoad, "V", "kN/m"},
    {BearingForm::PeakPressure, "q_max", "kN/m2"},
};

// A check's symbol where the reports write it otherwise than its key's words.
struct ReportSymbol {
  std::string_view check;
  std::string_view symbol;
};
constexpr ReportSymbol kReportSymbols[] = {{"bodyCompression", "σc"}, {"bodyTension", "σt"}};

std::string_view reportSymbol(const CheckWords& w) {
  // Only the checks in the table get another symbol; the rest keep the one of their own words.
  for (const ReportSymbol& r : kReportSymbols)
    if (r.check == w.key) return r.symbol;
  return w.symbol;
}

// The HTML report: the title block the request gives, its date the one
// the report prints; the heading the project's, as gravity-wall-report
// gives it without --title.
std::string htmlPage(const Calculation& calc, std::span<const Warning> warnings, const drawing::Figures& figures,
                     std::span<const std::string> overrides, const DesignRequest& request, const StartDesign& start) {
  const std::string program = std::string(kProgram) + " " + kVersion;
  const html::ReportSource source{program, start.name, overrides, "", request.title.date, request.title};
  return html::htmlReport(calc, warnings, figures, source);
}

// The title block's texts by name.
Json titleTexts(const TitleBlock& title) {
  Json texts = Json::object();
  for (const TitleField& f : kTitleFields) texts[std::string(f.name)] = title.*f.field;
  return texts;
}

// A title field's English words, beside the Japanese the reports print.
struct TitleWords {
  std::string_view name;
  std::string_view english;
};
constexpr TitleWords kTitleWords[] = {{"project", "Project"},      {"section_name", "Section"}, {"station", "Station"},
                                      {"author", "Calculated by"}, {"checker", "Checked by"},   {"date", "Date"}};

std::string_view englishTitle(std::string_view name) {
  // A field without an entry in the table is shown under its own name rather than left blank.
  for (const TitleWords& w : kTitleWords)
    if (w.name == name) return w.english;
  return name;
}

}  // namespace

// Does the calculation itself, for callers that want the page alone. designAnswer calls htmlPage
// directly instead, as it already holds the calculation, warnings and figures.
std::string reportPage(const DesignRequest& request, const StartDesign& start) {
  const Calculation calc = calculate(request.conditions, request.options);
  const std::vector<std::string> overrides = overridesFrom(start, calc.conditions, request.options.practice);
  return htmlPage(calc, assessWarnings(calc), drawing::drawFigures(calc), overrides, request, start);
}

std::vector<std::string> overridesFrom(const StartDesign& start, const DesignConditions& now,
                                       const PracticeInputs& nowPractice) {
  // Compares the bits, not the values: 0.0 and -0.0 count as different, and a NaN equals a NaN of
  // the same bits, where == would say the opposite in both cases.
  const auto same = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
  std::vector<std::string> overrides;
  // Runs over the typed values only; derived values follow from them and cannot be set in a
  // request, so an override for one would be of no use.
  for (const DesignValue& v : kTypedValues)
    if (!same(start.conditions.*v.field, now.*v.field))
      overrides.push_back(std::string(v.name) + "=" + shortestDecimal(now.*v.field));
  for (const PracticeValue& v : kPracticeValues) {
    const std::optional<float>& was = start.practice.*v.field;
    const std::optional<float>& is = nowPractice.*v.field;
    // An input the start design lacks is an override as soon as it is given: with c_f unset at the
    // start and 5 now, the entry is "c_f=5".
    if (is && !(was && same(*was, *is))) overrides.push_back(std::string(v.name) + "=" + shortestDecimal(*is));
  }
  return overrides;
}

bool isDesignOutput(std::string_view file) {
  for (std::string_view known : {"result.json", "report.txt", "report.html", "answers.txt", "figures.json"})
    if (file == known) return true;
  // A Figures with nothing drawn is enough to list the file names, so the test needs no
  // calculation. Only f.name is read here; the drawings are not touched.
  const drawing::Figures none;
  for (const drawing::FigureFile& f : drawing::figureFiles(none))
    if (file == f.name) return true;
  return false;
}

// Works from the cheapest output to the dearest: each block returns before the next one forms what
// only later outputs need. A new output belongs after the values it uses. The names accepted here
// have to agree with isDesignOutput, which keeps its own list of the fixed ones.
Answer designAnswer(std::string_view file, const DesignRequest& request, const StartDesign& start) {
  const Calculation calc = calculate(request.conditions, request.options);
  const std::string name = stem(start.name);
  if (file == "report.txt")
    return download("text/plain; charset=Shift_JIS", reportFileText(calc), name + "-report.txt", true);
  const PracticeInputs& practice = request.options.practice;
  if (file == "answers.txt")
    return download("text/plain; charset=utf-8", answersWithCriteria(request), name + "-answers.txt", true);

  // The text report and the answers file have returned by now; neither uses overrides or warnings.
  const std::vector<std::string> overrides = overridesFrom(start, calc.conditions, practice);
  const std::vector<Warning> warnings = assessWarnings(calc);
  if (file == "result.json") {
    const ResultSource source{kProgram, start.name, overrides};
    return download(std::string(kJsonType), resultJsonText(calc, warnings, source), name + ".json", true);
  }
  // Drawn once for the three kinds of output below: all figures as JSON, the HTML report and a
  // single figure.
  const drawing::Figures figures = drawing::drawFigures(calc);
  if (file == "figures.json") return figuresAnswer(figures);
  if (file == "report.html")
    return download("text/html; charset=utf-8", htmlPage(calc, warnings, figures, overrides, request, start),
                    name + ".html", false);
  // The figure's own name follows the stem: "section.svg" of a design from "wall.txt" is offered
  // as "wall-section.svg", shown inline.
  for (const drawing::FigureFile& f : drawing::figureFiles(figures))
    if (file == f.name) return download("image/svg+xml", drawing::svgDocument(*f.drawing), name + "-" + f.name, false);
  return errorAnswer(404, "no output " + std::string(file));
}

// Joins two finished JSON texts by hand instead of parsing and writing them again, so the result
// keeps the exact text that resultJsonText gave it.
Answer changeAnswer(const DesignRequest& request, const StartDesign& start) {
  const Calculation calc = calculate(request.conditions, request.options);
  const std::vector<std::string> overrides = overridesFrom(start, calc.conditions, request.options.practice);
  const ResultSource source{kProgram, start.name, overrides};
  std::string result = resultJsonText(calc, assessWarnings(calc), source);
  std::string figures = figuresAnswer(drawing::drawFigures(calc)).body;
  while (!result.empty() && result.back() == '\n') result.pop_back();
  while (!figures.empty() && figures.back() == '\n') figures.pop_back();
  // The trailing newlines are off by now, so the comma directly follows the result. The body
  // begins with a brace and a quote, not a brace and a newline, which sends it to the second case
  // in taggedAnswer.
  return okAnswer(kJsonType, "{\"result\": " + result + ",\n\"figures\": " + figures + "}\n");
}

// Inserts the member into the text without parsing it. The tag goes in as it stands, so it must
// already be a valid JSON number, and the object needs at least one member, because the inserted
// text ends in a comma. A body that does not start with a brace is returned unchanged.
Answer taggedAnswer(std::string_view tag, Answer answer) {
  const std::string member = "\"request\": " + std::string(tag) + ",";
  // Position 2 is just past the brace and newline that jsonError's indented dump starts with; tag
  // 12 puts the line "request": 12, in front of "error", at the same indent of two.
  if (answer.body.starts_with("{\n")) answer.body.insert(2, "  " + member + "\n");  // an error, indented
  else if (answer.body.starts_with('{')) answer.body.insert(1, member + " ");
  return answer;
}

// Every profile input gets a member, null when not given, so the page can tell an input left out
// from one that is zero. The criteria come as a separate argument because the caller reads them
// from the file's comment line.
nlohmann::ordered_json designForm(std::string_view name, const DesignInput& design, std::optional<Criteria> criteria) {
  Json values = Json::object();
  for (const DesignValue& v : kTypedValues) values[std::string(v.name)] = jsonNumber(design.conditions.*v.field);
  Json practice = Json::object();
  for (const PracticeValue& v : kPracticeValues) {
    const std::optional<float>& given = design.practice.*v.field;
    practice[std::string(v.name)] = given ? jsonNumber(*given) : Json(nullptr);
  }
  return {{"name", std::string(name)},
          {"values", values},
          {"practice", practice},
          {"criteria", criteria ? Json(criteriaKey(*criteria)) : Json(nullptr)},
          {"title", titleTexts(design.title)}};
}

// Goes over the bytes twice: parseDesign reads the design, and criteriaComment looks for the
// criteria only once the design is known to be good.
Answer openAnswer(std::string_view name, std::string_view bytes) {
  const DesignInput design = parseDesign(name, bytes);
  if (!design.ok()) return errorAnswer(400, design.error);
  return okAnswer(kJsonType, writtenJson(designForm(name, design, criteriaComment(bytes))));
}

// Writes each table in its own order into JSON arrays rather than objects, so the page can show
// the entries in that order.
Answer startAnswer(const StartDesign& start) {
  Json values = Json::array();
  for (const DesignValue& v : kAllValues) {
    // A value that typedValue does not find is marked as derived; readDesignRequest would refuse
    // it as an input.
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
    // A NaN from defaultOf means that the input has no default, and becomes null. The default may
    // depend on gamma_d, so it is formed with the start design's value and does not follow later
    // changes on the page.
    practice.push_back({{"name", v.name},
                        {"japanese", std::string(v.japanese) + unitSuffix(v.unit)},
                        {"english", std::string(v.description) + unitSuffix(v.unit)},
                        {"default", std::isnan(defaultOf(v, start.conditions.gamma_d))
                                        ? Json(nullptr)
                                        : jsonNumber(defaultOf(v, start.conditions.gamma_d))},
                        {"value", given ? jsonNumber(*given) : Json(nullptr)}});
  }
  // The classic checks are written out by hand ahead of the profiles, with an empty list of inputs
  // and no bearing member, so a reader must allow for that member being absent.
  Json criteria = Json::array(
      {{{"key", "classic"}, {"japanese", "従来の照査"}, {"english", "classic checks"}, {"inputs", Json::array()}}});
  for (const CriteriaProfile& p : kProfiles) {
    Json inputs = Json::array();
    for (const PracticeValue& v : kPracticeValues)
      if (profileUses(p, v)) inputs.push_back(v.name);
    // Stays null if no entry of kBearingWords has the profile's form.
    Json bearing = nullptr;
    for (const BearingWords& b : kBearingWords)
      if (b.form == p.bearing) bearing = {{"symbol", b.symbol}, {"unit", b.unit}};
    criteria.push_back(
        {{"key", p.key}, {"japanese", p.japanese}, {"english", p.english}, {"inputs", inputs}, {"bearing", bearing}});
  }
  Json checks = Json::array();
  for (const CheckWords& w : kCheckWords)
    checks.push_back({{"key", w.key},
                      {"japanese", w.japanese},
                      {"english", w.english},
                      {"symbol", reportSymbol(w)},
                      {"unit", w.unit},
                      {"magnitude", w.magnitude},
                      {"decimals", w.decimals}});
  Json conditions = Json::array();
  for (const ConditionWords* w : {&kNormalWords, &kSeismicWords, &kLargeEarthquakeWords, &kMediumEarthquakeWords})
    conditions.push_back({{"key", w->path}, {"japanese", w->japanese}, {"english", w->english}});
  Json title = Json::array();
  for (const TitleField& f : kTitleFields)
    title.push_back({{"name", f.name},
                     {"japanese", f.japanese},
                     {"english", englishTitle(f.name)},
                     {"value", start.title.*f.field}});
  // In these nested braces a list made up only of pairs that begin with a string becomes a JSON
  // object; an element of another shape would turn the whole list into an array.
  return okAnswer(kJsonType, writtenJson({{"program", {{"name", kProgram}, {"version", kVersion}}},
                                          {"design", start.name},
                                          {"values", values},
                                          {"practice", practice},
                                          {"criteria", criteria},
                                          {"checks", checks},
                                          {"conditions", conditions},
                                          {"title", title}}));
}

}  // namespace gw::studio
