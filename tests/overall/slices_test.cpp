// Slicing a circle: the sliding mass's weight against the areas of a
// circular segment and of the wall, the body that no circle may cut, the
// width of the slices, and the two methods where they must agree.
#include <gtest/gtest.h>

#include <cmath>

#include "overall/circle_search.h"
#include "overall/slices.h"

namespace gw::overall {
namespace {

constexpr float kGamma = 18.0f;

// Level ground at y = 0 in one soil; a trapezoidal body on it where asked.
GroundSection levelGround(bool body) {
  GroundSection s;
  const Soil soil{kGamma, kGamma, 30.0f, 10.0f};
  s.front = s.back = s.layer1 = soil;
  s.H = 3;
  if (body) {
    s.surface = {{-200, 0}, {0, 0}, {0.5f, 3}, {1.5f, 3}, {2.5f, 0}, {200, 0}};
    s.bodyTop = {{0, 0}, {0.5f, 3}, {1.5f, 3}, {2.5f, 0}};
    s.gammaBody = 23;
    s.split = 1;
  } else {
    s.surface = {{-200, 0}, {200, 0}};
  }
  return s;
}

long double segmentArea(long double r, long double d) {
  return r * r * std::acos(d / r) - d * std::sqrt(r * r - d * d);
}

long double totalWeight(const SlicedCircle& sc) {
  long double w = 0;
  for (std::size_t i = 0; i < sc.count; ++i) w += sc.slices[i].Wi;
  return w;
}

TEST(OverallSlices, WeighTheSegmentAndTheBody) {
  const Circle c{1.25f, 2.0f, 5.0f};  // the segment below y = 0 is 3 m deep
  const long double segment = segmentArea(5, 2) * kGamma;
  const SlicedCircle bare = sliceCircle(levelGround(false), c);
  ASSERT_TRUE(bare.valid);
  EXPECT_NEAR(bare.xFront, 1.25 - std::sqrt(21.0), 1e-5);
  EXPECT_NEAR(bare.xBack, 1.25 + std::sqrt(21.0), 1e-5);
  EXPECT_NEAR(totalWeight(bare), segment, 2e-3 * segment);
  const SlicedCircle walled = sliceCircle(levelGround(true), c);
  ASSERT_TRUE(walled.valid);
  const long double wall = 23.0L * (2.5 + 1.0) / 2 * 3;
  EXPECT_NEAR(totalWeight(walled), segment + wall, 2e-3 * (segment + wall));
}

TEST(OverallSlices, NoCircleCutsTheBody) {
  const GroundSection s = levelGround(true);
  struct Case {
    Circle c;
    bool valid;
    const char* what;
  };
  const Case cases[] = {
      {{1.25f, 2.0f, 5.0f}, true, "below the base"},
      {{1.25f, 4.0f, 4.0f}, false, "tangent to the base's level, through the faces"},
      {{1.25f, 4.0f, 3.9f}, false, "through the base"},
      {{-2.0f, 4.0f, 4.4f}, false, "in front of the wall, rising through its heel"},
      {{6.0f, 4.0f, 5.0f}, false, "behind the wall, leaving the body outside"},
      {{1.25f, -1.0f, 3.0f}, false, "the centre below the ground"},
  };
  for (const Case& k : cases) EXPECT_EQ(k.valid, sliceCircle(s, k.c).valid) << k.what;
}

TEST(OverallSlices, HalvingTheSlicesMovesFsLessThanTheTolerance) {
  const GroundSection s = levelGround(true);
  for (const Circle c : {Circle{-0.5f, 3.5f, 6.5f}, Circle{0.5f, 5.0f, 7.5f}, Circle{-1.0f, 6.0f, 9.0f}}) {
    const float f = circleFs(s, c, 0.0f, kSliceCount);
    const float half = circleFs(s, c, 0.0f, 2 * kSliceCount);
    EXPECT_LT(std::fabs(f - half), 0.002f * half) << c.x << " " << c.y << " " << c.radius;
  }
}

TEST(OverallSlices, BishopEqualsFelleniusWithoutFriction) {
  GroundSection s = levelGround(true);
  s.layer1.phi = s.front.phi = s.back.phi = 0;
  s.waterLevel = 1.0f;
  const Circle c{-0.5f, 3.5f, 6.5f};
  const SlicedCircle sc = sliceCircle(s, c);
  for (const float kh : {0.0f, 0.2f}) {
    EXPECT_EQ(fellenius(sc, c, kh).driving, bishop(sc, c, kh).driving);
    EXPECT_NEAR(fellenius(sc, c, kh).Fs, bishop(sc, c, kh).Fs, 1e-6f * fellenius(sc, c, kh).Fs) << kh;
  }
}

TEST(OverallSlices, WaterAndInertiaActWhereTheyShould) {
  GroundSection s = levelGround(true);
  const Circle c{-0.5f, 3.5f, 6.5f};
  const float dry = circleFs(s, c, 0.0f);
  s.waterLevel = 0.0f;  // pore pressure below the base lowers the friction
  const float wet = circleFs(s, c, 0.0f);
  EXPECT_LT(wet, dry);
  s.waterLevel = std::nullopt;
  EXPECT_LT(circleFs(s, c, 0.2f), dry);  // the inertia drives
}

}  // namespace
}  // namespace gw::overall
