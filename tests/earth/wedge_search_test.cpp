#include "earth/wedge_search.h"
#include "support/report_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace gw {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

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
    {"first row below -10000 falls at once", {-20000}, 9, -10000},
    {"first row at -10000 is no fall", {-10000, -20000}, 10, -10000},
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
    if (r.omega >= 64) {
      EXPECT_EQ(0.0f, r.l3) << "omega " << r.omega;
    }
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

// L beyond l1 gives a negative l2, which is not clamped: the slope case
// measures a negative height from it.
TEST(SearchWedge, NegativeL2EntersTheWedge) {
  DesignConditions dc = flatBackfill();
  dc.L = 10;
  dc.Ho = 2;
  const WedgeSearch s = searchWedge(dc, StabilityCase::Normal);
  const WedgeRow& r = s.rows[70];  // omega 80: l1 = 1.88
  EXPECT_LT(r.l2, 0.0f);
  EXPECT_EQ(0.0f, r.l3);
  EXPECT_LT(r.lh, 0.0f);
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
