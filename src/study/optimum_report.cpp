#include "study/optimum_report.h"

#include <cmath>
#include <cstdio>

#include "calculation/warnings.h"
#include "model/design_values.h"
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

  r += "  check                    condition      value      limit  verdict  margin\n";
  const CheckTable& table = calc.checkTable;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const CheckRow& row = table[i];
    const CheckWords& w = checkWords(row.kind);
    r += "  " + padRight(lineName(w), 25) + padRight(std::string(conditionKey(row.condition)), 9) +
         padLeft(fixed(w.magnitude ? std::fabs(row.value) : row.value), 11) + padLeft(fixed(row.limit), 11) +
         (row.passed ? "    O,K  " : "    N,G  ") + padLeft(fixed(row.ratio), 6) +
         (i == calc.decision.governing ? "  governing" : "") + "\n";
  }
  r += "\ngoverning: " + checkName(o.governing) + ", margin " + fixed(o.margin) +
       " (|e| / limit, required Fs / Fs, Q / allowable, 1 / FS: below 1 passes)\n";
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

std::string answersFileText(const DesignConditions& dc) {
  std::string text;
  for (const DesignValue& v : kTypedValues) {
    appendShortestDecimal(text, dc.*v.field);
    text += '\n';
  }
  text += "0\n";
  return text;
}

}  // namespace gw
