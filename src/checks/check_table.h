// The checks of a calculated design in one table, and the one rule that
// says whether the design passes and which check governs it. The
// calculation fills the table; every output reads it: the JSON result, the
// HTML report, the study's CSV rows, chart and least design, the warnings.
//
// A row holds the check's value and limit as the calculation stores them,
// the relation asked for, the verdict the text report prints, the sound
// verdict and the ratio. The table is a fixed array: a study fills one for
// every design it calculates, millions a second, without allocating. Its
// capacity follows from the checks there are: the classic rows and the most
// rows any criteria profile adds; a row past it ends the program with a
// message naming the check (a new check whose rows the capacity's terms do
// not count), never a write past the array.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "model/check_words.h"
#include "model/classic_limits.h"
#include "model/criteria_profiles.h"
#include "model/numeric_model.h"

namespace gw {

struct CheckRow {
  CheckCondition condition = CheckCondition::Normal;
  CheckKind kind = CheckKind::Buoyancy;
  Relation relation = Relation::Less;
  Criteria criteria = Criteria::Classic;
  bool evaluated = true;       // false: an input it needs is missing; never a pass
  bool printedPassed = false;  // the verdict as the text report prints it (a profile's: its numbers')
  // The water case of a profile's row: None, Front (the envelope over the
  // front levels) or Drawdown; each makes its own rows of the condition.
  WaterCase water = WaterCase::None;
  // The front level above the base the row was decided at (m): the worst of
  // the levels a condition with water is checked at; 0 without water. The
  // back level behind the wall there (m): max(Hr, level) with a residual
  // level, else the level.
  float level = 0;
  float backLevel = 0;
  // The sound verdict: the printed one, and |e| within its limit, a finite
  // ratio, the inputs in their physical ranges.
  bool passed = false;
  float value = 0;  // as the report prints it (e with its sign)
  float limit = 0;
  // value / limit for a check that asks value < limit, limit / value for
  // one that asks value > limit (|e| / eLimit for overturning): below 1
  // with room to spare. A failed check whose ratio would be below 1,
  // negative or NaN has +Infinity; a passed check without any load 0.
  float ratio = 0;
  // The depth below the crest of the horizontal section a wall-body check
  // is made at; NaN for the checks of the whole wall.
  float section = std::numeric_limits<float>::quiet_NaN();
  // What every output shows: pass, printed only (※), fail, not evaluated
  // (rowVerdict, set by settleRow).
  RowVerdict verdict = RowVerdict::NotEvaluated;

  CheckId id() const { return {condition, kind}; }
  // The case the row's levels name (waterCaseAt).
  WaterCase waterCase() const { return waterCaseAt(water, level, backLevel); }
  // The relation between the value and the limit as shown: "≧", "<", ...
  std::string_view shownRelation() const { return gw::shownRelation(relation, verdict); }
};

// Ends the program: the table has no room for that row.
[[noreturn]] void checkTableFull(CheckId id, Criteria criteria);

class CheckTable {
 public:
  static constexpr std::size_t kCapacity = kClassicRows + kMostProfileRows;

  void add(const CheckRow& row) {
    if (size_ == kCapacity) checkTableFull(row.id(), row.criteria);
    rows_[size_++] = row;
  }
  // The next row, of that check, to be filled in place: every other field
  // is set by the caller.
  CheckRow& append(CheckId id, Criteria criteria) {
    if (size_ == kCapacity) checkTableFull(id, criteria);
    CheckRow& row = rows_[size_++];
    row.condition = id.condition;
    row.kind = id.kind;
    row.criteria = criteria;
    return row;
  }
  void clear() { size_ = 0; }
  void replace(std::size_t i, const CheckRow& row) { rows_[i] = row; }
  std::size_t size() const { return size_; }
  const CheckRow& operator[](std::size_t i) const { return rows_[i]; }
  std::span<const CheckRow> rows() const { return {rows_.data(), size_}; }
  const CheckRow* begin() const { return rows_.data(); }
  const CheckRow* end() const { return rows_.data() + size_; }

  // The row of that check, or null.
  const CheckRow* find(CheckId id, Criteria criteria = Criteria::Classic) const;

 private:
  std::array<CheckRow, kCapacity> rows_{};
  std::size_t size_ = 0;
};

// The terms of a row's ratio and what its sound verdict asks beyond the
// printed one, for settleRow.
struct RowTerms {
  float numerator = 0;       // |e|, Q, the required factor, ...
  float denominator = 0;     // eLimit, Qallow, Fs, ...
  bool numbersPass = false;  // the printed verdict, and (overturning) |e| < eLimit
};

// Sets the row's ratio and sound verdict:
//   ratio = numerator / denominator, stored; 0 for a NaN where the numbers
//   pass (no load at all); +Infinity where they fail and the ratio is below
//   1, negative or NaN. passed = the numbers pass with a finite ratio, the
//   row is evaluated and the inputs are in range. A row not evaluated has
//   no ratio (NaN) and does not pass.
inline void settleRow(CheckRow& row, const RowTerms& terms, bool inputsInRange) {
  if (!row.evaluated) {
    row.ratio = std::numeric_limits<float>::quiet_NaN();
    row.passed = false;
    row.verdict = RowVerdict::NotEvaluated;
    return;
  }
  float r = store(ext(terms.numerator) / ext(terms.denominator));
  if (terms.numbersPass && std::isnan(r)) r = 0.0f;
  const bool sound = terms.numbersPass && std::isfinite(r);
  if (!sound && !(r >= 1.0f)) r = std::numeric_limits<float>::infinity();
  row.ratio = r;
  row.passed = sound && row.evaluated && inputsInRange;
  row.verdict = rowVerdict(row.evaluated, row.printedPassed, row.passed, row.ratio);
}

// Whether a design passes and which check governs it.
struct Decision {
  bool passed = false;              // every deciding row passes (and there is one)
  Outcome outcome = Outcome::Fail;  // pass, fail (a row fails), incomplete (none fails, one not evaluated)
  std::uint8_t governing = 0;       // the governing row's index in the table
  float ratio = 0;                  // its ratio
};

// The governing rule, for the design and for any group of rows (a check
// made with and without water, at every section): whether `row` governs
// over `current`, the one that governs so far (null: none yet). A row
// evaluated before one not evaluated, then a failed one before a passed
// one, then the greater ratio; of equals the first stays.
inline bool governsOver(const CheckRow& row, const CheckRow* current) {
  if (current == nullptr) return true;
  if (row.evaluated != current->evaluated) return row.evaluated;
  if (row.passed != current->passed) return !row.passed;
  return row.ratio > current->ratio;
}

// Of the rows that `belongs` takes, the one that governs; null where it
// takes none.
template <typename Belongs>
const CheckRow* governingRow(const CheckTable& table, Belongs belongs) {
  const CheckRow* governing = nullptr;
  for (const CheckRow& row : table)
    if (belongs(row) && governsOver(row, governing)) governing = &row;
  return governing;
}

static_assert(CheckTable::kCapacity - 1 <= std::numeric_limits<decltype(Decision::governing)>::max(),
              "the governing row's index must hold every index of the table");

// The rule, for every output: a design passes when every row of the
// criteria passes; its outcome fails where a row fails, else is incomplete
// where a row was not evaluated; the governing row is the one governsOver
// picks among the rows of the criteria in the table's order (the order of
// the report): a row not evaluated governs only where no row was.
Decision decide(const CheckTable& table, Criteria criteria = Criteria::Classic);

}  // namespace gw
