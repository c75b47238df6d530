/*
 * Builds the text of a study's CSV: csvHeader names the columns once, and appendCsvRow appends one
 * design's cells to the caller's string. The two are tied only by order: both walk the grid's
 * axes, then the fixed values, then both classic conditions, then the list from practiceColumns,
 * so a column added or moved in one must be added or moved in the other. The header's criteria
 * must equal those of each calculation, which decide the profile's columns and the notEvaluated
 * cell. Cells are not quoted; those holding several codes separate them with spaces.
 */
#include "study/study_csv.h"

#include <charconv>
#include <cmath>

#include "calculation/warnings.h"
#include "model/criteria_profiles.h"
#include "practice/practice_checks.h"
#include "textio/shortest_decimal.h"

namespace gw {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The row does not read this list: appendCsvRow writes five numbers and then four verdicts in this
// order by hand, so a change here needs the same change there.
constexpr std::string_view kConditionColumns[] = {
    "e", "eLimit", "Fs", "Qtoe", "Qheel", "overturningPassed", "slidingPassed", "toePassed", "heelPassed",
};

void appendBool(std::string& out, bool v) { out += v ? "true" : "false"; }

// A check made at each section of the body: its section is a column too.
bool atSections(CheckId id) { return checkWords(id.kind).atSections; }

// The profile's checks, in their order; none for the classic calculation.
std::vector<CheckId> practiceColumns(Criteria criteria) {
  const CriteriaProfile* profile = criteriaProfile(criteria);
  return profile == nullptr ? std::vector<CheckId>{} : profileChecks(*profile);
}

// Why a profile's checks were not made: "secondSlipPlane_seismic" for each
// condition whose back face leans beyond its second slip plane, and
// "overallStabilityNotNeeded" where another check fails and the slip
// circles were not searched, space separated; empty where every check was
// made.
std::string notEvaluatedReasons(const Calculation& calc) {
  std::string reasons;
  const ProfileCondition* last = nullptr;
  for (const PracticeCondition& pc : calc.practice.all()) {
    // Comparing with the last limits gives one reason for a run of entries sharing a condition's
    // limits, such as its water cases. It relies on those entries being adjacent; a condition met
    // again after another would be named twice.
    if (!pc.beyondSlipPlane || pc.limits == last) continue;
    last = pc.limits;
    if (!reasons.empty()) reasons += ' ';
    reasons.append("secondSlipPlane_").append(conditionKey(pc.limits->condition));
  }
  for (const OverallCase& oc : calc.practice.overallCases())
    if (!oc.needed) {
      // The reason names no condition, so the first case not needed settles it and the loop stops.
      if (!reasons.empty()) reasons += ' ';
      reasons += "overallStabilityNotNeeded";
      break;
    }
  return reasons;
}

}  // namespace

std::string csvHeader(const StudyGrid& grid, Criteria criteria) {
  std::string h = "design,";
  for (const GridAxis& a : grid.axes()) h += a.name + ",";
  h += "B,area,weight,omega_normal,Pa_normal,omega_seismic,Pa_seismic";
  for (std::string_view condition : {"_normal", "_seismic"})
    for (std::string_view column : kConditionColumns) {
      h += ',';
      h += column;
      h += condition;
    }
  for (const CheckId& id : practiceColumns(criteria)) {
    const std::string_view key = checkKey(id.kind), condition = conditionKey(id.condition);
    h.append(",").append(key).append("_").append(condition);
    h.append(",").append(key).append("Ratio_").append(condition);
    // A check therefore takes six columns when made at sections and five otherwise; the row tests
    // the same atSections to stay aligned.
    if (atSections(id)) h.append(",").append(key).append("Section_").append(condition);
    h.append(",").append(key).append("Level_").append(condition);
    h.append(",").append(key).append("BackLevel_").append(condition);
    h.append(",").append(key).append("Water_").append(condition);
  }
  h += ",passed";
  if (criteria != Criteria::Classic) h += ",notEvaluated";
  h += ",governing,margin,warnings";
  h += kLineEnd;
  return h;
}

