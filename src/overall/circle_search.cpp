#include "overall/circle_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/numeric_model.h"

namespace gw::overall {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// The compass search starts from the least circles of this many centres.
constexpr std::size_t kStarts = 3;

// A trial circle by its centre and the depth of its lowest point below
// y = 0, or through the toe of the base (0, 0).
struct Trial {
  long double x = 0, y = 0, depth = 0;
  bool throughToe = false;
};

Circle circleOf(const Trial& t) {
  if (t.throughToe) return {store(t.x), store(t.y), store(std::sqrt(t.x * t.x + t.y * t.y))};
  return {store(t.x), store(t.y), store(t.y + t.depth)};
}

}  // namespace

float circleFs(const GroundSection& s, const Circle& c, float kh, int sliceCount) {
  const SlicedCircle sc = sliceCircle(s, c, sliceCount);
  if (!sc.valid) return kInf;
  const SliceSums sums = fellenius(sc, c, kh);
  return sums.driving > 0 && std::isfinite(sums.Fs) ? sums.Fs : kInf;
}

SearchRange searchRange(const GroundSection& s) {
  const long double H = std::max(ext(s.H), 1.0L);
  SearchRange r;
  r.xMin = store(-H);
  r.xMax = store(ext(s.bodyRight()) + H);
  r.yMin = store(H / 2);
  r.yMax = store(3 * H);
  long double depth = 2 * H;
  if (s.layer2Top) depth = std::max(depth, H - ext(*s.layer2Top));
  r.depthMax = store(depth);
  return r;
}

CircleSearch searchCircles(const GroundSection& s, float kh) { return searchCircles(s, kh, searchRange(s)); }

CircleSearch searchCircles(const GroundSection& s, float kh, const SearchRange& range) {
  CircleSearch out;
  out.range = range;
  out.grid.fill(std::numeric_limits<float>::quiet_NaN());
  const long double dx = (ext(range.xMax) - ext(range.xMin)) / (kGridLines - 1);
  const long double dy = (ext(range.yMax) - ext(range.yMin)) / (kGridLines - 1);
  const long double dd = ext(range.depthMax) / kDepthSteps;
  auto tryCircle = [&](const Trial& t) {
    ++out.evaluations;
    return circleFs(s, circleOf(t), kh);
  };
  // The least circle of each centre; the search starts from the few least.
  struct Start {
    float Fs = kInf;
    Trial at;
  };
  std::array<Start, kStarts> starts{};
  for (int j = 0; j < kGridLines; ++j)
    for (int i = 0; i < kGridLines; ++i) {
      const long double x = ext(range.xMin) + i * dx, y = ext(range.yMin) + j * dy;
      Start least;
      auto consider = [&](const Trial& t) {
        const float f = tryCircle(t);
        if (f < least.Fs) least = {f, t};
      };
      // The circle through the toe of the base, then the lowest points,
      // closer together near the base: depthMax (k / kDepthSteps)^2.
      consider({x, y, 0, true});
      for (int k = 0; k <= kDepthSteps; ++k)
        consider({x, y, ext(range.depthMax) * k * k / (kDepthSteps * kDepthSteps), false});
      if (!std::isfinite(least.Fs)) continue;
      out.grid[static_cast<std::size_t>(j * kGridLines + i)] = least.Fs;
      // Kept in order of Fs, the first of equals first.
      for (std::size_t n = 0; n < starts.size(); ++n)
        if (least.Fs < starts[n].Fs) {
          for (std::size_t m = starts.size() - 1; m > n; --m) starts[m] = starts[m - 1];
          starts[n] = least;
          break;
        }
    }
  if (!std::isfinite(starts[0].Fs)) return out;

  // The compass search around each start, its steps halved while the
  // least Fs still moves by 0.1 % or more between two halvings. Each
  // centre moved to is tried with the circle of the same kind (through the
  // toe, or to the same depth) and with the other kind, so that the search
  // follows the toe circles as well as the circles below the toe.
  auto depthOf = [](const Trial& t) { return t.throughToe ? std::sqrt(t.x * t.x + t.y * t.y) - t.y : t.depth; };
  float best = kInf;
  Trial bestAt;
  for (const Start& start : starts) {
    if (!std::isfinite(start.Fs)) break;
    float least = start.Fs;
    Trial at = start.at;
    long double sx = dx / 2, sy = dy / 2, sd = dd / 2;
    float previous = least;
    for (int level = 0; level < 16; ++level) {
      for (bool moved = true; moved;) {
        moved = false;
        const long double steps[][3] = {{sx, 0, 0}, {-sx, 0, 0}, {0, sy, 0}, {0, -sy, 0}, {0, 0, sd}, {0, 0, -sd}};
        const Trial from = at;
        for (const auto& st : steps) {
          Trial t = from;
          t.x = std::clamp(from.x + st[0], ext(range.xMin), ext(range.xMax));
          t.y = std::clamp(from.y + st[1], ext(range.yMin), ext(range.yMax));
          if (st[2] != 0) {
            t.throughToe = false;
            t.depth = std::clamp(depthOf(from) + st[2], 0.0L, ext(range.depthMax));
          }
          Trial other = t;
          other.throughToe = !t.throughToe;
          other.depth = std::clamp(depthOf(t), 0.0L, ext(range.depthMax));
          for (const Trial& candidate : {t, other}) {
            const float f = tryCircle(candidate);
            if (f < least) {
              least = f;
              at = candidate;
              moved = true;
            }
          }
        }
      }
      if (level >= 2 && std::fabs(ext(previous) - ext(least)) < 1e-3L * ext(least)) break;
      previous = least;
      sx /= 2;
      sy /= 2;
      sd /= 2;
    }
    if (least < best) {
      best = least;
      bestAt = at;
    }
  }
  out.found = true;
  out.circle = circleOf(bestAt);
  out.Fs = best;
  const SlicedCircle sc = sliceCircle(s, out.circle, kSliceCount);
  out.FsBishop = bishop(sc, out.circle, kh).Fs;
  const long double tol = 1e-6L * (1 + ext(range.yMax));
  out.onEdge = bestAt.x <= ext(range.xMin) + tol || bestAt.x >= ext(range.xMax) - tol ||
               bestAt.y <= ext(range.yMin) + tol || bestAt.y >= ext(range.yMax) - tol ||
               depthOf(bestAt) >= ext(range.depthMax) - tol;
  return out;
}

}  // namespace gw::overall
