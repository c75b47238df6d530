#include "checks/ground_reaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/float_values.h"

namespace gw {
namespace {

using gw::testing::kNaN;

// Within the middle third the reaction is the trapezoid; beyond, the
// triangle that carries the same load with its centroid under the
// resultant; at |e| = B/6 the two meet at 2V/B.
TEST(NoTensionReaction, TrapezoidThenTriangle) {
  const float B = 3, V = 300;
  for (float e : {0.0f, 0.25f, -0.25f, 0.5f, 0.75f, -1.2f, 1.45f}) {
    const NoTensionReaction r = noTensionReaction(V, B, e);
    ASSERT_TRUE(r.exists) << e;
    const double a = std::fabs(e);
    EXPECT_EQ(a > B / 6, r.triangle) << e;
    if (!r.triangle) {
      EXPECT_FLOAT_EQ(V / B * (1 + 6 * a / B), r.qmax) << e;
      EXPECT_EQ(B, r.width) << e;
    } else {
      EXPECT_NEAR(V, r.qmax * r.width / 2, 1e-3) << "the triangle carries the load, e = " << e;
      EXPECT_NEAR(B / 2 - a, r.width / 3, 1e-5) << "its centroid under the resultant, e = " << e;
    }
  }
  EXPECT_FLOAT_EQ(2 * V / B, noTensionReaction(V, B, 0.5f).qmax) << "|e| = B/6";
  EXPECT_FLOAT_EQ(2 * V / B, noTensionReaction(V, B, std::nextafter(0.5f, 1.0f)).qmax);
}

// No part of the base in compression: no reaction at all.
TEST(NoTensionReaction, NoneWithoutABaseInCompression) {
  struct Case {
    float V, B, e;
  } cases[] = {{300, 3, 1.5f}, {300, 3, -2}, {0, 3, 0}, {-10, 3, 0}, {300, 0, 0}, {300, 3, kNaN}, {kNaN, 3, 0}};
  for (const Case& c : cases) EXPECT_FALSE(noTensionReaction(c.V, c.B, c.e).exists) << c.V << " " << c.B << " " << c.e;
}

}  // namespace
}  // namespace gw
