// The verdicts of a calculated design in one list, and the one that
// governs: the check with the least margin, measured as the ratio of the
// demand to its limit (|e| / eLimit, Q / Qa, and 1.50 / Fs for a factor that
// must exceed its limit). A check whose numbers are not finite fails and
// governs before any finite one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calculation/calculation.h"

namespace gw::html {

struct Verdict {
  std::optional<StabilityCase> condition;  // none for the buoyancy check
  std::string check;                       // "転倒", "滑動", "支持力 (つま先)", ...
  std::string symbol;                      // "e", "Fs", "Q", "FS"
  std::string value;                       // as the text report prints it
  std::string relation;                    // "<" or ">" as the text report prints it: the one
                                           // the check asks for when it passes, else the other
  std::string limit;                       // as the text report prints it
  bool passed = false;                     // the verdict of the report
  double ratio = 0;                        // demand / limit; +infinity when not finite
};

struct VerdictSummary {
  std::vector<Verdict> verdicts;  // buoyancy, then for each condition overturning, sliding, toe, heel
  std::size_t governing = 0;      // index of the governing verdict
};

VerdictSummary summarizeVerdicts(const Calculation& calc);

}  // namespace gw::html
