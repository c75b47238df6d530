/*
 * Lays the studied sections out as a table of typed cells and writes that table as CSV, JSON or
 * plain text. standardSectionsTable fixes the columns and fills one row per section; names and
 * cells are matched by position alone, so both must be pushed in the same order. The CSV and JSON
 * writers choose a cell's form by its kind. The text writer also looks columns up by name and
 * relies on the note being the last cell of a row.
 */
#include "study/standard_sections_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "json/result_json.h"
#include "model/criteria_profiles.h"
#include "practice/practice_checks.h"
#include "textio/shortest_decimal.h"

namespace gw {

namespace {

constexpr std::string_view kNoPassingDesign = "no passing design: the closest shown";

// These have fixed columns in the table, so a varied range over one of them must not add a second
// column.
bool isDimension(std::string_view name) { return name == "H" || name == "B1" || name == "B2" || name == "B3"; }

// Whether a grid could go on below its first value: not below 0, nor to a
// crest without width (B2 one step lower must stay above 0).
bool canGoBelow(const GridAxis& a) {
  const float v = a.values.front();
  // With first values 0.3 and 0.4 one step lower is 0.2, so the range could go on; with 0.1 and
  // 0.2 it is 0, so it could not. Reads the second value, so the axis needs at least two.
  if (a.field == &DesignConditions::B2) return store(ext(v) - (ext(a.values[1]) - ext(v))) > 0.0f;
  return v > 0.0f;
}

// Where a least design lies on an edge of its grid that a wider range
// could pass: "B1 = 0.3 is the first value of its grid".
std::string edgeNote(const StudyGrid& grid, const DesignConditions& dc) {
  std::string note;
  for (const GridAxis& a : grid.axes()) {
    // An axis of one value has no step for canGoBelow to read, and its value would count as an
    // edge at every height.
    if (a.values.size() < 2) continue;
    const float v = dc.*a.field;
    // The comparison is exact, so it relies on the design holding the grid's own floats. The last
    // value counts as an edge for every field, the first only where canGoBelow allows it.
    const bool first = v == a.values.front() && canGoBelow(a), last = v == a.values.back();
    if (!first && !last) continue;
    note += (note.empty() ? "" : "; ") + a.name + " = " + shortestDecimal(v) + " is the " + (first ? "first" : "last") +
            " value of its grid";
  }
  return note;
}

void appendCsvField(std::string& out, const TableCell& cell) {
  if (cell.kind == TableCell::Kind::Number) appendShortestDecimal(out, cell.number);
  else if (cell.kind == TableCell::Kind::Verdict) out += cell.verdict ? "true" : "false";
  else if (cell.kind == TableCell::Kind::Count) out += std::to_string(cell.count);
  else {
    const std::string& s = cell.text;
    // Text is quoted only when it holds a comma, a quote or a line break, and a quote inside is
    // doubled: a"b becomes "a""b".
    if (s.find_first_of(",\"\r\n") == std::string::npos) {
      out += s;
      return;
    }
    out += '"';
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    out += '"';
  }
}

// A number of the text table; a margin that is not a number is a design
// not evaluated, shown as such.
std::string fixed(float v) {
  if (std::isnan(v)) return "n/e";
  // The longest float takes 45 characters here: a sign, 39 digits, the point, 3 decimals and the
  // terminating null.
  char text[48];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
  return text;
}

std::string padLeft(const std::string& s, std::size_t width) {
  // The sizes are unsigned, so the comparison keeps the difference from wrapping round; a string
  // longer than the width comes back whole and pushes the line wider.
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

// The note of a height without a passing design: where the closest
// design is not evaluated in full (a row it needs is not evaluated, none
// failing), why.
std::string noPassingNote(const StandardSection& s) {
  std::string note(kNoPassingDesign);
  if (s.calc.decision.outcome != Outcome::Incomplete && !std::isnan(s.outcome.margin)) return note;
  for (const CheckRow& row : s.calc.checkTable) {
    // Only rows of the deciding criteria that were not evaluated can give the reason. The slip
    // plane is named when a practice condition beyond it has the same condition as such a row;
    // otherwise the note falls to the missing input below.
    if (row.evaluated || row.criteria != s.calc.criteria) continue;
    for (const PracticeCondition& pc : s.calc.practice.all())
      if (pc.limits->condition == row.condition && pc.beyondSlipPlane)
        return note + "; it is not evaluated in full: the back face leans beyond the second slip plane";
  }
  return note + "; it is not evaluated in full: an input its checks need is missing";
}

std::string objectiveName(Objective o) { return o == Objective::Area ? "area" : "weight"; }

}  // namespace

StandardSectionsTable standardSectionsTable(const StandardSectionsPlan& plan,
                                            const std::vector<StandardSection>& sections, Criteria criteria) {
  StandardSectionsTable t;
  t.columns = {"H", "B1", "B2", "B3", "B"};
  std::vector<const VaryRange*> others;
  // The first height's ranges stand for all heights, since planStandardSections places the same
  // list of ranges at each of them in the same order.
  if (!plan.heights.empty())
    for (const VaryRange& r : plan.heights.front().ranges)
      if (!isDimension(r.name)) {
        others.push_back(&r);
        t.columns.push_back(r.name);
      }
  const bool embedment = embedmentFollowsHeight(criteria);
  if (embedment) t.columns.push_back("D_f");
  for (const char* c : {"area", "weight", "passed", "governing", "margin", "designs", "passing", "note"})
    t.columns.push_back(c);

  // Section i belongs to height i of the plan, whose grid the edge note needs. A run that ended
  // early has fewer sections than heights, so the loop counts sections.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const StandardSection& s = sections[i];
    const DesignConditions& dc = s.calc.conditions;
    std::vector<TableCell> row = {dc.H, dc.B1, dc.B2, dc.B3, dc.B};
    for (const VaryRange* r : others) row.push_back(dc.*r->field);
    // A height without a D_f shows 0.
    if (embedment) row.push_back(s.practice.D_f.value_or(0.0f));
    row.push_back(s.outcome.area);
    row.push_back(s.outcome.weight);
    row.push_back(s.passed);
    row.push_back(checkName(s.outcome.governing));
    row.push_back(s.outcome.margin);
    row.push_back(s.designs);
    row.push_back(s.passing);
    // The note may be empty for a passing section, but never for a height without one.
    row.push_back(s.passed ? edgeNote(plan.heights[i].grid, dc) : noPassingNote(s));
    t.rows.push_back(std::move(row));
  }
  return t;
}

std::string standardSectionsCsv(const StandardSectionsTable& table) {
  std::string out;
  // Column names are written as they are, without the quoting that cells get, so a name must hold
  // no comma, quote or line break.
  for (std::size_t c = 0; c < table.columns.size(); ++c) out += (c ? "," : "") + table.columns[c];
  out += "\r\n";
  for (const std::vector<TableCell>& row : table.rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c) out += ',';
      appendCsvField(out, row[c]);
    }
    out += "\r\n";
  }
  return out;
}

