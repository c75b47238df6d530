#include "checks/check_table.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace gw {

void checkTableFull(CheckId id, Criteria criteria) {
  const std::string message = "gravity-wall: internal error: the checks table is full (" +
                              std::to_string(CheckTable::kCapacity) + " rows): no room for the " +
                              std::string(criteriaKey(criteria)) + " check " + std::string(checkKey(id.kind)) +
                              " of the " + std::string(conditionKey(id.condition)) + " condition\n";
  std::fputs(message.c_str(), stderr);
  std::abort();
}

const CheckRow* CheckTable::find(CheckId id, Criteria criteria) const {
  for (const CheckRow& row : rows())
    if (row.id() == id && row.criteria == criteria) return &row;
  return nullptr;
}

Decision decide(const CheckTable& table, Criteria criteria) {
  Decision d;
  bool any = false, allPass = true;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const CheckRow& row = table[i];
    if (row.criteria != criteria) continue;
    allPass = allPass && row.passed;
    if (!row.evaluated) {
      d.complete = false;
      continue;
    }
    // A failed row before a passed one, then the greater ratio; the first of equals stays.
    const bool governs = !any || (d.passed && !row.passed) || (d.passed == row.passed && row.ratio > d.ratio);
    if (governs) {
      d.passed = row.passed;
      d.governing = static_cast<std::uint8_t>(i);
      d.ratio = row.ratio;
    }
    any = true;
  }
  d.passed = any && allPass;
  return d;
}

}  // namespace gw
