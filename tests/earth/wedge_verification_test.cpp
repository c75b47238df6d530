// The trial wedge search checked against the classical earth pressure
// theory: Coulomb's active thrust in the normal condition and the
// Mononobe-Okabe thrust in the seismic condition, for a level backfill; and
// two properties of the thrust under an embankment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "earth/wedge_verification.h"

namespace gw::verification {
namespace {

std::string describe(const LevelCase& c, StabilityCase sc) {
  std::ostringstream s;
  s << caseName(sc) << " phi=" << c.phi << " H=" << c.H << " B3=" << c.B3 << " q=" << c.q << " KH=" << c.KH;
  return s.str();
}

TEST(WedgeVerification, WorkedExampleAgainstTheClosedForms) {
  const DesignConditions dc = levelConditions(kLevelCases[0]);
  const Verification normal = verify(dc, StabilityCase::Normal);
  const Verification seismic = verify(dc, StabilityCase::Seismic);
  EXPECT_EQ(60, normal.program.omega);
  EXPECT_NEAR(106.914L, normal.closed, 5e-4L);
  EXPECT_NEAR(106.91f, normal.program.Pa, 5e-3f);
  EXPECT_EQ(52, seismic.program.omega);
  EXPECT_NEAR(113.746L, seismic.closed, 5e-4L);
  EXPECT_NEAR(113.74f, seismic.program.Pa, 5e-3f);
}

TEST(WedgeVerification, SearchAngleBracketsTheCriticalPlane) {
  for (const auto& c : kLevelCases) {
    for (StabilityCase sc : kCases) {
      const Verification v = verify(levelConditions(c), sc);
      // The search range must hold the peak with half a degree to spare.
      ASSERT_GT(v.omegaStar, 10.5L) << describe(c, sc);
      ASSERT_LT(v.omegaStar, 79.5L) << describe(c, sc);
      const int below = static_cast<int>(std::floor(v.omegaStar));
      EXPECT_TRUE(v.program.omega == below || v.program.omega == below + 1)
          << describe(c, sc) << ": omega " << v.program.omega << ", critical plane at "
          << static_cast<double>(v.omegaStar);
    }
  }
}

TEST(WedgeVerification, ThrustIsTheWedgeFunctionAtItsAngle) {
  for (const auto& c : kLevelCases) {
    for (StabilityCase sc : kCases) {
      const Verification v = verify(levelConditions(c), sc);
      EXPECT_LE(std::fabs(v.program.Pa - v.atSample), v.sampleError)
          << describe(c, sc) << ": Pa " << v.program.Pa << " at omega " << v.program.omega << ", wedge function "
          << static_cast<double>(v.atSample);
    }
  }
}

TEST(WedgeVerification, ThrustWithinTheWholeDegreeBoundOfTheClosedForm) {
  for (const auto& c : kLevelCases) {
    for (StabilityCase sc : kCases) {
      const Verification v = verify(levelConditions(c), sc);
      const Real below = v.closed - v.program.Pa;
      EXPECT_LE(below, v.shortfall) << describe(c, sc) << ": Pa " << v.program.Pa << ", closed form "
                                    << static_cast<double>(v.closed);
      EXPECT_LE(-below, v.excess) << describe(c, sc) << ": Pa " << v.program.Pa << ", closed form "
                                  << static_cast<double>(v.closed);
    }
  }
}

// A high wall with a long heel and a steep friction angle makes the flattest
// plane, at 10 degrees, pull the wall back hard: its thrust lies far below
// zero (below -10000 kN/m in two of the cases). The search still climbs from
// it to the peak.
TEST(WedgeVerification, FirstWedgeFarBelowZeroStillLeadsToThePeak) {
  int farBelow = 0;
  for (const auto& c : kLevelCases) {
    for (StabilityCase sc : kCases) {
      const Verification v = verify(levelConditions(c), sc);
      if (v.firstWedge > -10000) continue;
      ++farBelow;
      EXPECT_LE(v.closed - v.program.Pa, v.shortfall) << describe(c, sc);
      EXPECT_LE(v.program.Pa - v.closed, v.excess) << describe(c, sc);
    }
  }
  EXPECT_GT(farBelow, 0) << "the table of cases no longer holds a first wedge below -10000 kN/m";
}

// A 7.47 m wall with phi = 44 degrees and a 2.5 m heel behind a level
// backfill: its first wedge lies below -10000 kN/m in the normal condition.
TEST(WedgeVerification, SteepFrictionWallFindsTheCoulombThrust) {
  DesignConditions dc;
  dc.gamma_d = 20;
  dc.phi = 44;
  dc.q = 10;
  dc.KH = 0.2f;
  dc.H = 7.47f;
  dc.B1 = 1;
  dc.B2 = 0.5f;
  dc.B3 = 2.5f;
  dc.B = store(ext(dc.B1) + ext(dc.B2) + ext(dc.B3));
  for (StabilityCase sc : kCases) {
    const Verification v = verify(dc, sc);
    if (sc == StabilityCase::Normal) { EXPECT_LT(v.firstWedge, -10000); }
    EXPECT_TRUE(std::isfinite(v.program.Pa)) << caseName(sc);
    const int below = static_cast<int>(std::floor(v.omegaStar));
    EXPECT_TRUE(v.program.omega == below || v.program.omega == below + 1) << caseName(sc);
    EXPECT_LE(v.closed - v.program.Pa, v.shortfall) << caseName(sc);
    EXPECT_LE(v.program.Pa - v.closed, v.excess) << caseName(sc);
  }
}

// Pah = Pa cos(delta + alpha) and Pav = Pa sin(delta + alpha), delta + alpha
// stored to float before the call (|s tan s| and |s cot s| kUnit) and the
// product stored (1 kUnit).
TEST(WedgeVerification, ComponentsSplitTheThrustAtDeltaPlusAlpha) {
  for (const auto& c : kLevelCases) {
    for (StabilityCase sc : kCases) {
      const Verification v = verify(levelConditions(c), sc);
      const Real s = v.angles.delta + v.angles.alpha;
      const Real Pa = v.program.Pa;
      EXPECT_LE(std::fabs(v.program.Pah - Pa * std::cos(s)), (1 + std::fabs(s * std::tan(s))) * kUnit * std::fabs(Pa))
          << describe(c, sc);
      EXPECT_LE(std::fabs(v.program.Pav - Pa * std::sin(s)), (1 + std::fabs(s / std::tan(s))) * kUnit * std::fabs(Pa))
          << describe(c, sc);
    }
  }
}

// --- Backfill with an embankment ---

// Nine tenths of the longest level part, H tan 10 + B3, for which every
// trial plane up to 80 degrees still reaches the wall-top level beyond the
// toe of the embankment.
float clearLength(float H, float B3) { return 0.9f * (H * std::tan(10 * std::numbers::pi_v<float> / 180) + B3); }

struct SlopeCase {
  float phi, B3, N;
};
constexpr SlopeCase kSlopeCases[] = {
    {25, 0, 1}, {25, 1, 1.5f}, {25, 1, 3}, {35, 0, 1.5f}, {35, 1, 3}, {35, 1, 1}, {45, 0, 3}, {45, 1, 1}, {45, 1, 1.5f},
};

// A bound on the relative rounding error of a row under an embankment: that
// of a level row, its share from l1 weighed by l1 / l2 where l2 = l1 - L
// cancels, plus the upper part's own. The trapezoid stores l2 - Ho N, l3 (a
// cancelling sum of terms up to l2 + Ho N wide) and ta2; the triangle under
// the slope stores 1/N, beta, psi, sin beta l2, s, lh and ta2, the errors of
// beta and psi weighed by the cotangents of beta and psi.
Real embankmentRounding(const DesignConditions& dc, StabilityCase sc, int omega) {
  const Real wr = store(omega * ext(kDegToRad));
  const Real l1 = dc.H / std::tan(wr) + dc.B3;
  const Real l2 = l1 - dc.L;
  // A plane that reaches the wall-top level in front of the embankment
  // carries the lower triangle alone: a level row.
  if (!(l2 > 0)) return rowRounding(omega, storedAngles(dc, sc));
  const Real v = 1 / Real{dc.N};
  const Real beta = std::atan(v);
  const Real psi = wr - beta;
  const Real betaError = (v / (1 + v * v) + beta) * kUnit;
  const Real triangle = (1 / std::fabs(std::tan(beta)) + 1 / std::fabs(std::tan(psi))) * betaError +
                        (std::fabs(psi / std::tan(psi)) + 4) * kUnit;
  const Real trapezoid = (3 + dc.Ho * dc.N / l2) * kUnit;
  return rowRounding(omega, storedAngles(dc, sc)) * (l1 / l2) + std::max(triangle, trapezoid);
}

struct Search {
  float Pa;
  Real error;  // what rounding may have moved Pa by (kN/m)
};

Search searchWithError(const DesignConditions& dc, StabilityCase sc) {
  const WedgeResult r = searchWedge(dc, sc).result;
  return {r.Pa, embankmentRounding(dc, sc, r.omega) * std::fabs(r.Pa)};
}

// Without a surcharge a higher embankment only adds soil to every wedge, so
// no wedge thrust and no maximum can fall, beyond what rounding moves two
// maxima by. (With a surcharge on the embankment top they may: the load
// moves back as the embankment rises.)
TEST(SlopedBackfill, ThrustNeverFallsAsTheEmbankmentRises) {
  constexpr float H = 5;
  for (const auto& c : kSlopeCases) {
    for (float L : {0.0f, clearLength(H, c.B3)}) {
      for (StabilityCase sc : kCases) {
        Search before{-1e30f, 0};
        for (int step = 0; step <= 16; ++step) {
          const float Ho = 0.25f * step;
          const Search now = searchWithError(conditions(c.phi, H, c.B3, 0, 0.15f, L, c.N, Ho), sc);
          EXPECT_GE(now.Pa, before.Pa - before.error - now.error)
              << caseName(sc) << " phi=" << c.phi << " B3=" << c.B3 << " N=" << c.N << " L=" << L << " Ho=" << Ho;
          before = now;
        }
      }
    }
  }
}

// The largest thrust of the rows, and what rounding may have moved it by.
Search largestRow(const DesignConditions& dc, StabilityCase sc) {
  const WedgeSearch s = searchWedge(dc, sc);
  const WedgeRow* top = &s.rows.front();
  for (const WedgeRow& r : s.rows)
    if (r.pa > top->pa) top = &r;
  return {top->pa, embankmentRounding(dc, sc, top->omega) * std::fabs(top->pa)};
}

// Moving the embankment back takes soil, and the surcharge on its top, out
// of every wedge, so the largest wedge thrust never rises; once the
// embankment lies beyond the widest wedge (H cot 10 + B3) the result is, bit
// for bit, that of a level backfill without surcharge.
//
// The first fall itself need not fall with it: where the planes start to
// reach the wall-top level in front of the embankment, a plane just flatter
// than that carries the embankment soil and the next one does not, so the
// thrust drops there and the first fall can stop below the largest thrust.
TEST(SlopedBackfill, LargestThrustFallsToTheLevelCaseAsTheEmbankmentMovesBack) {
  constexpr float H = 5;
  for (const auto& c : kSlopeCases) {
    const float beyondEveryPlane = 1.01f * (H / std::tan(10 * std::numbers::pi_v<float> / 180) + c.B3);
    for (float Ho : {1.0f, 3.0f}) {
      for (StabilityCase sc : kCases) {
        Search before{1e30f, 0};
        float lastPa = 0;
        for (int step = 0; step <= 40; ++step) {
          const float L = beyondEveryPlane * step / 40;
          const DesignConditions dc = conditions(c.phi, H, c.B3, 10, 0.15f, L, c.N, Ho);
          const Search now = largestRow(dc, sc);
          EXPECT_LE(now.Pa, before.Pa + before.error + now.error)
              << caseName(sc) << " phi=" << c.phi << " B3=" << c.B3 << " N=" << c.N << " Ho=" << Ho << " L=" << L;
          before = now;
          lastPa = searchWedge(dc, sc).result.Pa;
        }
        const float level = searchWedge(conditions(c.phi, H, c.B3, 0, 0.15f, 0, c.N, 0), sc).result.Pa;
        EXPECT_EQ(level, lastPa) << caseName(sc) << " phi=" << c.phi << " B3=" << c.B3 << " N=" << c.N;
      }
    }
  }
}

// A level part longer than the widest trial wedge (H cot 10 + B3) keeps every
// wedge off the embankment: in theory the thrust is then the level one
// without surcharge, the surcharge lying beyond the embankment top.
TEST(SlopedBackfill, TheoryBeyondTheWidestWedgeIsTheLevelCase) {
  for (float L : {30.0f, 60.0f}) {
    for (StabilityCase sc : kCases) {
      const DesignConditions dc = conditions(30, 5, 1, 10, 0.15f, L, 1.5f, 2);
      const theory::WedgeAngles a = storedAngles(dc, sc);
      const theory::Backfill b = backfill(dc, sc);
      const theory::Peak peak = rangeMaximum([&](Real omega) { return theory::wedgeThrust(a, b, omega); });
      const Real level = theory::levelThrust(a, b.gamma, b.H, 0);
      EXPECT_NEAR(level, peak.P, 1e-15L * level) << "L=" << L;
    }
  }
}

}  // namespace
}  // namespace gw::verification
