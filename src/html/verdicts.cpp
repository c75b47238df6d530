#include "html/verdicts.h"

#include <cmath>

#include "drawing/number_text.h"
#include "model/condition_words.h"
#include "practice/practice_checks.h"

namespace gw::html {

namespace {

using drawing::fixedText;
using drawing::reportNumber;

// The profile's condition of a row, for the texts of its limits.
const PracticeCondition* practiceCondition(const Calculation& calc, const CheckRow& row) {
  for (const PracticeCondition& pc : calc.practice.all())
    if (pc.limits->condition == row.condition && pc.water == row.water) return &pc;
  return nullptr;
}

// The limit as the report prints it: "B/6 = 0.583", "1.50", "Qa = 200.000";
// a profile's as "B/6 = 0.583", "1.50", "Qa = 200.000", "Qu/3 = 434.115".
std::string limitText(const Calculation& calc, const CheckRow& row) {
  const ConditionWords& words = conditionWords(row.condition);
  const PracticeCondition* pc = practiceCondition(calc, row);
  switch (row.kind) {
    case CheckKind::Overturning: return std::string(words.eLimit) + " = " + reportNumber(row.limit, 10, 3);
    case CheckKind::Toe:
    case CheckKind::Heel: return std::string(words.Qallow) + " = " + reportNumber(row.limit, 10, 3);
    case CheckKind::Buoyancy: return reportNumber(row.limit, 10, 2);
    case CheckKind::Sliding:
      return row.criteria == Criteria::Classic ? reportNumber(row.limit, 10, 2) : fixedText(row.limit, 2);
    case CheckKind::HeelTension: return reportNumber(row.limit, 10, 3);
    case CheckKind::Eccentricity:
      return "B/" + fixedText(pc ? pc->limits->eDivisor : 0.0f, 0) + " = " + fixedText(row.limit, 3);
    case CheckKind::OverturningMoment: return fixedText(row.limit, 2);
    case CheckKind::GroundReaction: return std::string(words.Qallow) + " = " + fixedText(row.limit, 3);
    case CheckKind::BearingCapacity: {
      if (!row.evaluated) return "—";
      const bool total = calc.practice.profile->bearing == BearingForm::TotalLoad;
      return std::string(total ? "Qu/" : "qu/") + fixedText(pc ? pc->limits->bearingFactor : 0.0f, 0) + " = " +
             fixedText(row.limit, 3);
    }
    case CheckKind::BodyCompression: return "σca = " + fixedText(row.limit, 3);
    case CheckKind::BodyTension: return "σta = " + fixedText(row.limit, 3);
  }
  return "";
}

// The relation the text report prints: the one asked for when the check
// passes, the other when it fails ("Fs = 0.965 < 1.20 N,G"). A profile's
// checks ask "≤" or "≥".
std::string printedRelation(const CheckRow& row) {
  if (row.criteria != Criteria::Classic) {
    if (!row.evaluated) return "";
    return asksBelow(row.relation) ? (row.printedPassed ? "≤" : ">") : (row.printedPassed ? "≥" : "<");
  }
  return asksBelow(row.relation) == row.printedPassed ? "<" : ">";
}

// The row's condition: "常時"; a profile's condition with front water is
// checked with it and without it: "常時（水位あり）", "常時（水位なし）".
std::string conditionText(const Calculation& calc, const CheckRow& row) {
  // Buoyancy is reckoned among the normal checks, but the report prints it
  // with the water, before either condition.
  if (row.kind == CheckKind::Buoyancy) return "";
  std::string text(conditionWords(row.condition).japanese);
  if (row.criteria != Criteria::Classic && calc.conditions.Hw > 0.0f)
    text += row.water ? "（水位あり）" : "（水位なし）";
  return text;
}

std::string symbolOf(const Calculation& calc, const CheckRow& row) {
  switch (row.kind) {
    case CheckKind::BearingCapacity: return calc.practice.profile->bearing == BearingForm::TotalLoad ? "V" : "q_max";
    case CheckKind::BodyCompression: return "σc";
    case CheckKind::BodyTension: return "σt";
    default: return std::string(checkWords(row.kind).symbol);
  }
}

// The check's name; a check of the body with the depth of its section:
// "躯体 曲げ引張 h = 2.250".
std::string checkText(const CheckRow& row) {
  std::string text(checkWords(row.kind).japanese);
  if (!std::isnan(row.section)) text += " h = " + fixedText(row.section, 3);
  return text;
}

std::string valueText(const Calculation& calc, const CheckRow& row) {
  // Without water FS = W / 0 is +Inf: there is no buoyancy to check.
  if (row.kind == CheckKind::Buoyancy && calc.conditions.Hw == 0.0f && std::isinf(row.value) && row.value > 0)
    return "水位なし";
  if (row.criteria == Criteria::Classic) return reportNumber(row.value, 10, checkWords(row.kind).decimals);
  return row.evaluated ? fixedText(row.value, 3) : "（基礎地盤の入力なし）";
}

}  // namespace

VerdictSummary summarizeVerdicts(const Calculation& calc) {
  VerdictSummary s;
  for (std::size_t i = 0; i < calc.checkTable.size(); ++i) {
    const CheckRow& row = calc.checkTable[i];
    if (row.criteria != calc.criteria || !decidesAmongSections(calc.checkTable, row)) continue;
    if (i == calc.decision.governing) s.governing = s.verdicts.size();
    const bool classic = row.criteria == Criteria::Classic;
    const bool doubtful = classic && row.printedPassed && (!(1 > row.ratio) || 0 > row.ratio);
    Verdict v{&row,
              conditionText(calc, row),
              checkText(row),
              symbolOf(calc, row),
              valueText(calc, row),
              printedRelation(row),
              limitText(calc, row),
              classic ? row.printedPassed : row.passed,
              doubtful};
    if (v.value == "水位なし") {
      v.symbol = "";
      v.relation = "";
      v.limit = "—";
    }
    s.verdicts.push_back(std::move(v));
  }
  return s;
}

}  // namespace gw::html
