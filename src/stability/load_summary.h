// The load table of one stability case: forces on the wall with their lever
// arms about the origin and their moments, the sum row, and the sums block.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "earth/wedge_search.h"
#include "model/design_conditions.h"
#include "model/stability_case.h"
#include "textio/report_channel.h"
#include "wall/wall_weight.h"
#include "wall/water_loads.h"

namespace gw {

enum class LoadRowKind { SelfWeight, EarthPressure, WaterPressure, Buoyancy, Inertia };

// One row: a slot without a value prints as ten blanks, or ends the line
// when no filled slot follows it. The kind fixes which slots are filled.
struct LoadRow {
  LoadRowKind kind = LoadRowKind::SelfWeight;
  std::optional<float> V{}, H{}, X{}, Y{}, VX{}, HY{};
};

// The rows of a summary in print order: at most four (self-weight, earth
// pressure and two of the case), held in place without allocating.
class LoadRows {
 public:
  static constexpr std::size_t kCapacity = 4;
  void push_back(const LoadRow& row) { rows_[size_++] = row; }
  std::size_t size() const { return size_; }
  const LoadRow& operator[](std::size_t i) const { return rows_[i]; }
  const LoadRow* begin() const { return rows_.data(); }
  const LoadRow* end() const { return rows_.data() + size_; }

 private:
  std::array<LoadRow, kCapacity> rows_{};
  std::size_t size_ = 0;
};

struct LoadSummary {
  StabilityCase sc = StabilityCase::Normal;
  LoadRows rows;   // in print order
  float sumV = 0;  // vertical load, the buoyancy deducted (normal case)
  float sumH = 0;  // horizontal load
  float Mx = 0;    // resisting moment
  float My = 0;    // overturning moment
  float U = 0;     // buoyancy deducted from sumV: U (normal), 0 (seismic)
};

// `wl` is used in the normal case only.
LoadSummary summarizeLoads(StabilityCase sc, const DesignConditions& dc, const WallWeight& ww, const WaterLoads& wl,
                           const WedgeResult& wr);

void printLoadSummary(ReportChannel& out, const LoadSummary& ls, const DesignConditions& dc);

}  // namespace gw