std::string warningCodes(WarningMask mask) {
  std::string codes;
  // Shifting until nothing is left ends the loop after the highest set bit: mask 5 writes codes 0
  // and 2 and stops at bit 3. Mask 0 gives an empty cell.
  for (unsigned bit = 0; mask >> bit != 0; ++bit) {
    if ((mask >> bit & 1) == 0) continue;
    if (!codes.empty()) codes += ' ';
    codes += warningCodeName(static_cast<WarningCode>(bit));
  }
  return codes;
}

void appendCsvRow(std::string& out, std::uint64_t index, const StudyGrid& grid, const Calculation& calc,
                  const DesignOutcome& outcome, WarningMask warnings) {
  const DesignConditions& dc = calc.conditions;
  out += std::to_string(index + 1);
  out += ',';
  for (const GridAxis& a : grid.axes()) {
    // Read from the conditions that were calculated, not from the grid's list, so the row shows
    // the values its results belong to.
    appendShortestDecimal(out, dc.*a.field);
    out += ',';
  }
  appendShortestDecimal(out, dc.B);
  out += ',';
  appendShortestDecimal(out, outcome.area);
  out += ',';
  appendShortestDecimal(out, outcome.weight);
  for (const ConditionResult* r : {&calc.normal, &calc.seismic}) {
    out += ',';
    out += std::to_string(r->wedge.result.omega);
    out += ',';
    appendShortestDecimal(out, r->wedge.result.Pa);
  }
  for (CheckCondition condition : {CheckCondition::Normal, CheckCondition::Seismic}) {
    // The result of find is dereferenced unchecked: the table must hold these four kinds for both
    // conditions, under a profile as well as in the classic calculation.
    const auto row = [&](CheckKind kind) -> const CheckRow& { return *calc.checkTable.find({condition, kind}); };
    const CheckRow& overturning = row(CheckKind::Overturning);
    const CheckRow& sliding = row(CheckKind::Sliding);
    const CheckRow& toe = row(CheckKind::Toe);
    const CheckRow& heel = row(CheckKind::Heel);
    for (float v : {overturning.value, overturning.limit, sliding.value, toe.value, heel.value}) {
      out += ',';
      appendShortestDecimal(out, v);
    }
    for (const CheckRow* r : {&overturning, &sliding, &toe, &heel}) {
      out += ',';
      appendBool(out, r->printedPassed);
    }
  }
  for (const CheckId& id : practiceColumns(calc.criteria)) {
    // Several rows can share one check and condition; only the deciding one is written. It must
    // exist for each column of the profile, as it is used without a test.
    const CheckRow* row = decidingRow(calc.checkTable, calc.criteria, id);
    for (float v : {row->value, row->ratio}) {
      out += ',';
      appendShortestDecimal(out, v);
    }
    if (atSections(id)) {
      out += ',';
      appendShortestDecimal(out, row->section);
    }
    // The front and back levels the deciding row was checked at (0 without
    // water), and its case: none, front, back, drawdown.
    const bool wet = row->water != WaterCase::None;
    // Dry rows still write both levels, as 0, so that each row has as many cells as the header.
    out += ',';
    appendShortestDecimal(out, wet ? row->level : 0.0f);
    out += ',';
    appendShortestDecimal(out, wet ? row->backLevel : 0.0f);
    out += ',';
    out += waterCaseKey(row->waterCase());
  }
  out += ',';
  appendBool(out, outcome.passed);
  if (calc.criteria != Criteria::Classic) {
    out += ',';
    out += notEvaluatedReasons(calc);
  }
  out += ',';
  out += checkName(outcome.governing);
  out += ',';
  appendShortestDecimal(out, outcome.margin);
  out += ',';
  out += warningCodes(warnings);
  out += kLineEnd;
}

}  // namespace gw
