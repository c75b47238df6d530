/*
 * Checks the buoyancy, its moment, the safety factor and the water pressure that computeWaterLoads
 * derives from a base width, a water depth and a wall weight, and the text printWaterLoads makes
 * of them. withWater and weighing set just those inputs, so the tests do not depend on the wall
 * weight calculation. The rendering tests share one head and one tail, since the channels differ
 * only in the empty lines between them. The last tests cover zero, negative and very small depths,
 * where signs, division by zero and rounding matter.
 */
#include "wall/water_loads.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "model/numeric_model.h"
#include "support/report_text.h"
#include "textio/cp932.h"

namespace gw {
namespace {

using gw::testing::lines;

std::string printed(ChannelKind kind, const WaterLoads& wl, const DesignConditions& dc) {
  StringSink sink;
  ReportChannel ch(kind, sink);
  printWaterLoads(ch, wl, dc);
  return sink.bytes();
}

// The base width of the wall H = 2, B1 = 1.5, B2 = 0.5, B3 = 0.75 and its
// weight with gamma_c = 24.
constexpr float kWorkedB = 2.75f;
// Entered as a constant; it has to match the dimensions given above, as 24 x (1.5 + 1 + 0.75) =
// 78.
constexpr float kWorkedW = 78;

DesignConditions withWater(float Hw) {
  DesignConditions dc;
  dc.B = kWorkedB;
  dc.Hw = Hw;
  return dc;
}

// The pieces, moments and centroid keep their defaults; the total weight alone is meant to decide
// FS.
WallWeight weighing(float W) {
  WallWeight ww;
  ww.W = W;
  return ww;
}

constexpr auto kBuoyancyTitle = cp932("浮力(U)の検討");
constexpr auto kU = cp932("U = B × hw × 9.8 = ");
constexpr auto kMU = cp932("MU = U × 1/2 × B = ");
constexpr auto kCheck = cp932("浮力に対する検討");
constexpr auto kFS = cp932("FS = ");
constexpr auto kPass = cp932(" > 1.00・・・O,K");
// Also expected when FS is exactly 1 or NaN, although the text says "less than".
constexpr auto kFail = cp932(" < 1.00・・・N,G");
constexpr auto kWater = cp932("水圧");
constexpr auto kHw = cp932("水深 hw              = ");
constexpr auto kPw = cp932("Pw = hw^2 × 1/2     = ");
constexpr auto kMw = cp932("Mw = Pw × hw × 1/3 = ");
constexpr auto kKN = cp932(" (kN)");
constexpr auto kKNm = cp932(" (kN・m)");
constexpr auto kM = cp932(" (m)");

// U = 2.75 x 1 x 9.8 = 26.95, MU = 26.95 / 2 x 2.75 = 37.05625 and FS = 78 / 26.95 = 2.894. Pw = 1
// / 2 and Mw = 0.5 x 1 / 3.
TEST(WaterLoads, WorkedExampleValues) {
  WaterLoads wl = computeWaterLoads(withWater(1), weighing(kWorkedW));
  EXPECT_EQ(26.9500008f, wl.U);
  EXPECT_EQ(37.0562515f, wl.MU);
  EXPECT_EQ(2.89424849f, wl.FS);
  EXPECT_EQ(0.5f, wl.Pw);
  EXPECT_EQ(0.166666672f, wl.Mw);
}

// Head and tail of the worked example's section; the report file puts two
// empty lines between them.
std::string workedHead() {
  // FS has two decimals in 10 columns; the other values have five decimals in 12.
  return lines({
      {},
      {},
      {kBuoyancyTitle},
      {"     ", kU, "    26.95000", kKN},
      {"     ", kMU, "    37.05625", kKNm},
      {kCheck},
      {"     ", kFS, "      2.89", kPass},
  });
}
std::string workedTail() {
  return lines({
      {kWater},
      {"     ", kHw, "     1.00000", kM},
      {"     ", kPw, "     0.50000", kM},
      {"     ", kMw, "     0.16667", kKNm},
  });
}

TEST(WaterLoads, ConsoleRendering) {
  DesignConditions dc = withWater(1);
  WaterLoads wl = computeWaterLoads(dc, weighing(kWorkedW));
  EXPECT_EQ(workedHead() + workedTail(), printed(ChannelKind::Console, wl, dc));
}

TEST(WaterLoads, FileRenderingHasEmptyLinesBeforeWaterPressure) {
  DesignConditions dc = withWater(1);
  WaterLoads wl = computeWaterLoads(dc, weighing(kWorkedW));
  EXPECT_EQ(workedHead() + "\r\n\r\n" + workedTail(), printed(ChannelKind::ReportFile, wl, dc));
}

TEST(WaterLoads, LineLengths) {
  DesignConditions dc = withWater(1);
  std::string all = printed(ChannelKind::Console, computeWaterLoads(dc, weighing(kWorkedW)), dc);
  // Lengths in CP932 bytes without the line end, so a full-width character counts as two. The
  // fourth line is 5 blanks, 21 bytes of label, 12 of number and 5 of unit, 43 together.
  const std::size_t want[] = {0, 0, 13, 43, 46, 16, 36, 4, 44, 44, 48};
  std::size_t start = 0;
  for (std::size_t i = 0; i < std::size(want); ++i) {
    std::size_t end = all.find("\r\n", start);
    ASSERT_NE(std::string::npos, end) << "line " << i + 1;
    EXPECT_EQ(want[i], end - start) << "line " << i + 1;
    start = end + 2;
  }
  // Nothing may follow the eleventh line.
  EXPECT_EQ(all.size(), start);
}

// The verdict is FS > 1 on the stored FS: equality and NaN fail, and a
// factor that only shows as 1.00 still passes.
TEST(WaterLoads, VerdictLine) {
  struct Case {
    float FS;
    std::string_view field;
    bool passes;
  };
  // nextafter gives the smallest float above 1, which prints as 1.00 and must pass; 1.0f prints
  // the same and must fail. This tells a comparison of the stored value from one of the printed
  // text.
  const Case cases[] = {
      {2.8942485f, "      2.89", true},
      {std::numeric_limits<float>::infinity(), "      +Inf", true},
      {1.004f, "      1.00", true},
      {std::nextafter(1.0f, 2.0f), "      1.00", true},
      {1.0f, "      1.00", false},
      {0.5f, "      0.50", false},
      {-2.8942485f, "     -2.89", false},
      {std::numeric_limits<float>::quiet_NaN(), "       NaN", false},
      {-std::numeric_limits<float>::infinity(), "      -Inf", false},
  };
  DesignConditions dc = withWater(1);
  for (const Case& c : cases) {
    // Only FS is set, so a verdict worked out again from the other loads would not match.
    WaterLoads wl;
    wl.FS = c.FS;
    std::string want = lines({{"     ", kFS, c.field, c.passes ? kPass.view() : kFail.view()}});
    for (ChannelKind kind : {ChannelKind::Console, ChannelKind::ReportFile}) {
      // Searches for the complete line, since the rest of the section is not under test here.
      EXPECT_NE(std::string::npos, printed(kind, wl, dc).find(want))
          << "FS=" << c.FS << (kind == ChannelKind::Console ? " console" : " file");
    }
  }
}

TEST(WaterLoads, NoWater) {
  WaterLoads wl = computeWaterLoads(withWater(0), weighing(kWorkedW));
  EXPECT_EQ(0, wl.U);
  EXPECT_EQ(0, wl.MU);
  // 78 / 0 is +infinity in floating point, which counts as a pass in the verdict; without weight,
  // 0 / 0 below is NaN and fails.
  EXPECT_EQ(std::numeric_limits<float>::infinity(), wl.FS);
  EXPECT_EQ(0, wl.Pw);
  EXPECT_EQ(0, wl.Mw);

  WaterLoads weightless = computeWaterLoads(withWater(0), weighing(0));
  EXPECT_TRUE(std::isnan(weightless.FS));
}

// U is 1 x 1 x kWaterUnitWeight, the same number as the weight, and a nonzero finite value divided
// by itself is exactly 1. That makes the boundary case of the verdict reachable from real inputs.
TEST(WaterLoads, WeightEqualToBuoyancyGivesExactlyOne) {
  DesignConditions dc;
  dc.B = 1;
  dc.Hw = 1;
  WaterLoads wl = computeWaterLoads(dc, weighing(kWaterUnitWeight));
  EXPECT_EQ(kWaterUnitWeight, wl.U);
  EXPECT_EQ(1.0f, wl.FS);
}

// Pw depends on the square of the depth and stays positive, while U, MU and FS change sign with
// it. Mw does too, because it multiplies Pw by the depth once more.
TEST(WaterLoads, NegativeWaterDepth) {
  WaterLoads wl = computeWaterLoads(withWater(-1), weighing(kWorkedW));
  EXPECT_EQ(-26.9500008f, wl.U);
  EXPECT_EQ(-37.0562515f, wl.MU);
  EXPECT_EQ(-2.89424849f, wl.FS);
  EXPECT_EQ(0.5f, wl.Pw);
  EXPECT_EQ(-0.166666672f, wl.Mw);
}

// U and Mw are products of three factors rounded once; rounding B × hw or
// Pw × hw to single precision first would give 0x3E89FBE8 and 0x3432F4FC.
TEST(WaterLoads, FormulasRoundOnce) {
  // 0.01 has no exact float, so the intermediate products need rounding; the two ways of rounding
  // then differ in the last bit, which is why the bits are compared.
  WaterLoads wl = computeWaterLoads(withWater(0.01f), weighing(kWorkedW));
  EXPECT_EQ(0x3E89FBE7u, std::bit_cast<std::uint32_t>(wl.U));
  EXPECT_EQ(0x3432F4FBu, std::bit_cast<std::uint32_t>(wl.Mw));
}

}  // namespace
}  // namespace gw
