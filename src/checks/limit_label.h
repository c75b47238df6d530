// The name of a check's limit as the reports print it before its number,
// made from the limits' data (model/classic_limits.h, the profiles'
// tables) and nowhere else: "B/6", "Qa", "Qu/3", "qu/3", "σca", "σta"; none
// where the limit is a plain number (a safety factor).
#pragma once

#include <string>

#include "checks/check_table.h"

namespace gw {

std::string limitLabel(Criteria criteria, CheckCondition condition, CheckKind kind);

inline std::string limitLabel(const CheckRow& row) { return limitLabel(row.criteria, row.condition, row.kind); }

// "B/6 = 0.583" from the label and the limit's text; the text alone where
// the limit has no name.
inline std::string labelledLimit(const CheckRow& row, const std::string& limitText) {
  const std::string label = limitLabel(row);
  return label.empty() ? limitText : label + " = " + limitText;
}

}  // namespace gw
