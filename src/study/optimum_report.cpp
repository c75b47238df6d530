#include "study/optimum_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calculation/warnings.h"
#include "model/criteria_profiles.h"
#include "model/design_values.h"
#include "practice/practice_checks.h"
#include "study/study_csv.h"
#include "textio/shortest_decimal.h"

namespace gw {

namespace {

std::string fixed(float v) {
  char text[48];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
  return text;
}

std::string padLeft(std::string s, std::size_t width) {
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}
std::string padRight(std::string s, std::size_t width) {
  return s + std::string(width > s.size() ? width - s.size() : 0, ' ');
}

// "overturning |e| (m)", "sliding Fs", "toe bearing Q (kN/m2)".
std::string lineName(const CheckWords& w) {
  std::string name(w.english);
  name.append(w.magnitude ? " |" : " ").append(w.symbol).append(w.magnitude ? "|" : "");
  if (!w.unit.empty()) name.append(" (").append(w.unit).append(")");
  return name;
}

// The section's dimensions, area and weight, and a blank line.
std::string sectionLines(const DesignConditions& dc, const DesignOutcome& o) {
  return "  H = " + fixed(dc.H) + " m   B1 = " + fixed(dc.B1) + " m   B2 = " + fixed(dc.B2) +
         " m   B3 = " + fixed(dc.B3) + " m   B = " + fixed(dc.B) + " m\n" + "  area = " + fixed(o.area) +
         " m2   weight = " + fixed(o.weight) + " kN/m\n\n";
}

std::string objectiveName(Objective objective) { return objective == Objective::Area ? "area" : "weight"; }

// The condition of a row: "normal", "largeEarthquake"; a profile checks a
// condition with front water once more without it ("normal, no water"),
// and the body at its sections ("seismic, h = 2.250 m").
std::string conditionText(const CheckRow& row, const DesignConditions& dc) {
  std::string text(conditionKey(row.condition));
  if (row.criteria != Criteria::Classic && row.water == WaterCase::None && dc.Hw > 0.0f) text += ", no water";
  if (row.water == WaterCase::Drawdown) text += ", drawdown";
  if (!std::isnan(row.section)) text += ", h = " + fixed(row.section) + " m";
  return text;
}

// The rows the report shows: those of the deciding criteria, a check of the
// body at the section that decides it.
bool shown(const Calculation& calc, const CheckRow& row) {
  return row.criteria == calc.criteria && decidesAmongSections(calc.checkTable, row);
}

// The table of the checks that decide: the classic ones, or a profile's
// (whose names and conditions may be longer: the columns widen for them).
std::string checkLines(const Calculation& calc) {
  const CheckTable& table = calc.checkTable;
  std::size_t nameWidth = 25, conditionWidth = 9;
  for (const CheckRow& row : table) {
    if (!shown(calc, row)) continue;
    nameWidth = std::max(nameWidth, lineName(checkWords(row.kind)).size() + 1);
    conditionWidth = std::max(conditionWidth, conditionText(row, calc.conditions).size() + 2);
  }
  std::string r = "  " + padRight("check", nameWidth) + padRight("condition", conditionWidth) + padLeft("value", 11) +
                  "      limit  verdict  margin\n";
  if (calc.criteria != Criteria::Classic)
    r = "  the checks of " + std::string(criteriaProfile(calc.criteria)->english) + " (--criteria " +
        std::string(criteriaKey(calc.criteria)) + ")\n" + r;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const CheckRow& row = table[i];
    if (!shown(calc, row)) continue;
    const CheckWords& w = checkWords(row.kind);
    r += "  " + padRight(lineName(w), nameWidth) + padRight(conditionText(row, calc.conditions), conditionWidth) +
         padLeft(fixed(w.magnitude ? std::fabs(row.value) : row.value), 11) + padLeft(fixed(row.limit), 11) +
         (!row.evaluated ? "    ---  "
          : row.passed   ? "    O,K  "
                         : "    N,G  ") +
         padLeft(fixed(row.ratio), 6) + (i == calc.decision.governing ? "  governing" : "") + "\n";
  }
  return r;
}

// Whether a range could go on below its first value: not below 0, and not
// to a wall without height or crest (H, B2 one step lower must stay above
// 0). Beyond its last value it always could.
bool canGoBelow(const GridAxis& a) {
  const float v = a.values.front();
  if (a.field == &DesignConditions::H || a.field == &DesignConditions::B2)
    return store(ext(v) - (ext(a.values[1]) - ext(v))) > 0.0f;
  return v > 0.0f;
}

// Where the least design lies on the edge of its grid where the range
// could go on: a wider range might hold a lesser one. Nothing where it
// lies inside, or on an edge no range can pass.
std::string edgeNote(const OptimumSummary& s, const StudyGrid& grid, const DesignConditions& dc) {
  if (!s.passes) return "";
  std::string edges;
  for (const GridAxis& a : grid.axes()) {
    if (a.values.size() < 2) continue;
    const float v = dc.*a.field;
    const bool first = v == a.values.front() && canGoBelow(a), last = v == a.values.back();
    if (!first && !last) continue;
    edges += (edges.empty() ? "" : ", ") + a.name + " = " + shortestDecimal(v) + " is the " +
             (first ? "first" : "last") + " value of its grid";
  }
  if (edges.empty()) return "";
  return "\nOn the edge of the grid: " + edges + "; a wider range may hold a lesser design.\n";
}

}  // namespace

