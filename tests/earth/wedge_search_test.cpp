#include "earth/wedge_search.h"
#include "model/numeric_model.h"
#include "support/report_text.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "support/float_values.h"

namespace gw {
namespace {

using gw::testing::kInf;
using gw::testing::kNaN;

// The first thrusts as given, the rest rising from 1000 by one per row, so
// that the later rows never fall by themselves.
std::array<float, kWedgeRowCount> thrusts(std::initializer_list<float> first) {
  std::array<float, kWedgeRowCount> out{};
  std::size_t i = 0;
  for (float p : first) out[i++] = p;
  for (; i < out.size(); ++i) out[i] = 1000.0f + static_cast<float>(i);
  return out;
}

struct MaximumCase {
  std::string_view name;
  std::initializer_list<float> first;
  std::int32_t omega;
  float Pa;
};

const MaximumCase kMaximumCases[] = {
    {"first local maximum", {1, 3, 2}, 11, 3},
    {"a larger thrust after the first fall changes nothing", {1, 2, 1, 5, 0.5f}, 11, 2},
    {"equal thrusts are no fall, the later row is recorded", {1, 2, 2, 1}, 12, 2},
    // However far below zero the first thrust lies, it is the first running
    // maximum: the rows climb from it and the first fall is found as usual.
    {"first thrust just below -10000", {-10000.001f, -10000.002f}, 10, -10000.001f},
    {"first thrust at -10000", {-10000, -20000}, 10, -10000},
    {"first thrust just above -10000", {-9999.999f, -10000}, 10, -9999.999f},
    {"first thrusts far below -10000 rising to a peak", {-75709, -30000, -5, -6}, 12, -5},
    {"a first thrust of -infinity is no fall", {-kInf, -kInf, 4, 3}, 12, 4},
    {"a NaN is no fall and is replaced by the next row", {1, 5, kNaN, 3, 2}, 13, 3},
    {"a NaN as the first row", {kNaN, 4, 3}, 11, 4},
    {"no fall: the last row with its thrust", {}, 80, 1070},
    {"no fall after a run of equal thrusts", {7, 7, 7}, 80, 1070},
};

TEST(PickMaximum, Table) {
  for (const MaximumCase& c : kMaximumCases) {
    const WedgeMaximum m = pickMaximum(thrusts(c.first));
    EXPECT_EQ(c.omega, m.omega) << c.name;
    EXPECT_EQ(c.Pa, m.Pa) << c.name;
  }
}

TEST(PickMaximum, NaNInTheLastRowWithoutAFall) {
  auto p = thrusts({});
  p.back() = kNaN;
  const WedgeMaximum m = pickMaximum(p);
  EXPECT_EQ(80, m.omega);
  EXPECT_TRUE(std::isnan(m.Pa));
}

using gw::testing::flatBackfill;

TEST(SearchWedge, EveryAngleFrom10To80WhateverTheInputs) {
  DesignConditions degenerate;  // all zero: H = 0 gives NaN angles and widths
  degenerate.q = 10;
  for (const DesignConditions& dc : {flatBackfill(), degenerate}) {
    for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
      const WedgeSearch s = searchWedge(dc, sc);
      ASSERT_EQ(71u, s.rows.size());
      for (std::size_t i = 0; i < s.rows.size(); ++i) EXPECT_EQ(static_cast<int>(10 + i), s.rows[i].omega);
    }
  }
}

TEST(SearchWedge, SeismicWedgeCarriesNoSurcharge) {
  const WedgeSearch normal = searchWedge(flatBackfill(), StabilityCase::Normal);
  const WedgeSearch seismic = searchWedge(flatBackfill(), StabilityCase::Seismic);
  for (std::size_t i = 0; i < seismic.rows.size(); ++i) {
    EXPECT_GT(normal.rows[i].wq, 0.0f) << "omega " << normal.rows[i].omega;
    EXPECT_EQ(0.0f, seismic.rows[i].wq) << "omega " << seismic.rows[i].omega;
    EXPECT_EQ(seismic.rows[i].wd, seismic.rows[i].w) << "omega " << seismic.rows[i].omega;
  }
}

// H = 0, B3 = 0 and L = -Ho make l2 = Ho and l2 - Ho * N = 0 with N = 1; for
// Ho the smallest subnormal the tangent term tan(a) * Ho rounds to 0 once
// tan(a) < 1/2, so from omega = 64 on l3 is exactly 0. That is no slope
// case: lh stays Ho (the slope case would give about three times Ho).
TEST(SearchWedge, L3ExactlyZeroIsNotTheSlopeCase) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  DesignConditions dc;
  dc.gamma_d = 18;
  dc.phi = 30;
  dc.N = 1;
  dc.Ho = tiny;
  dc.L = -tiny;
  const WedgeSearch s = searchWedge(dc, StabilityCase::Normal);
  for (const WedgeRow& r : s.rows) {
    if (r.omega >= 64) { EXPECT_EQ(0.0f, r.l3) << "omega " << r.omega; }
    EXPECT_EQ(tiny, r.lh) << "omega " << r.omega;
  }
}

