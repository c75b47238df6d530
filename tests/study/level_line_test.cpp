#include "study/level_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "study/least_design.h"

namespace gw {
namespace {

std::vector<float> steps(float from, float step, int count) {
  std::vector<float> v;
  for (int i = 0; i < count; ++i) v.push_back(from + step * static_cast<float>(i));
  return v;
}

struct LevelCase {
  const char* what;
  std::function<float(float, float)> f;  // in float, as a design's area is summed
  float level;
  std::size_t lines;
};

// Every point of the line lies on an edge of the grid, where the value is
// linear along it for an area (linear in each width, in the height), so it
// is on the level; the line is one piece.
TEST(LevelLine, ThroughThePointsOfTheSameValue) {
  const std::vector<float> xs = steps(0.2f, 0.05f, 37), ys = steps(0, 0.05f, 31);
  const LevelCase cases[] = {
      {"B1 + B3 = 1.25, float sums that differ in the last bit",
       [](float b1, float b3) { return 3 * (b1 / 2 + 0.6f + b3 / 2); }, 3.675f, 1},
      {"H x (B1 + B3), a hyperbola", [](float h, float b) { return h * (b + 0.1f); }, 0.6f, 1},
      {"B1 alone: the line straight up", [](float b1, float) { return b1 * 2; }, 1.5f, 1},
      {"beyond the grid: none", [](float b1, float b3) { return b1 + b3; }, 9.0f, 0},
  };
  for (const LevelCase& c : cases) {
    std::vector<float> values;
    for (float x : xs)
      for (float y : ys) values.push_back(c.f(x, y));
    const auto lines = levelLines(xs, ys, values, c.level, kSameObjective);
    ASSERT_EQ(c.lines, lines.size()) << c.what;
    for (const auto& line : lines) {
      EXPECT_GE(line.size(), 2u) << c.what;
      for (const LevelPoint& p : line)
        EXPECT_NEAR(c.level, c.f(static_cast<float>(p.x), static_cast<float>(p.y)), 2e-6 * c.level)
            << c.what << " at (" << p.x << ", " << p.y << ")";
    }
  }
}

}  // namespace
}  // namespace gw
