/*
 * Answers questions about a filled table: which row a check has, and what the rows of one criteria
 * decide together. Rows of other criteria may share the table, so decide applies the same filter
 * to its verdict and to the governing row.
 */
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
  bool any = false, allPass = true, anyFailed = false;
  for (const CheckRow& row : table) {
    if (row.criteria != criteria) continue;
    any = true;
    allPass = allPass && row.passed;
    // A row not evaluated clears allPass but leaves anyFailed alone: passes beside it give
    // Incomplete, and a failed evaluated row turns that into Fail.
    anyFailed = anyFailed || (row.evaluated && !row.passed);
  }
  const CheckRow* g = governingRow(table, [&](const CheckRow& row) { return row.criteria == criteria; });
  if (g != nullptr) {
    d.governing = static_cast<std::uint8_t>(g - table.begin());
    d.ratio = g->ratio;
  }
  d.passed = any && allPass;
  // Without a row of the criteria allPass is still true; any stops that from passing and makes it
  // Fail.
  d.outcome = d.passed ? Outcome::Pass : anyFailed || !any ? Outcome::Fail : Outcome::Incomplete;
  return d;
}

}  // namespace gw
