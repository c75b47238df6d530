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
  std::string condition;  // "常時", "地震時"
  std::string check;      // "転倒", "滑動", "地盤反力 (つま先側)", ...
  std::string symbol;     // "e", "Fs", "Q", "FS"
  std::string value;      // as the text report prints it
  std::string relation;   // "<" or ">" as the text report prints it: the one
                          // the check asks for when it passes, else the other
  std::string limit;      // as the text report prints it
  bool passed = false;    // the verdict shown: the printed one (classic), the sound one (a profile's)
  // The report's verdict passes a check whose ratio says otherwise: e
  // beyond the band on the heel side (ratio 1 or more), a ground reaction
  // below zero (a negative ratio).
  bool doubtful = false;
};

struct VerdictSummary {
  std::vector<Verdict> verdicts;  // in the order of the table
  std::size_t governing = 0;      // index of the governing verdict
};

VerdictSummary summarizeVerdicts(const Calculation& calc);

}  // namespace gw::html
