// The front levels a condition with water is checked at: every level hf
// above the base from 0 to the typed Hw, the backfill wet behind the wall
// to hb = max(Hr, hf) (Hr: the residual level, 0 where none). The checks'
// values vary smoothly with hf between the levels where a formula changes
// form, so the levels are
//
//   - both ends, 0 and Hw (0 alone where Hw is 0 and a residual level
//     stands behind the wall);
//   - where a formula changes form: the water reaching each horizontal
//     section of the body (H - h), the wall's top H, the top of the
//     embedment D_f (the overburden's submerged part stops growing), and
//     the residual level Hr (the back level starts to follow the front);
//   - a grid of 0.1 m (kFrontLevelsPerMetre), the same for every design,
//     so that a study keeps the wet searches of a level from design to
//     design whatever Hw it sweeps.
//
// docs/criteria.md shows why the step holds every check's worst value
// within 1 % of its limit; a test compares the envelope with a scan at 1 mm.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "model/criteria_profiles.h"
#include "model/design_conditions.h"
#include "model/numeric_model.h"

namespace gw {

// The grid: k / kFrontLevelsPerMetre metres, each the float nearest.
inline constexpr std::int32_t kFrontLevelsPerMetre = 10;
// A front level beyond this (m) is far out of any wall's range: checked at
// its two ends alone rather than at ten levels a metre.
inline constexpr float kMostFrontLevelsHw = 1000.0f;

// The levels in (0, Hw) where a check's formula changes form, sorted.
struct FrontBreakpoints {
  std::array<float, kBodySections + 3> level{};
  std::size_t count = 0;
};

// `Df`: the embedment's depth, NaN where the foundation ground is not given;
// `Hr`: the residual level behind the wall, 0 where none.
inline FrontBreakpoints frontBreakpoints(const DesignConditions& dc, float Df, float Hr = 0.0f) {
  FrontBreakpoints b;
  const auto take = [&](float hf) {
    if (hf > 0.0f && dc.Hw > hf) b.level[b.count++] = hf;
  };
  // The water at the section h below the crest: H - h above the base, the
  // base joint (h = H) at 0.
  for (std::size_t k = 0; k + 1 < kBodySections; ++k) {
    const float h = store(ext(dc.H) * static_cast<Extended>(k + 1) / 4);
    take(store(ext(dc.H) - ext(h)));
  }
  take(dc.H);
  if (!std::isnan(Df)) take(Df);
  take(Hr);
  // A handful of levels: an insertion sort.
  for (std::size_t i = 1; i < b.count; ++i)
    for (std::size_t j = i; j > 0 && b.level[j - 1] > b.level[j]; --j) std::swap(b.level[j - 1], b.level[j]);
  return b;
}

// Calls visit(hf) for each level in increasing order, each once: 0, the
// grid's levels and the breakpoints below Hw, and Hw. Where Hw is not above
// 0 (or not a number): 0 alone where a residual level Hr stands behind the
// wall, else nothing.
template <typename Visit>
void forEachFrontLevel(const DesignConditions& dc, float Df, float Hr, Visit visit) {
  if (!(dc.Hw > 0.0f)) {
    if (Hr > 0.0f) visit(0.0f);
    return;
  }
  if (!(kMostFrontLevelsHw >= dc.Hw)) {  // beyond any wall (and infinite): the ends alone
    visit(0.0f);
    visit(dc.Hw);
    return;
  }
  const FrontBreakpoints b = frontBreakpoints(dc, Df, Hr);
  std::size_t next = 0;
  float last = -1.0f;
  const auto emit = [&](float hf) {
    if (hf > last) {
      visit(hf);
      last = hf;
    }
  };
  for (std::int32_t k = 0;; ++k) {
    const float grid = store(static_cast<Extended>(k) / kFrontLevelsPerMetre);
    if (!(dc.Hw > grid)) break;
    while (next < b.count && grid > b.level[next]) emit(b.level[next++]);
    emit(grid);
  }
  while (next < b.count) emit(b.level[next++]);
  emit(dc.Hw);
}

}  // namespace gw
