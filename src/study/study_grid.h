// The designs of a study: design values varied over decimal grids, and
// every combination of them in a fixed order (the last value varies
// fastest, like the digits of a counter).
//
// A grid "FROM:TO:STEP" holds FROM + i * STEP for i = 0, 1, ... up to TO,
// each computed exactly in decimal and read as the dialogue reads that
// decimal: "0:1:0.1" gives the floats of 0, 0.1, 0.2, ..., 1 (0.3 is the
// float nearest 0.3, not 0.1f + 0.1f + 0.1f), 11 values.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/design_conditions.h"

namespace gw {

// A number of the grid: digits * 10^exponent, exactly.
struct GridDecimal {
  __int128 digits = 0;
  int exponent = 0;
};

// One --vary argument, read and checked, before its values are formed.
struct VaryRange {
  std::string text;  // "B1=0.2:2:0.05", as given
  std::string name;  // "B1"
  float DesignConditions::*field = nullptr;
  GridDecimal from, step;
  std::uint64_t count = 0;  // number of values; UINT64_MAX when it is more
  double approximateCount = 0;
};

struct VaryParse {
  VaryRange range;
  std::string error;  // "--vary B1=0:1:0: the step must be greater than 0"
  bool ok() const { return error.empty(); }
};

// "NAME=FROM:TO:STEP" with a typed design value's name and decimal numbers
// (as "0.25", "-1", "1e-2", "1.5D2"); STEP > 0 and FROM <= TO. Each number
// has at most 36 significant digits and reads as a finite float, not 0
// unless it is 0; the three written at the lowest place any of them has a
// digit in take at most 36 digits, so that every value is formed exactly:
//   "B1=0:1:1e-50"  -> "STEP (1e-50) is below the range of a float"
//   "B1=1e-30:1:1"  -> "FROM, TO and STEP span more than 36 digits: ..."
VaryParse parseVary(std::string_view text);

struct GridAxis {
  std::string name;
  float DesignConditions::*field = nullptr;
  std::vector<float> values;
};

class StudyGrid {
 public:
  StudyGrid() = default;
  explicit StudyGrid(std::vector<GridAxis> axes);

  std::span<const GridAxis> axes() const { return axes_; }
  // The number of designs: the product of the axes' counts (1 without axes).
  std::uint64_t size() const { return size_; }
  // The position of design `index` on each axis.
  std::vector<std::size_t> position(std::uint64_t index) const;
  // Sets the varied values of the design at `position`; the derived values are not formed.
  void apply(std::span<const std::size_t> position, DesignConditions& dc) const;
  // Moves `position` to the next design; false after the last.
  bool advance(std::vector<std::size_t>& position) const;

 private:
  std::vector<GridAxis> axes_;
  std::uint64_t size_ = 1;
};

struct GridPlan {
  StudyGrid grid;
  std::string error;
  bool ok() const { return error.empty(); }
};

// The grid of the ranges, refused when a name is varied twice or the designs
// would be more than maxDesigns (before any value is formed); `limitHint`
// ends that message, saying how the limit is set:
//   "the study has 13000000 designs, more than 10000000 (see --max-designs)"
GridPlan planGrid(std::span<const VaryRange> ranges, std::uint64_t maxDesigns,
                  std::string_view limitHint = " (see --max-designs)");

}  // namespace gw
