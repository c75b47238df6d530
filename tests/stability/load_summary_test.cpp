#include "stability/load_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/report_text.h"
#include "textio/cp932.h"

namespace gw {
namespace {

// A wall with round numbers, so that every printed value is exact:
// ΣV = (100 + 10) - 20, ΣH = 40 + 5, Mx = (150 + 25) - 30, My = 50 + 2.5.
struct Inputs {
  DesignConditions dc;
  WallWeight ww;
  WaterLoads wl;
  WedgeResult wr;

  Inputs() {
    dc.B = 3;
    dc.Hw = 1.5f;
    dc.mu = 0.6f;
    dc.C = 0;
    dc.Qa = 200;
    dc.Qae = 300;
    dc.KH = 0.2f;
    ww.W = 100;
    ww.Lx = 1.5f;
    ww.Ly = 2;
    wl.U = 20;
    wl.MU = 30;
    wl.Pw = 5;
    wl.Mw = 2.5f;
    wr.Pav = 10;
    wr.Pah = 40;
    wr.x = 2.5f;
    wr.y = 1.25f;
  }

  LoadSummary summary(StabilityCase sc) const { return summarizeLoads(sc, dc, ww, wl, wr); }
};

std::string render(ChannelKind kind, const LoadSummary& ls, const DesignConditions& dc) {
  StringSink sink;
  ReportChannel ch(kind, sink);
  printLoadSummary(ch, ls, dc);
  return sink.bytes();
}

using gw::testing::splitLines;

constexpr auto kNormalConsole = cp932(
    "\r\n"
    "\r\n"
    " 安定計算(常時)\r\n"
    " 荷重の集計\r\n"
    "     荷重       鉛直力       水平力           距離            モーメント\r\n"
    "                  V             H         X         Y       V・X      H・Y\r\n"
    "           自重 100.00000             1.50000           150.00000\r\n"
    "           土圧  10.00000  40.00000   2.50000   1.25000  25.00000  50.00000\r\n"
    "           水圧             5.00000             0.50000             2.50000\r\n"
    "           浮力  20.00000             1.50000            30.00000\r\n"
    "             計  90.00000  45.00000                     145.00000  52.50000\r\n"
    "\r\n"
    "\r\n"
    "     鉛直荷重           ∑V =   90.00000      (kN)\r\n"
    "     抵抗モーメント      Mx =  145.00000   (kN・m)\r\n"
    "     水平荷重           ∑H =   45.00000      (kN)\r\n"
    "     転倒モーメント      My =   52.50000   (kN・m)\r\n"
    "     底 版 長             B =    3.00000       (m)\r\n"
    "     摩擦係数            μ =    0.60000\r\n"
    "     粘着力               C =    0.00000   (kN/m2)\r\n"
    "     地盤許容支持力      Qa =  200.00000   (kN/m2)\r\n");

// Hk = 0.2 x 100 = 20 at Ly = 2; ΣV = 100 + 10, ΣH = 40 + 20,
// Mx = 150 + 25, My = 50 + 40. No water rows, and U is not deducted.
constexpr auto kSeismicFile = cp932(
    "\r\n"
    "\r\n"
    "安定計算(地震時)\r\n"
    "荷重の集計\r\n"
    "     荷重       鉛直力       水平力           距離            モーメント\r\n"
    "                  V             H         X         Y       V・X      H・Y\r\n"
    "           自重 100.00000             1.50000           150.00000\r\n"
    "           土圧  10.00000  40.00000   2.50000   1.25000  25.00000  50.00000\r\n"
    "           慣性            20.00000             2.00000            40.00000\r\n"
    "             計 110.00000  60.00000                     175.00000  90.00000\r\n"
    "\r\n"
    "\r\n"
    "     鉛直荷重           ∑V =  110.00000      (kN)\r\n"
    "     抵抗モーメント      Mx =  175.00000   (kN・m)\r\n"
    "     水平荷重           ∑H =   60.00000      (kN)\r\n"
    "     転倒モーメント      My =   90.00000   (kN・m)\r\n"
    "     底 版 長             B =    3.00000       (m)\r\n"
    "     摩擦係数            μ =    0.60000\r\n"
    "     粘着力               C =    0.00000   (kN/m2)\r\n"
    "     地盤許容支持力     Qae =  300.00000   (kN/m2)\r\n");

TEST(LoadSummary, NormalConsoleBytes) {
  Inputs in;
  LoadSummary ls = in.summary(StabilityCase::Normal);
  EXPECT_EQ(kNormalConsole.view(), render(ChannelKind::Console, ls, in.dc));
  // The buoyancy is printed positive but deducted: ΣV is the V column
  // (100 + 10 + 20) less 2U, Mx the V・X column (150 + 25 + 30) less 2MU.
  EXPECT_EQ(90.0f, ls.sumV);
  EXPECT_EQ(145.0f, ls.Mx);
  EXPECT_EQ(20.0f, ls.U);
}

TEST(LoadSummary, SeismicFileBytes) {
  Inputs in;
  LoadSummary ls = in.summary(StabilityCase::Seismic);
  EXPECT_EQ(kSeismicFile.view(), render(ChannelKind::ReportFile, ls, in.dc));
  EXPECT_EQ(0.0f, ls.U);
}

// The two renderings differ only in the title and the heading.
TEST(LoadSummary, FileDropsTheListBlankOfTheTwoHeadingsOnly) {
  Inputs in;
  for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
    LoadSummary ls = in.summary(sc);
    auto console = splitLines(render(ChannelKind::Console, ls, in.dc));
    auto file = splitLines(render(ChannelKind::ReportFile, ls, in.dc));
    ASSERT_EQ(console.size(), file.size());
    for (std::size_t i = 0; i < console.size(); ++i) {
      if (i == 2 || i == 3) EXPECT_EQ(" " + file[i], console[i]) << "line " << i;
      else EXPECT_EQ(file[i], console[i]) << "line " << i;
    }
  }
}

// Values too wide for F10.5 become asterisks; infinities and NaNs print
// their own texts. Only the filled slots are written.
TEST(LoadSummary, OverflowAndNonFiniteValuesInRows) {
  Inputs in;
  in.ww.W = 12345;      // five digits before the point
  in.ww.Lx = -0.5f;     // W x Lx = -6172.5: a sign and four digits
  in.wr.Pav = -999.5f;  // a sign and three digits still fit
  in.wr.Pah = 1e10f;
  in.wr.x = std::numeric_limits<float>::infinity();
  in.wr.y = std::numeric_limits<float>::quiet_NaN();
  auto lines = splitLines(render(ChannelKind::Console, in.summary(StabilityCase::Normal), in.dc));
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(cp932("           自重**********            -0.50000          **********").view(), lines[6]);
  EXPECT_EQ(cp932("           土圧-999.50000**********      +Inf       NaN      -Inf       NaN").view(), lines[7]);
}

// Every row value is a stored float, and every sum is formed from the
// stored row values in extended precision and rounded once.
TEST(LoadSummary, RoundingPoints) {
  {
    // W x Lx and Pav x x are stored before Mx adds them: 0.3f + 1.0f gives
    // 1.3f, while the unrounded products would give the float above it.
    Inputs in;
    in.ww.W = 3;
    in.ww.Lx = 0.1f;
    in.wr.Pav = 10;
    in.wr.x = 0.1f;
    in.wl.MU = 0;
    for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic})
      EXPECT_EQ(1.3f, in.summary(sc).Mx) << "case " << static_cast<int>(sc);
  }
  {
    // Hk = KH x W is stored (1.5f) before Ly x Hk: 0.7f x 1.5f gives 1.05f,
    // where 0.7f x 0.15f x 10 unrounded would give the next float up.
    Inputs in;
    in.dc.KH = 0.15f;
    in.ww.W = 10;
    in.ww.Ly = 0.7f;
    in.wr.Pah = 0;
    LoadSummary ls = in.summary(StabilityCase::Seismic);
    ASSERT_EQ(3u, ls.rows.size());
    EXPECT_EQ(1.5f, ls.rows[2].H);
    EXPECT_EQ(1.05f, ls.rows[2].HY);
    EXPECT_EQ(1.05f, ls.My) << "My = Pah x y + Ly x Hk with Pah = 0";
  }
  {
    // (W + Pav) - U is evaluated in extended precision: 2^24 + 1 - 1 is
    // exactly 2^24, where float steps would give 2^24 - 1.
    Inputs in;
    in.ww.W = 16777216;
    in.wr.Pav = 1;
    in.wl.U = 1;
    EXPECT_EQ(16777216.0f, in.summary(StabilityCase::Normal).sumV);
  }
}

}  // namespace
}  // namespace gw
