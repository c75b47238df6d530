// The verdicts of a calculated design as the HTML summary shows them: each
// row of the checks table of the deciding criteria (the classic checks, or
// a profile's; of a check of the body, the row of the section that decides
// it) with the texts of its condition, check, value and limit, as the text
// report prints them where it does. What passes, the ratios and the
// governing check are the table's.
#pragma once

#include <string>
#include <vector>

#include "calculation/calculation.h"

namespace gw::html {

struct Verdict {
  const CheckRow* row = nullptr;
  std::string condition;                          // "常時", "地震時"
  std::string check;                              // "転倒", "滑動", "地盤反力 (つま先側)", ...
  std::string symbol;                             // "e", "Fs", "Q", "FS"
  std::string value;                              // as the text report prints it
  std::string relation;                           // the row's shown relation: "<", "≧", ...
  std::string limit;                              // as the text report prints it, with its name: "B/6 = 0.583"
  std::string unit;                               // of the value and the limit: "m", "kN/m²", "kN/m"; "" for a factor
  RowVerdict verdict = RowVerdict::NotEvaluated;  // the row's
};

struct VerdictSummary {
  std::vector<Verdict> verdicts;  // in the order of the table
  std::size_t governing = 0;      // index of the governing verdict
};

VerdictSummary summarizeVerdicts(const Calculation& calc);

// What a ratio (照査比) is and where it fails, under `criteria`: "1 以上"
// for the classic checks, which the text report states strictly (e < B/6),
// "1 を超える" for a profile's, whose limits are reached inclusively (≦, ≧).
// `what` names the ratio: "" for a row's, or the project summary's words.
std::string ratioNote(Criteria criteria, const std::string& what = "");

}  // namespace gw::html
