// The slip-circle search against theory and against a search of our own:
// a vertical cut in a purely cohesive soil at Taylor's critical height, a
// dry frictional slope under shallow circles against tan φ / tan β, the
// two methods for φ = 0, and the least circle of the clay example against a
// brute-force scan of a fine grid with many slices.
// docs/verification.md carries the tables; this test builds them afresh and
// checks that the document still shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "design_file/design_file.h"
#include "overall/circle_search.h"
#include "overall/ground_section.h"
#include "overall/slices.h"
#include "support/generated_doc.h"

namespace gw::overall {
namespace {

using test::formatted;

// Ground without a wall: level at 0 in front of x = 0, rising at the angle
// beta (90: a vertical cut) to the height H, level behind.
GroundSection slope(float H, float betaDegrees, const Soil& soil) {
  GroundSection s;
  const long double run = betaDegrees >= 90 ? 0 : H / std::tan(betaDegrees * 3.14159265358979323846L / 180);
  s.surface = {{-500, 0}, {0, 0}, {static_cast<float>(run), H}, {500, H}};
  s.front = s.back = s.layer1 = soil;
  s.H = H;
  return s;
}

// Taylor: the stability number of a vertical cut in clay (φ = 0) is 3.83,
// H_c = 3.83 c / γ.
constexpr float kTaylorC = 20.0f, kTaylorGamma = 18.0f;

struct TaylorRun {
  float Hc = 0;
  CircleSearch search;
};

TaylorRun taylorRun() {
  TaylorRun t;
  t.Hc = static_cast<float>(3.83L * kTaylorC / kTaylorGamma);
  t.search = searchCircles(slope(t.Hc, 90, {kTaylorGamma, kTaylorGamma, 0, kTaylorC}), 0.0f);
  return t;
}

TEST(OverallVerification, VerticalCutAtTaylorsCriticalHeight) {
  const TaylorRun t = taylorRun();
  ASSERT_TRUE(t.search.found);
  EXPECT_NEAR(t.search.Fs, 1.0f, 0.005f);
  EXPECT_FALSE(t.search.onEdge);
  EXPECT_LT(t.search.circle.x, 0.05f * t.Hc);  // the centre over the excavation or the face
  // The circle leaves at the toe corner.
  const SlicedCircle sc = sliceCircle(slope(t.Hc, 90, {kTaylorGamma, kTaylorGamma, 0, kTaylorC}), t.search.circle);
  EXPECT_NEAR(sc.xFront, 0.0f, 0.02f * t.Hc);
}

std::string taylorTable() {
  const TaylorRun t = taylorRun();
  const SlicedCircle sc = sliceCircle(slope(t.Hc, 90, {kTaylorGamma, kTaylorGamma, 0, kTaylorC}), t.search.circle);
  return "| c (kN/m²) | γ (kN/m³) | H_c = 3.83·c/γ (m) | Fs found | centre x, y (m) | radius (m) | exits x (m) |\n"
         "|---:|---:|---:|---:|---|---:|---|\n" +
         formatted("| %.0f | %.0f | %.3f | %.4f | %.3f, %.3f | %.3f | %.3f, %.3f |\n", kTaylorC, kTaylorGamma, t.Hc,
                   t.search.Fs, t.search.circle.x, t.search.circle.y, t.search.circle.radius, sc.xFront, sc.xBack);
}

// Shallow circles under a dry slope of 20° in sand of 30°: each circle's
// centre on the normal through the slope's middle at R, its arc t below the
// surface there, the chord kept about 10 m long.
constexpr float kSlopeH = 10.0f, kBeta = 20.0f, kPhi = 30.0f;
constexpr float kRadii[] = {10.0f, 50.0f, 250.0f};

float shallowFs(float R) {
  const long double beta = kBeta * 3.14159265358979323846L / 180;
  const long double t = 25.0L / (2 * R);
  const long double mx = kSlopeH / std::tan(beta) / 2, my = kSlopeH / 2.0L;
  const Circle c{static_cast<float>(mx - R * std::sin(beta)), static_cast<float>(my + R * std::cos(beta)),
                 static_cast<float>(R + t)};
  return circleFs(slope(kSlopeH, kBeta, {18, 18, kPhi, 0}), c, 0.0f);
}

float infiniteSlopeFs() {
  return static_cast<float>(std::tan(kPhi * 3.14159265358979323846L / 180) /
                            std::tan(kBeta * 3.14159265358979323846L / 180));
}

TEST(OverallVerification, ShallowCirclesApproachTheInfiniteSlope) {
  float previousGap = std::numeric_limits<float>::infinity();
  for (float R : kRadii) {
    const float gap = shallowFs(R) - infiniteSlopeFs();
    EXPECT_GE(gap, -1e-4f) << R;
    EXPECT_LT(gap, previousGap) << R;
    previousGap = gap;
  }
  EXPECT_LT(previousGap, 0.002f * infiniteSlopeFs());
}

std::string slopeTable() {
  std::string t = "| R (m) | Fs of the shallow circle | tan φ / tan β |\n|---:|---:|---:|\n";
  for (float R : kRadii) t += formatted("| %.0f | %.4f | %.4f |\n", R, shallowFs(R), infiniteSlopeFs());
  return t;
}

// The examples' sections in the normal condition, dry.
GroundSection exampleSection(const std::string& file) {
  const DesignInput in = readDesignFile(std::string(GW_SOURCE_DIR) + "/examples/" + file, {});
  EXPECT_TRUE(in.ok()) << in.error;
  return wallSection(in.conditions, in.practice, {std::nullopt, true});
}

// The clay example with its backfill a clay too (φ = 0, c = 15 kN/m²),
// with and without the water table 1 m above the base.
GroundSection allClay(bool water) {
  GroundSection s = exampleSection("clay_foundation.txt");
  s.back.phi = 0;
  s.back.c = 15;
  if (water) s.waterLevel = 1.0f;
  return s;
}

std::string methodsTable() {
  std::string t = "| section | kh | Fs, modified Fellenius | Fs, simplified Bishop |\n|---|---:|---:|---:|\n";
  for (const bool water : {false, true})
    for (const float kh : {0.0f, 0.15f}) {
      const CircleSearch found = searchCircles(allClay(water), kh);
      t += formatted("| clay_foundation.txt, backfill φ = 0%s | %.2f | %.4f | %.4f |\n", water ? ", water 1 m" : "", kh,
                     found.Fs, found.FsBishop);
    }
  return t;
}

TEST(OverallVerification, BothMethodsAgreeWithoutFriction) {
  for (const bool water : {false, true})
    for (const float kh : {0.0f, 0.15f}) {
      const CircleSearch found = searchCircles(allClay(water), kh);
      ASSERT_TRUE(found.found);
      EXPECT_NEAR(found.Fs, found.FsBishop, 1e-5f * found.Fs) << kh << " " << water;
    }
}

// The brute force: centres every 1/40 of the range, lowest points every
// 1/60 of its depth and the circle through the toe, 160 slices each.
struct Brute {
  float Fs = std::numeric_limits<float>::infinity();
  Circle circle;
};

Brute bruteForce(const GroundSection& s, float kh) {
  const SearchRange r = searchRange(s);
  Brute best;
  constexpr int kLines = 41, kDepths = 60;
  for (int j = 0; j < kLines; ++j)
    for (int i = 0; i < kLines; ++i) {
      const double x = r.xMin + (r.xMax - r.xMin) * i / (kLines - 1);
      const double y = r.yMin + (r.yMax - r.yMin) * j / (kLines - 1);
      auto consider = [&](double radius) {
        const Circle c{static_cast<float>(x), static_cast<float>(y), static_cast<float>(radius)};
        const float f = circleFs(s, c, kh, 160);
        if (f < best.Fs) best = {f, c};
      };
      consider(std::hypot(x, y));
      for (int k = 0; k <= kDepths; ++k) consider(y + r.depthMax * k / kDepths);
    }
  return best;
}

struct BruteCase {
  const char* file;
  float kh;
};
constexpr BruteCase kBruteCases[] = {{"clay_foundation.txt", 0.0f}, {"soft_clay_stiff_layer.txt", 0.0f}};

TEST(OverallVerification, SearchAgreesWithABruteForceScan) {
  for (const BruteCase& b : kBruteCases) {
    const GroundSection s = exampleSection(b.file);
    const CircleSearch found = searchCircles(s, b.kh);
    const Brute brute = bruteForce(s, b.kh);
    ASSERT_TRUE(found.found) << b.file;
    // The search may find a lower circle between the scan's lines, never a
    // clearly higher one.
    EXPECT_LT(found.Fs, brute.Fs * 1.005f) << b.file;
    EXPECT_GT(found.Fs, brute.Fs * 0.98f) << b.file;
    EXPECT_NEAR(found.circle.radius, brute.circle.radius, 0.15f * brute.circle.radius) << b.file;
  }
}

std::string bruteTable() {
  std::string t =
      "| section | search: Fs | centre x, y; radius (m) | brute force: Fs | centre x, y; radius (m) |\n"
      "|---|---:|---|---:|---|\n";
  for (const BruteCase& b : kBruteCases) {
    const GroundSection s = exampleSection(b.file);
    const CircleSearch found = searchCircles(s, b.kh);
    const Brute brute = bruteForce(s, b.kh);
    t += formatted("| %s | %.4f | %.3f, %.3f; %.3f | %.4f | %.3f, %.3f; %.3f |\n", b.file, found.Fs, found.circle.x,
                   found.circle.y, found.circle.radius, brute.Fs, brute.circle.x, brute.circle.y, brute.circle.radius);
  }
  return t;
}

TEST(OverallVerification, TablesMatchAFreshRun) {
  test::expectDocumentSections("verification.md",
                               {{"overall-taylor", taylorTable()},
                                {"overall-infinite-slope", slopeTable()},
                                {"overall-methods", methodsTable()},
                                {"overall-brute-force", bruteTable()}},
                               "OverallVerification.TablesMatchAFreshRun");
}

}  // namespace
}  // namespace gw::overall