std::string optimumReport(const OptimumSummary& s, const StudyGrid& grid, const Calculation& calc,
                          const DesignOutcome& o) {
  const std::string what = objectiveName(s.objective);
  std::string r;
  if (s.passes)
    r += "Least concrete " + what + " of " + std::to_string(s.passing) +
         (s.passing == 1 ? " passing design (" : " passing designs (") + std::to_string(s.designs) +
         " in the study): design " + std::to_string(s.index + 1);
  else
    r += "No design of " + std::to_string(s.designs) +
         " passes every check. Closest to passing, by its worst margin: design " + std::to_string(s.index + 1);
  std::string varied;
  for (const GridAxis& a : grid.axes())
    varied += (varied.empty() ? "" : ", ") + a.name + " = " + shortestDecimal(calc.conditions.*a.field);
  if (!varied.empty()) r += " (" + varied + ")";
  r += "\n\n";

  r += sectionLines(calc.conditions, o);

  r += checkLines(calc);
  const bool classic = calc.criteria == Criteria::Classic;
  r += "\ngoverning: " + checkName(o.governing) + ", margin " + fixed(o.margin) +
       (classic ? " (|e| / limit, required Fs / Fs, Q / allowable, 1 / FS: below 1 passes)\n"
                : " (|e| / limit, required / Mr/Mo and Fs, q / allowable, load / bearing capacity, stress / allowable: "
                  "below 1 passes)\n");
  r += edgeNote(s, grid, calc.conditions);
  // What the checks do not show: a lifting heel, water left out, ...
  const std::vector<Warning> warnings = assessWarnings(calc);
  if (!warnings.empty()) r += "\nwarnings:\n";
  for (const Warning& w : warnings) r += "  " + std::string(warningCodeName(w.code)) + ": " + w.english + "\n";
  return r;
}

std::string sameSectionReport(Objective objective, std::uint64_t designs, std::uint64_t passing,
                              const Calculation& calc) {
  return "The sweep does not change the " + objectiveName(objective) + ": the " + std::to_string(designs) +
         " designs have one section, and " + std::to_string(passing) + " of them pass" + (passing == 1 ? "es" : "") +
         " every check.\n\n" + sectionLines(calc.conditions, assessDesign(calc));
}

std::string answersFileText(const DesignConditions& dc, const PracticeInputs& practice, const TitleBlock& title) {
  std::string text;
  for (const DesignValue& v : kTypedValues) {
    appendShortestDecimal(text, dc.*v.field);
    text += '\n';
  }
  text += "0\n";
  for (const PracticeValue& v : kPracticeValues) {
    const std::optional<float> value = practice.*v.field;
    if (!value) continue;
    text += std::string(v.name) + "=";
    appendShortestDecimal(text, *value);
    text += '\n';
  }
  for (const TitleField& f : kTitleFields)
    if (!(title.*f.field).empty()) text += std::string(f.name) + "=" + title.*f.field + "\n";
  return text;
}

}  // namespace gw
