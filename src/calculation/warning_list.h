// What the warning checks share: the list they add to, the wording of the
// conditions and the numbers as the report prints them. Internal to
// src/calculation; the public face is warnings.h.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculation/warnings.h"
#include "model/condition_words.h"

namespace gw {

// What a warning says, made only where the sentences are wanted.
struct WarningText {
  std::vector<WarningValue> values;
  std::string english;
  std::string japanese;
};

// The warnings found so far, as bits and, when asked for, in full.
class WarningList {
 public:
  explicit WarningList(bool withText) : withText_(withText) {}

  // `describe()` gives the WarningText; it is not called for a mask.
  template <typename Describe>
  void add(WarningCode code, std::optional<StabilityCase> condition, std::string_view subject, Describe&& describe) {
    mask_ |= warningBit(code);
    if (!withText_) return;
    WarningText t = describe();
    warnings_.push_back(
        {code, condition, std::string(subject), std::move(t.values), std::move(t.english), std::move(t.japanese)});
  }

  WarningMask mask() const { return mask_; }
  std::vector<Warning> take() { return std::move(warnings_); }

 private:
  bool withText_;
  WarningMask mask_ = 0;
  std::vector<Warning> warnings_;
};

// A number with d decimals as the text report prints it, without padding:
//   (-6.99349f, 3) -> "-6.993"   (95.18277f, 4) -> "95.1828"   (inf, 3) -> "+Inf"
std::string numberText(float v, int d);

// The pieces one after the other.
std::string joined(std::initializer_list<std::string_view> pieces);

// The checks, each adding its warnings in its order.
void addInputWarnings(const DesignConditions& dc, WarningList& out);
void addPracticeInputWarnings(const PracticeInputs& in, const DesignConditions& dc, WarningList& out);
// A criteria profile's warnings: where the wedge method stops holding.
void addPracticeWarnings(const Calculation& calc, WarningList& out);
void addWaterWarnings(const DesignConditions& dc, const WaterLoads& wl, WarningList& out);
void addWedgeWarnings(const ConditionResult& r, WarningList& out);
void addBaseWarnings(const ConditionResult& r, const DesignConditions& dc, WarningList& out);
// The wall, the water and the derived values (no condition).
void addDesignNonFinite(const Calculation& calc, WarningList& out);
void addConditionNonFinite(const ConditionResult& r, WarningList& out);
// The same in two parts: the rows of the search, and everything else.
bool searchRowsFinite(const ConditionResult& r);
void addConditionNonFiniteBesideRows(const ConditionResult& r, WarningList& out);

}  // namespace gw