TEST(SearchWedge, SlopeCaseWhenTheFailurePlaneMeetsTheSlope) {
  DesignConditions dc = flatBackfill();
  dc.L = 1;
  dc.Ho = 2;
  const WedgeSearch s = searchWedge(dc, StabilityCase::Normal);
  for (const WedgeRow& r : s.rows) {
    if (r.omega < 67) {
      EXPECT_GT(r.l3, 0.0f) << "omega " << r.omega;
      EXPECT_EQ(2.0f, r.lh) << "omega " << r.omega;
    } else {
      EXPECT_EQ(0.0f, r.l3) << "omega " << r.omega;
      EXPECT_EQ(0.0f, r.wq) << "omega " << r.omega;
      EXPECT_LT(r.lh, 2.0f) << "omega " << r.omega;
    }
  }
}

// l2 - Ho * N is rounded before the tangent term is added. With H = 0,
// B3 = 2^24, Ho = 1 and N = 1.5 it is 16777214.5, stored as 16777214 (tie
// to even); adding tan(45 degrees), a little above 1, gives 16777215. Kept
// unrounded, 16777215.5... would round to 16777216.
TEST(SearchWedge, PartialResultHeldAcrossTheTangent) {
  DesignConditions dc;
  dc.B3 = 16777216;
  dc.Ho = 1;
  dc.N = 1.5f;
  const WedgeSearch s = searchWedge(dc, StabilityCase::Normal);
  const WedgeRow& r = s.rows[45 - 10];
  ASSERT_EQ(45, r.omega);
  EXPECT_EQ(16777216.0f, r.l2);
  EXPECT_EQ(16777215.0f, r.l3);
}

// Where a plane reaches the wall-top level on the level stretch (l2 < 0)
// the wedge has no upper part: l3 = lh = ta2 = +0 and no surcharge, while
// l1 and the negative l2 print as computed. l2 = 0 and a NaN take the
// ordinary path. The embankment toe is placed one float either side of the
// plane of omega = 45, and on it.
TEST(SearchWedge, PlaneReachingTheLevelStretchCarriesNoUpperPart) {
  const float l1 = searchWedge(flatBackfill(), StabilityCase::Normal).rows[45 - 10].l1;
  constexpr float kBelow = -std::numeric_limits<float>::infinity(), kAbove = -kBelow;
  struct Case {
    std::string_view name;
    float L;
    bool noUpperPart;
  };
  const Case cases[] = {
      {"toe just beyond the plane: l2 one float below 0", std::nextafter(l1, kAbove), true},
      {"toe on the plane: l2 exactly 0", l1, false},
      {"toe just inside the plane: l2 one float above 0", std::nextafter(l1, kBelow), false},
      {"L a NaN: l2 a NaN", kNaN, false},
  };
  for (const Case& c : cases) {
    for (float Ho : {0.0f, 2.0f}) {
      DesignConditions dc = flatBackfill();
      dc.L = c.L;
      dc.Ho = Ho;
      for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
        const WedgeRow r = searchWedge(dc, sc).rows[45 - 10];
        const std::string what = std::string(c.name) + (Ho > 0 ? ", Ho 2" : ", Ho 0") +
                                 (sc == StabilityCase::Normal ? ", normal" : ", seismic");
        EXPECT_EQ(l1, r.l1) << what;
        EXPECT_EQ(c.noUpperPart, r.l2 < 0.0f) << what;
        if (c.noUpperPart) {
          EXPECT_EQ(std::bit_cast<std::uint32_t>(0.0f), std::bit_cast<std::uint32_t>(r.l3)) << what;
          EXPECT_EQ(std::bit_cast<std::uint32_t>(0.0f), std::bit_cast<std::uint32_t>(r.lh)) << what;
          EXPECT_EQ(std::bit_cast<std::uint32_t>(0.0f), std::bit_cast<std::uint32_t>(r.ta2)) << what;
          EXPECT_EQ(0.0f, r.wq) << what;
          EXPECT_EQ(store(ext(r.ta1) * ext(dc.gamma_d)), r.wd) << what;
        } else if (std::isnan(c.L)) {
          EXPECT_TRUE(std::isnan(r.l2) && std::isnan(r.l3) && std::isnan(r.ta2)) << what;
          EXPECT_EQ(Ho, r.lh) << what;
        } else if (Ho == 0) {
          EXPECT_EQ(r.l2, r.l3) << what;  // level backfill: the surcharge starts at the plane
          EXPECT_EQ(0.0f, r.lh) << what;
        }
      }
    }
  }
}

