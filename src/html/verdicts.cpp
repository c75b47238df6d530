#include "html/verdicts.h"

#include "drawing/number_text.h"
#include "model/condition_words.h"

namespace gw::html {

namespace {

using drawing::reportNumber;

// The limit as the report prints it: "B/6 = 0.583", "1.50", "Qa = 200.000".
std::string limitText(const CheckRow& row) {
  const ConditionWords& words = conditionWords(row.condition);
  switch (row.kind) {
    case CheckKind::Overturning: return std::string(words.eLimit) + " = " + reportNumber(row.limit, 10, 3);
    case CheckKind::Toe:
    case CheckKind::Heel: return std::string(words.Qallow) + " = " + reportNumber(row.limit, 10, 3);
    case CheckKind::Buoyancy:
    case CheckKind::Sliding: return reportNumber(row.limit, 10, 2);
    case CheckKind::HeelTension: return reportNumber(row.limit, 10, 3);
  }
  return "";
}

// The relation the text report prints: the one asked for when the check
// passes, the other when it fails ("Fs = 0.965 < 1.20 N,G").
std::string printedRelation(const CheckRow& row) { return asksBelow(row.relation) == row.printedPassed ? "<" : ">"; }

}  // namespace

VerdictSummary summarizeVerdicts(const Calculation& calc) {
  VerdictSummary s;
  for (const CheckRow& row : calc.checkTable) {
    const CheckWords& w = checkWords(row.kind);
    // Buoyancy is reckoned among the normal checks, but the report prints
    // it with the water, before either condition.
    const std::string condition =
        row.kind == CheckKind::Buoyancy ? "" : std::string(conditionWords(row.condition).japanese);
    const bool doubtful = row.printedPassed && (!(1 > row.ratio) || 0 > row.ratio);
    s.verdicts.push_back({&row, condition, std::string(w.japanese), std::string(w.symbol),
                          reportNumber(row.value, 10, w.decimals), printedRelation(row), limitText(row), doubtful});
  }
  s.governing = calc.decision.governing;
  return s;
}

}  // namespace gw::html
