#include "html/verdicts.h"

#include <cmath>

#include "calculation/unevaluated_reason.h"
#include "checks/limit_label.h"
#include "model/condition_words.h"
#include "practice/practice_checks.h"
#include "textio/number_text.h"

namespace gw::html {

namespace {

// The limit's number as the report prints it: "0.583", "1.50", "200.000".
std::string limitNumber(const CheckRow& row) {
  if (row.criteria == Criteria::Classic) {
    const bool factor = row.kind == CheckKind::Buoyancy || row.kind == CheckKind::Sliding;
    return reportNumber(row.limit, 10, factor ? 2 : 3);
  }
  const bool factor = row.kind == CheckKind::Sliding || row.kind == CheckKind::OverturningMoment;
  return fixedText(row.limit, factor ? 2 : 3);
}

// The limit with its name: "B/6 = 0.583", "1.50", "Qa = 200.000", "Qu/3 = 434.115".
std::string limitText(const CheckRow& row) {
  if (!row.evaluated) return "—";
  return labelledLimit(row, limitNumber(row));
}

// The row's condition: "常時"; a profile's condition with front water is
// checked with it and without it: "常時（水位あり）", "常時（水位なし）";
// with a residual level also in the rapid drawdown, "常時（急速水位低下）",
// and a row of the front levels decided where the residual level stands
// above the front names that case: "常時（水位あり：残留水位）".
std::string conditionText(const Calculation& calc, const CheckRow& row) {
  // Buoyancy is reckoned among the normal checks, but the report prints it
  // with the water, before either condition.
  if (row.kind == CheckKind::Buoyancy) return "";
  std::string text(conditionWords(row.condition).japanese);
  if (row.criteria != Criteria::Classic && checksWaterCases(calc.conditions, calc.practice.inputs)) {
    text += "（" + std::string(waterCaseJapanese(row.water));
    if (row.waterCase() != row.water) text += "：" + std::string(waterCaseJapanese(row.waterCase()));
    text += "）";
  }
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
  if (row.evaluated) return fixedText(row.value, 3);
  return "（" + std::string(unevaluatedWords(unevaluatedReason(calc, row)).brief) + "）";
}

// The unit of the row's value and limit as a reader writes it: "kN/m²"; the
// road's bearing capacity compares the vertical load per metre of wall.
std::string unitText(const Calculation& calc, const CheckRow& row) {
  if (row.kind == CheckKind::BearingCapacity)
    return calc.practice.profile->bearing == BearingForm::TotalLoad ? "kN/m" : "kN/m²";
  std::string unit(checkWords(row.kind).unit);
  if (unit.ends_with("m2")) unit.replace(unit.size() - 1, 1, "²");
  return unit;
}

}  // namespace

VerdictSummary summarizeVerdicts(const Calculation& calc) {
  VerdictSummary s;
  for (std::size_t i = 0; i < calc.checkTable.size(); ++i) {
    const CheckRow& row = calc.checkTable[i];
    if (row.criteria != calc.criteria || !decidesAmongSections(calc.checkTable, row)) continue;
    if (i == calc.decision.governing) s.governing = s.verdicts.size();
    Verdict v{&row,
              conditionText(calc, row),
              checkText(row),
              symbolOf(calc, row),
              valueText(calc, row),
              std::string(row.shownRelation()),
              limitText(row),
              unitText(calc, row),
              row.verdict};
    if (v.value == "水位なし") {
      v.symbol = "";
      v.relation = "";
      v.limit = "—";
      v.unit = "";
    }
    s.verdicts.push_back(std::move(v));
  }
  return s;
}

std::string ratioNote(Criteria criteria, const std::string& what) {
  return criteria == Criteria::Classic
             ? "照査比: " + what + "値 / 限界値（Fs と FS は 限界値 / 値）。1 以上は満たさない。"
             : "照査比: " + what +
                   "値 / 限界値（安全率、Mr/Mo、根入れ深さのように限界値以上を求める照査は 限界値 / 値）。"
                   "1 を超えると満たさない。";
}

}  // namespace gw::html