// The 5 m wall of the worked example with an embankment 1 : 1.5, 2 m high,
// 10 m behind it: the planes near the maximum reach the wall-top level in
// front of the embankment, so the thrusts are those of the same wall behind
// a level backfill without surcharge.
TEST(SearchWedge, DistantEmbankmentGivesTheLevelThrustWithoutSurcharge) {
  DesignConditions dc = flatBackfill();
  dc.gamma_d = 18;
  dc.B1 = 1;
  dc.B2 = 0.5f;
  dc.B = 2.5f;
  dc.L = 10;
  dc.N = 1.5f;
  dc.Ho = 2;
  const WedgeSearch normal = searchWedge(dc, StabilityCase::Normal);
  const WedgeSearch seismic = searchWedge(dc, StabilityCase::Seismic);
  EXPECT_EQ(60, normal.result.omega);
  EXPECT_EQ(52, seismic.result.omega);
  EXPECT_NEAR(87.4748f, normal.result.Pa, 5e-5f);
  EXPECT_NEAR(113.7376f, seismic.result.Pa, 5e-5f);

  DesignConditions level = dc;
  level.q = 0;
  level.L = 0;
  level.Ho = 0;
  EXPECT_EQ(searchWedge(level, StabilityCase::Normal).result.Pa, normal.result.Pa);
  EXPECT_EQ(searchWedge(level, StabilityCase::Seismic).result.Pa, seismic.result.Pa);
}

// An embankment beyond the reach of every trial plane leaves every row, and
// so the result, bit for bit that of a level backfill without surcharge;
// without an embankment and without surcharge L changes nothing at all.
TEST(SearchWedge, BackfillBeyondEveryPlaneIsTheLevelCaseBitForBit) {
  DesignConditions level = flatBackfill();
  level.q = 0;
  struct Backfill {
    float L, N, Ho, q;
  };
  for (const Backfill& b :
       {Backfill{60, 1.5f, 2, 10}, Backfill{30, 3, 5, 20}, Backfill{3, 1.5f, 0, 0}, Backfill{100, 0, 0, 0}}) {
    DesignConditions dc = flatBackfill();
    dc.L = b.L;
    dc.N = b.N;
    dc.Ho = b.Ho;
    dc.q = b.q;
    for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
      const WedgeSearch want = searchWedge(level, sc);
      const WedgeSearch got = searchWedge(dc, sc);
      for (std::size_t i = 0; i < got.rows.size(); ++i) {
        EXPECT_EQ(want.rows[i].w, got.rows[i].w) << "L " << b.L << " omega " << got.rows[i].omega;
        EXPECT_EQ(want.rows[i].pa, got.rows[i].pa) << "L " << b.L << " omega " << got.rows[i].omega;
      }
      EXPECT_EQ(want.result.omega, got.result.omega) << "L " << b.L;
      EXPECT_EQ(want.result.Pa, got.result.Pa) << "L " << b.L;
    }
  }
}

// H = 5, B3 = 1000, phi = -30: the thrust rises over all 71 rows. The result
// is row 80 with its own thrust, also right after a search that recorded
// another pair.
TEST(SearchWedge, WithoutAFallTheLastRowIsTheResult) {
  DesignConditions dc = flatBackfill();
  (void)searchWedge(dc, StabilityCase::Normal);  // records omega 60
  dc.B3 = 1000;
  dc.B = 1001;
  dc.phi = -30;
  const WedgeSearch s = searchWedge(dc, StabilityCase::Normal);
  EXPECT_EQ(80, s.result.omega);
  EXPECT_EQ(s.rows[70].pa, s.result.Pa);
}

}  // namespace
}  // namespace gw
