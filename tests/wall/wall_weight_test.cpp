/*
 * Checks the areas, weights, lever arms and moments computeWallWeight finds for the three pieces
 * of a wall, their totals and the centroid, and then the bytes printWallWeight sends to either
 * channel. workedWall supplies the example for both the value test and the two rendering tests, so
 * a change to its numbers must be carried into the expected rows and text. The remaining tests
 * take walls at the edge of the formulas: empty pieces, no weight, a negative width and weights
 * that strain float precision.
 */
#include "wall/wall_weight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "support/report_text.h"
#include "textio/cp932.h"

namespace gw {
namespace {

using gw::testing::lines;

// H = 2, B1 = 1.5, B2 = 0.5, B3 = 0.75 and gamma_c = 24.
DesignConditions workedWall() {
  DesignConditions dc;
  dc.gamma_c = 24;
  dc.H = 2;
  dc.B1 = 1.5f;
  dc.B2 = 0.5f;
  dc.B3 = 0.75f;
  // B is the sum 1.5 + 0.5 + 0.75, entered by hand; a change to B1, B2 or B3 has to be repeated
  // here.
  dc.B = 2.75f;
  return dc;
}

std::string printed(ChannelKind kind, const WallWeight& ww, const DesignConditions& dc) {
  StringSink sink;
  ReportChannel ch(kind, sink);
  printWallWeight(ch, ww, dc);
  return sink.bytes();
}

constexpr auto kTitle = cp932("自重及び重心位置の計算");
constexpr auto kHead1 = cp932("           断面積     単位重量       重量        原点からの距離        回転モーメント");
constexpr auto kHead2 = cp932("            (m2)      (kN/m3)        (kN)             (m)                  (kN・m)");
constexpr auto kHead3 = cp932("  符号       A          γc        Wc=A*γ        X         Y          Wc*X        Wc*Y");
constexpr auto kPiece1 = cp932("①");
constexpr auto kPiece2 = cp932("②");
constexpr auto kPiece3 = cp932("③");
// The console label is padded to line up with the two moment labels below it; the report file uses
// the short form instead.
constexpr auto kTotalW = cp932("重量の合計                       (kN) = ");
constexpr auto kTotalWShort = cp932("重量の合計(kN)= ");
constexpr auto kTotalWcX = cp932("回転モーメント X の合計       (kN・m) = ");
constexpr auto kTotalWcY = cp932("回転モーメント Y の合計       (kN・m) = ");
constexpr auto kLx = cp932("原点から躯体重心までの水平距離 Lx (m) = ");
constexpr auto kLy = cp932("原点から躯体重心までの鉛直距離 Ly (m) = ");

// The worked wall's section; the renderings differ only in the title line
// and the label of the total weight.
std::string workedSection(std::string_view titleLine, std::string_view totalWLabel) {
  // Each inner list is one line given in parts, and an empty list is an empty line. The number
  // strings hold seven fields of 12 columns, in the order of the headings.
  return lines({
      {},
      {},
      {titleLine},
      {},
      {},
      {kHead1},
      {kHead2},
      {kHead3},
      {"   ", kPiece1, " ", "     1.50000    24.00000    36.00000     1.00000     0.66667    36.00000    24.00000"},
      {"   ", kPiece2, " ", "     1.00000    24.00000    24.00000     1.75000     1.00000    42.00000    24.00000"},
      {"   ", kPiece3, " ", "     0.75000    24.00000    18.00000     2.25000     0.66667    40.50000    12.00000"},
      {},
      {},
      {"     ", totalWLabel, "    78.00000"},
      {"     ", kTotalWcX, "   118.50000"},
      {"     ", kTotalWcY, "    60.00000"},
      {"     ", kLx, "     1.51923"},
      {"     ", kLy, "     0.76923"},
  });
}

TEST(WallWeight, WorkedExampleValues) {
  WallWeight ww = computeWallWeight(workedWall());
  struct Row {
    float A, Wc, X, Y, WcX, WcY;
  };
  // Pieces 1 and 3 are triangles and piece 2 a rectangle. Piece 1 has A = 1.5 x 2 / 2 = 1.5 and X
  // = 2/3 x 1.5 = 1; piece 2 has X = 1.5 + 0.5 / 2 = 1.75; piece 3 has X = 1.5 + 0.5 + 0.75 / 3 =
  // 2.25. Y is H / 3 for the triangles and H / 2 for the rectangle.
  const Row want[] = {
      {1.5f, 36, 1, 2.0f / 3, 36, 24},
      {1, 24, 1.75f, 1, 42, 24},
      {0.75f, 18, 2.25f, 2.0f / 3, 40.5f, 12},
  };
  for (int i = 0; i < 3; ++i) {
    const WallPiece& p = ww.pieces[i];
    SCOPED_TRACE("piece " + std::to_string(i + 1));
    // These are exact comparisons, so even a difference in the last bit fails.
    EXPECT_EQ(want[i].A, p.A);
    EXPECT_EQ(want[i].Wc, p.Wc);
    EXPECT_EQ(want[i].X, p.X);
    EXPECT_EQ(want[i].Y, p.Y);
    EXPECT_EQ(want[i].WcX, p.WcX);
    EXPECT_EQ(want[i].WcY, p.WcY);
  }
  // 36 + 24 + 18 = 78; the moments add up to 36 + 42 + 40.5 = 118.5 and 24 + 24 + 12 = 60.
  EXPECT_EQ(78, ww.W);
  EXPECT_EQ(118.5f, ww.sum_WcX);
  EXPECT_EQ(60, ww.sum_WcY);
  EXPECT_EQ(1.51923072f, ww.Lx);   // 118.5 / 78 rounded once
  EXPECT_EQ(0.769230783f, ww.Ly);  // 60 / 78
}

TEST(WallWeight, ConsoleRendering) {
  DesignConditions dc = workedWall();
  // Only the console puts a blank before the title.
  std::string want = workedSection(std::string(" ") + std::string(kTitle.view()), kTotalW);
  EXPECT_EQ(want, printed(ChannelKind::Console, computeWallWeight(dc), dc));
}

TEST(WallWeight, FileRenderingHasPlainTitleAndShortTotalLabel) {
  DesignConditions dc = workedWall();
  std::string want = workedSection(kTitle, kTotalWShort);
  EXPECT_EQ(want, printed(ChannelKind::ReportFile, computeWallWeight(dc), dc));
}

TEST(WallWeight, RectangularWallHasItsCentroidInTheMiddle) {
  DesignConditions dc;
  dc.gamma_c = 23;
  dc.H = 3;
  dc.B2 = 1;
  WallWeight ww = computeWallWeight(dc);
  // The two triangles have no width here and so no area or weight, but still get a position: Y = 3
  // / 3 = 1. Piece 2 carries the whole 23 x 3 x 1 = 69.
  for (int i : {0, 2}) {
    const WallPiece& p = ww.pieces[i];
    SCOPED_TRACE("piece " + std::to_string(i + 1));
    EXPECT_EQ(0, p.A);
    EXPECT_EQ(0, p.Wc);
    EXPECT_EQ(0, p.WcX);
    EXPECT_EQ(0, p.WcY);
    EXPECT_EQ(1, p.Y);
  }
  EXPECT_EQ(0, ww.pieces[0].X);
  EXPECT_EQ(1, ww.pieces[2].X);
  EXPECT_EQ(69, ww.W);
  EXPECT_EQ(0.5f, ww.Lx);
  EXPECT_EQ(1.5f, ww.Ly);
}

// With no weight the moments are zero too, and the centroid 0 / 0 is NaN. It is tested with isnan
// because NaN compares unequal to itself, and it prints right-aligned in its 12 columns like a
// number.
TEST(WallWeight, WeightlessWallHasNoCentroid) {
  struct Case {
    const char* name;
    float gamma_c, H;
  };
  const Case cases[] = {{"gamma_c = 0", 0, 2}, {"H = 0", 24, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignConditions dc = workedWall();
    dc.gamma_c = c.gamma_c;
    dc.H = c.H;
    WallWeight ww = computeWallWeight(dc);
    EXPECT_EQ(0, ww.W);
    EXPECT_TRUE(std::isnan(ww.Lx));
    EXPECT_TRUE(std::isnan(ww.Ly));

    std::string tail = lines({{"     ", kLx, "         NaN"}, {"     ", kLy, "         NaN"}});
    std::string all = printed(ChannelKind::Console, ww, dc);
    // Without this check a shorter output would wrap the unsigned subtraction below, and substr
    // would throw.
    ASSERT_GE(all.size(), tail.size());
    EXPECT_EQ(tail, all.substr(all.size() - tail.size()));
  }
}

TEST(WallWeight, NegativeToeEntersTheTotalsWithItsSign) {
  DesignConditions dc;
  dc.gamma_c = 10;
  dc.H = 2;
  dc.B1 = -1;
  dc.B2 = 1;
  WallWeight ww = computeWallWeight(dc);
  EXPECT_EQ(-1, ww.pieces[0].A);
  EXPECT_EQ(-10, ww.pieces[0].Wc);
  EXPECT_EQ(-2.0f / 3, ww.pieces[0].X);
  // The rectangle starts where the toe ends, at -1, so its middle is at -1 + 0.5.
  EXPECT_EQ(-0.5f, ww.pieces[1].X);
  EXPECT_EQ(6.66666698f, ww.pieces[0].WcX);  // -10 × -2/3
  EXPECT_EQ(10, ww.W);                       // -10 + 20 + 0
  // Allows a few units in the last place, unlike the exact checks above.
  EXPECT_FLOAT_EQ(-1.0f / 3, ww.Lx);         // (6.67 - 10) / 10
}

// The three weights are summed in extended precision and rounded once:
// 16777216 + 1 + 1 is 16777218, where adding in single precision step by
// step would lose both ones.
TEST(WallWeight, TotalsRoundOnce) {
  DesignConditions dc;
  dc.gamma_c = 1;
  dc.H = 2;
  // With H = 2 and gamma_c = 1 a triangle weighs as much as its width, and the rectangle twice its
  // width: 16777216, 2 x 0.5 = 1 and 1.
  dc.B1 = 16777216;
  dc.B2 = 0.5f;
  dc.B3 = 1;
  WallWeight ww = computeWallWeight(dc);
  EXPECT_EQ(16777216, ww.pieces[0].Wc);
  EXPECT_EQ(1, ww.pieces[1].Wc);
  EXPECT_EQ(1, ww.pieces[2].Wc);
  EXPECT_EQ(16777218, ww.W);
}

}  // namespace
}  // namespace gw