std::string standardSectionsJson(const StandardSectionsTable& table, const StandardSectionsSource& source) {
  using Json = nlohmann::ordered_json;
  Json rows = Json::array();
  for (const std::vector<TableCell>& row : table.rows) {
    // An ordered_json object keeps the order of insertion, so the keys follow the order of the
    // columns.
    Json j = Json::object();
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string& key = table.columns[c];
      const TableCell& cell = row[c];
      if (cell.kind == TableCell::Kind::Number) j[key] = jsonNumber(cell.number);
      else if (cell.kind == TableCell::Kind::Verdict) j[key] = cell.verdict;
      else if (cell.kind == TableCell::Kind::Count) j[key] = cell.count;
      else j[key] = cell.text;
    }
    rows.push_back(std::move(j));
  }
  Json vary = Json::array();
  if (source.vary != nullptr)
    for (const std::string& v : *source.vary) vary.push_back(v);
  // Each inner list is a pair that starts with a string, which makes nlohmann::json build an
  // object and not an array.
  const Json doc = {{"program", source.program},
                    {"design", source.designFile},
                    {"criteria", criteriaKey(source.criteria)},
                    {"objective", objectiveName(source.objective)},
                    {"heights", source.heights},
                    {"vary", std::move(vary)},
                    {"sections", std::move(rows)}};
  std::string out;
  writeJson(out, doc);
  out += '\n';
  return out;
}

