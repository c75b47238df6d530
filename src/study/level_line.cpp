#include "study/level_line.h"

#include <cmath>
#include <deque>
#include <map>
#include <utility>

namespace gw {

namespace {

struct Segment {
  LevelPoint a, b;
};

using PointKey = std::pair<double, double>;
PointKey key(LevelPoint p) { return {p.x, p.y}; }

// Joins segments that share an end into polylines. The ends are computed
// the same way in both cells beside an edge, so that they meet exactly.
std::vector<std::vector<LevelPoint>> join(const std::vector<Segment>& segments) {
  std::map<PointKey, std::vector<std::size_t>> at;
  for (std::size_t s = 0; s < segments.size(); ++s) {
    at[key(segments[s].a)].push_back(s);
    at[key(segments[s].b)].push_back(s);
  }
  std::vector<bool> used(segments.size());
  // The far end of an unused segment that starts at p, marked used.
  const auto next = [&](LevelPoint p, LevelPoint& far) {
    for (std::size_t s : at[key(p)]) {
      if (used[s]) continue;
      used[s] = true;
      far = key(segments[s].a) == key(p) ? segments[s].b : segments[s].a;
      return true;
    }
    return false;
  };
  std::vector<std::vector<LevelPoint>> lines;
  for (std::size_t s = 0; s < segments.size(); ++s) {
    if (used[s]) continue;
    used[s] = true;
    std::deque<LevelPoint> line{segments[s].a, segments[s].b};
    for (LevelPoint far; next(line.back(), far);) line.push_back(far);
    for (LevelPoint far; next(line.front(), far);) line.push_front(far);
    lines.emplace_back(line.begin(), line.end());
  }
  return lines;
}

}  // namespace

std::vector<std::vector<LevelPoint>> levelLines(std::span<const float> xs, std::span<const float> ys,
                                                std::span<const float> values, float level, double tolerance) {
  const std::size_t nx = xs.size(), ny = ys.size();
  const double target = level, near = std::fabs(target) * tolerance;
  const auto value = [&](std::size_t i, std::size_t j) {
    const double v = values[i * ny + j];
    return std::fabs(v - target) <= near ? target : v;
  };
  // Where the value reaches the level on the edge from point (i0, j0) to
  // (i1, j1), the one of lower index first; the points themselves exactly.
  const auto crossing = [&](std::size_t i0, std::size_t j0, std::size_t i1, std::size_t j1) {
    const double v0 = value(i0, j0), v1 = value(i1, j1);
    const double t = (target - v0) / (v1 - v0);
    if (!(t > 0)) return LevelPoint{xs[i0], ys[j0]};
    if (!(t < 1)) return LevelPoint{xs[i1], ys[j1]};
    return LevelPoint{xs[i0] + (double(xs[i1]) - xs[i0]) * t, ys[j0] + (double(ys[j1]) - ys[j0]) * t};
  };

  std::vector<Segment> segments;
  const auto add = [&](LevelPoint a, LevelPoint b) {
    if (a.x != b.x || a.y != b.y) segments.push_back({a, b});
  };
  for (std::size_t i = 0; i + 1 < nx; ++i) {
    for (std::size_t j = 0; j + 1 < ny; ++j) {
      // The corners counter-clockwise from the lower left, and the edges
      // after each: bottom, right, top, left.
      const double corner[4] = {value(i, j), value(i + 1, j), value(i + 1, j + 1), value(i, j + 1)};
      if (std::isnan(corner[0] + corner[1] + corner[2] + corner[3])) continue;
      bool high[4];
      for (int k = 0; k < 4; ++k) high[k] = corner[k] >= target;
      const LevelPoint none{};
      const LevelPoint edge[4] = {
          high[0] != high[1] ? crossing(i, j, i + 1, j) : none,
          high[1] != high[2] ? crossing(i + 1, j, i + 1, j + 1) : none,
          high[3] != high[2] ? crossing(i, j + 1, i + 1, j + 1) : none,
          high[0] != high[3] ? crossing(i, j, i, j + 1) : none,
      };
      std::vector<int> crossed;
      for (int k = 0; k < 4; ++k)
        if (high[k] != high[(k + 1) % 4]) crossed.push_back(k);
      if (crossed.size() == 2) {
        add(edge[crossed[0]], edge[crossed[1]]);
      } else if (crossed.size() == 4) {
        // A saddle: the middle of the cell decides which corners the
        // lines cut off, those of the other class than the middle.
        const bool middleHigh = (corner[0] + corner[1] + corner[2] + corner[3]) / 4 >= target;
        if (middleHigh == high[0]) {
          add(edge[0], edge[1]);  // around corner 1
          add(edge[2], edge[3]);  // around corner 3
        } else {
          add(edge[3], edge[0]);  // around corner 0
          add(edge[1], edge[2]);  // around corner 2
        }
      }
    }
  }
  return join(segments);
}

}  // namespace gw
