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

// FROM or TO of a range that has a bound relative to the wall's height:
// "0.1H" is 0.1 times H, "0.3" is 0.3.
struct RangeBound {
  bool relative = false;
  GridDecimal number;  // the factor of H, or the value itself
};

// One --vary argument, read and checked, before its values are formed.
struct VaryRange {
  std::string text;  // "B1=0.2:2:0.05", as given
  std::string name;  // "B1"
  float DesignConditions::*field = nullptr;
  GridDecimal from, step;
  std::uint64_t count = 0;  // number of values; UINT64_MAX when it is more
  double approximateCount = 0;
  // FROM and TO as shares of H where written so ("B1=0.1H:0.8H:0.05");
  // such a range has its values only at a height (rangeAtHeight).
  RangeBound fromBound, toBound;
  bool relative() const { return fromBound.relative || toBound.relative; }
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
//
// Where `shares` allows them, FROM and TO may be shares of the wall's
// height, a decimal and H ("0.1H", "H" for 1H); STEP is in the value's own
// unit (elsewhere, in the studio's requests, "0.1H" is no number):
//   "B1=0.1H:0.8H:0.05", "B2=0.3:0.25H:0.05"
//   "B1=0.1H:0.8H:0.05H" -> "STEP (0.05H) is in metres, not a share of H: write it without H"
//   "H=0.5H:2H:0.5"      -> "H cannot be given as a share of itself"
enum class HeightShares : std::uint8_t { Refused, Allowed };
VaryParse parseVary(std::string_view text, HeightShares shares = HeightShares::Refused);

// The range at the height H, a decimal (a relative range's values exist
// only there): the multiples of STEP from FROM (FROM x H) up to TO (TO x H),
// exactly in decimal; at H = 2.5, "B1=0.1H:0.8H:0.05" holds 0.25, 0.3, ...,
// 2, and "B1=0.15H:0.8H:0.1" holds 0.4, 0.5, ..., 2 (0.375 is between two
// steps). A range that is not relative is returned as it is.
//   "--vary B1=0.1H:0.12H:0.5: no multiple of STEP lies between 0.1 and 0.12 (at H = 1)"
VaryParse rangeAtHeight(const VaryRange& range, const GridDecimal& H);

// The value i of a range's grid, exactly: FROM + i x STEP.
GridDecimal gridDecimal(const VaryRange& range, std::uint64_t i);

// The decimal as text: "2.5", "0.05", "-1", "1e40" stays "10000...0".
std::string decimalText(const GridDecimal& d);

// The decimal of a float: its shortest decimal, which reads back to it.
GridDecimal decimalOfFloat(float v);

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
// would be more than maxDesigns (before any value is formed), or a range is
// relative to a height it has not been placed at; `limitHint`
// ends that message, saying how the limit is set:
//   "the study has 13000000 designs, more than 10000000 (see --max-designs)"
GridPlan planGrid(std::span<const VaryRange> ranges, std::uint64_t maxDesigns,
                  std::string_view limitHint = " (see --max-designs)");

}  // namespace gw