std::string standardSectionsText(const StandardSectionsTable& table, const StandardSectionsSource& source,
                                 std::uint64_t designs) {
  std::size_t passing = 0;
  // Found by name because optional columns move it: index 7 with none, 9 with one more varied
  // value and D_f. The table must have this column, as the index is used on every row unchecked.
  const std::size_t passedColumn =
      static_cast<std::size_t>(std::find(table.columns.begin(), table.columns.end(), "passed") - table.columns.begin());
  for (const auto& row : table.rows) passing += row[passedColumn].verdict ? 1 : 0;
  std::string r = "Standard sections of least concrete " + objectiveName(source.objective) + ", " +
                  std::to_string(table.rows.size()) + " heights (" + std::string(source.heights) + "), " +
                  std::to_string(designs) + " designs";
  if (const CriteriaProfile* p = criteriaProfile(source.criteria))
    r += ", the checks of " + std::string(p->english) + " (--criteria " + std::string(p->key) + ")";
  r += "\n\n";

  // The columns of numbers and the governing check; the counts and the note
  // are in the CSV and the JSON, the note also under the table.
  std::vector<std::size_t> shown;
  for (std::size_t c = 0; c < table.columns.size(); ++c)
    if (table.columns[c] != "passed" && table.columns[c] != "designs" && table.columns[c] != "passing" &&
        table.columns[c] != "note")
      shown.push_back(c);
  // The governing column is 26 wide: two spaces and a name padded to 24. The header matches it
  // with 2 + 9 + 15, and a longer name moves the rest of its line to the right.
  const auto width = [&](std::size_t c) { return table.columns[c] == "governing" ? 26 : 9; };
  std::string header = " ";
  for (std::size_t c : shown)
    header += table.columns[c] == "governing" ? "  " + table.columns[c] + std::string(15, ' ')
                                              : padLeft(table.columns[c], static_cast<std::size_t>(width(c)));
  while (!header.empty() && header.back() == ' ') header.pop_back();
  r += header + "\n";
  std::string notes;
  bool notEvaluated = false;
  for (const auto& row : table.rows) {
    std::string line = " ";
    for (std::size_t c : shown) {
      // With the verdict, the counts and the note left out of the shown columns, the one cell that
      // is not a number is the governing check's name.
      if (row[c].kind == TableCell::Kind::Number)
        line += padLeft(fixed(row[c].number), static_cast<std::size_t>(width(c)));
      else {
        const std::string& s = row[c].text;
        line += "  " + s + std::string(s.size() < 24 ? 24 - s.size() : 0, ' ');
      }
    }
    const std::string& note = row.back().text;
    if (!row[passedColumn].verdict) line += "  NO PASSING DESIGN";
    // The line under the table explains n/e only when some row's margin is not a number.
    for (std::size_t c : shown)
      if (table.columns[c] == "margin" && std::isnan(row[c].number)) notEvaluated = true;
    r += line + "\n";
    if (!note.empty()) notes += "  H = " + shortestDecimal(row[0].number) + ": " + note + "\n";
  }
  r += "\n";
  r += std::to_string(passing) + " of " + std::to_string(table.rows.size()) +
       " heights have a passing section. margin: the governing check's ratio, demand / capacity, below 1 passes;\n"
       "a height without a passing design shows the design of least margin" +
       std::string(notEvaluated ? " (n/e: not evaluated)" : "") + ".\n";
  if (!notes.empty()) r.append("\nnotes:\n").append(notes);
  return r;
}

}  // namespace gw
