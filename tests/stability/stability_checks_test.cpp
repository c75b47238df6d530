#include "stability/stability_checks.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "support/float_values.h"
#include "support/report_text.h"
#include "textio/cp932.h"

namespace gw {
namespace {

using gw::testing::kInf;
using gw::testing::kNaN;

// The float just above 1.2f.
constexpr float kAbove1_2 = std::bit_cast<float>(0x3F99999Bu);
static_assert(std::bit_cast<std::uint32_t>(1.2f) == 0x3F99999Au);

// The sums of a load summary and the conditions the checks read. The
// bearing capacity of the other case is NaN, so that taking the wrong one
// fails both bearing checks.
struct CaseInput {
  StabilityCase sc = StabilityCase::Normal;
  float B = 6, mu = 1, C = 0, Qallow = 100;
  float sumV = 6, sumH = 2, Mx = 18, My = 0, U = 0;

  LoadSummary summary() const {
    LoadSummary ls;
    ls.sc = sc;
    ls.sumV = sumV;
    ls.sumH = sumH;
    ls.Mx = Mx;
    ls.My = My;
    ls.U = U;
    return ls;
  }
  DesignConditions conditions() const {
    DesignConditions dc;
    dc.B = B;
    dc.mu = mu;
    dc.C = C;
    dc.Qa = sc == StabilityCase::Normal ? Qallow : kNaN;
    dc.Qae = sc == StabilityCase::Seismic ? Qallow : kNaN;
    return dc;
  }
  StabilityChecks evaluate() const { return evaluateStability(summary(), conditions()); }
};

std::string render(ChannelKind kind, const StabilityChecks& checks) {
  StringSink sink;
  ReportChannel ch(kind, sink);
  printStabilityChecks(ch, checks);
  return sink.bytes();
}

using gw::testing::splitLines;

// B = 4, ΣV = 80 with U = 20 deducted, ΣH = 40, Mx = 150, My = 30:
//   e = 2 - 120 / 80 = 0.5 < 4 / 6;  Fs = (0.5 x 80 + 10 x 4) / 40 = 2;
//   Vq = ΣV + U = 100: Qtoe = 25 x 1.75 = 43.75 (equal to Qa: fails),
//   Qheel = 25 x 0.25 = 6.25.
CaseInput normalExample() {
  return {.sc = StabilityCase::Normal,
          .B = 4,
          .mu = 0.5f,
          .C = 10,
          .Qallow = 43.75f,
          .sumV = 80,
          .sumH = 40,
          .Mx = 150,
          .My = 30,
          .U = 20};
}

constexpr auto kChecksNormalConsole = cp932(
    "\r\n"
    "\r\n"
    " 転倒に対する安全率\r\n"
    "     e = B/2.0 - (Mx - My) / ΣV \r\n"
    "          0.500 < B/6 =      0.667・・・O,K\r\n"
    "\r\n"
    "\r\n"
    " 滑動に対する安全率\r\n"
    "     Fs = (μ×∑V + C×B) / ∑H \r\n"
    "          2.000 > 1.50 ・・・O,K\r\n"
    "\r\n"
    "\r\n"
    " 地盤反力\r\n"
    "     Q = ∑V / B × (1±6 × e / B) 注記：浮力は無視します\r\n"
    "         43.750 (kN/m2) つま先側 >     43.750 (kN/m2)・・・N,G\r\n"
    "          6.250 (kN/m2) かかと側 <     43.750 (kN/m2)・・・O,K\r\n");

// The same sums in the seismic case (U = 0): e against B / 3, Fs against
// 1.2, Vq = ΣV = 80, Qae = 30.
constexpr auto kChecksSeismicFile = cp932(
    "\r\n"
    "\r\n"
    "転倒に対する安全率\r\n"
    "     e = B/2 - (Mx - My) / ΣV \r\n"
    "          0.500 < B/3 =      1.333・・・O,K\r\n"
    "\r\n"
    "\r\n"
    "滑動に対する安全率\r\n"
    "     Fs = (μ×∑V + C×B) / ∑H \r\n"
    "          2.000 > 1.20 ・・・O,K\r\n"
    "\r\n"
    "\r\n"
    "地盤反力\r\n"
    "     Q = ∑V / B × (1±6 × e / B) 注記：浮力は無視します\r\n"
    "         35.000 (kN/m2) つま先側 >     30.000 (kN/m2)・・・N,G\r\n"
    "          5.000 (kN/m2) かかと側 <     30.000 (kN/m2)・・・O,K\r\n");

TEST(StabilityChecks, NormalConsoleBytes) {
  StabilityChecks c = normalExample().evaluate();
  EXPECT_EQ(kChecksNormalConsole.view(), render(ChannelKind::Console, c));
  EXPECT_EQ(43.75f, c.Qallow);
}

TEST(StabilityChecks, SeismicFileBytes) {
  CaseInput s = normalExample();
  s.sc = StabilityCase::Seismic;
  s.Qallow = 30;
  s.U = 0;
  EXPECT_EQ(kChecksSeismicFile.view(), render(ChannelKind::ReportFile, s.evaluate()));
}

// The file drops the list blank of the three headings; its e caption is
// the console's in the normal case and the short one in the seismic case.
TEST(StabilityChecks, FileRenderingDiffersOnlyInHeadingsAndSeismicCaption) {
  for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
    CaseInput s = normalExample();
    s.sc = sc;
    StabilityChecks c = s.evaluate();
    auto console = splitLines(render(ChannelKind::Console, c));
    auto file = splitLines(render(ChannelKind::ReportFile, c));
    ASSERT_EQ(16u, console.size());
    ASSERT_EQ(16u, file.size());
    for (std::size_t i = 0; i < console.size(); ++i) {
      if (i == 2 || i == 7 || i == 12) EXPECT_EQ(" " + file[i], console[i]) << "line " << i;
      else if (i == 3 && sc == StabilityCase::Seismic)
        EXPECT_EQ(cp932("     e = B/2 - (Mx - My) / ΣV ").view(), file[i]);
      else EXPECT_EQ(file[i], console[i]) << "case " << static_cast<int>(sc) << " line " << i;
    }
  }
}

// The verdict lines (e, Fs, toe, heel) follow the verdicts alone.
void expectVerdictLines(StabilityCase sc, bool passed, std::string_view want) {
  StabilityChecks c;
  c.sc = sc;
  c.e = 1;
  c.eLimit = 1;
  c.Fs = sc == StabilityCase::Normal ? 1.5f : 1.2f;
  c.Qtoe = 2;
  c.Qheel = 2;
  c.Qallow = 2;
  c.overturningPassed = c.slidingPassed = c.toePassed = c.heelPassed = passed;
  auto lines = splitLines(render(ChannelKind::Console, c));
  ASSERT_EQ(16u, lines.size());
  std::string got;
  for (std::size_t i : {4, 9, 14, 15}) got += lines[i] + "\r\n";
  EXPECT_EQ(want, got) << "case " << static_cast<int>(sc) << (passed ? " passed" : " failed");
}

TEST(StabilityChecks, VerdictTexts) {
  expectVerdictLines(StabilityCase::Normal, false,
                     cp932("          1.000 > B/6 =      1.000・・・N,G\r\n"
                           "          1.500 < 1.50 ・・・N,G\r\n"
                           "          2.000 (kN/m2) つま先側 >      2.000 (kN/m2)・・・N,G\r\n"
                           "          2.000 (kN/m2) かかと側 >      2.000 (kN/m2)・・・N,G\r\n"));
  expectVerdictLines(StabilityCase::Normal, true,
                     cp932("          1.000 < B/6 =      1.000・・・O,K\r\n"
                           "          1.500 > 1.50 ・・・O,K\r\n"
                           "          2.000 (kN/m2) つま先側 <      2.000 (kN/m2)・・・O,K\r\n"
                           "          2.000 (kN/m2) かかと側 <      2.000 (kN/m2)・・・O,K\r\n"));
  expectVerdictLines(StabilityCase::Seismic, false,
                     cp932("          1.000 > B/3 =      1.000・・・N,G\r\n"
                           "          1.200 < 1.20 ・・・N,G\r\n"
                           "          2.000 (kN/m2) つま先側 >      2.000 (kN/m2)・・・N,G\r\n"
                           "          2.000 (kN/m2) かかと側 >      2.000 (kN/m2)・・・N,G\r\n"));
  expectVerdictLines(StabilityCase::Seismic, true,
                     cp932("          1.000 < B/3 =      1.000・・・O,K\r\n"
                           "          1.200 > 1.20 ・・・O,K\r\n"
                           "          2.000 (kN/m2) つま先側 <      2.000 (kN/m2)・・・O,K\r\n"
                           "          2.000 (kN/m2) かかと側 <      2.000 (kN/m2)・・・O,K\r\n"));
}

// Values too wide for F10.3 become asterisks; infinities and NaNs print
// their own texts.
TEST(StabilityChecks, OverflowAndNonFiniteFields) {
  StabilityChecks c;
  c.e = -kInf;
  c.eLimit = 1234567;  // seven digits and three decimals: 11 columns
  c.Fs = kNaN;
  c.Qtoe = -100000;     // -100000.000: 11 columns
  c.Qheel = 999999.5f;  // 999999.500 just fits
  c.Qallow = 0;
  auto lines = splitLines(render(ChannelKind::Console, c));
  ASSERT_EQ(16u, lines.size());
  EXPECT_EQ(cp932("           -Inf > B/6 = **********・・・N,G").view(), lines[4]);
  EXPECT_EQ(cp932("            NaN < 1.50 ・・・N,G").view(), lines[9]);
  EXPECT_EQ(cp932("     ********** (kN/m2) つま先側 >      0.000 (kN/m2)・・・N,G").view(), lines[14]);
  EXPECT_EQ(cp932("     999999.500 (kN/m2) かかと側 >      0.000 (kN/m2)・・・N,G").view(), lines[15]);
}

// Every decision is a strict comparison of stored floats: equality and a
// NaN on either side fail. Base setup: B = 6, ΣV = 6, ΣH = 2, Mx = 18,
// so e = 0, Fs = 3 and Qtoe = Qheel = 1 against Qallow = 100.
struct DecisionCase {
  const char* what;
  CaseInput s;
  bool overturning, sliding, toe, heel;
};

constexpr StabilityCase kN = StabilityCase::Normal;
constexpr StabilityCase kS = StabilityCase::Seismic;

const DecisionCase kDecisions[] = {
    {"all pass", {.sc = kN}, true, true, true, true},
    {"e = B/6 = 1", {.sc = kN, .Mx = 12}, false, true, true, true},
    {"e = B/3 = 2, Qheel = -1", {.sc = kS, .Mx = 6}, false, true, true, true},
    {"B/6 < e = 1.5 < B/3, normal", {.sc = kN, .Mx = 9}, false, true, true, true},
    {"B/6 < e = 1.5 < B/3, seismic", {.sc = kS, .Mx = 9}, true, true, true, true},
    {"e = -997, Qtoe < 0, Qheel = 998", {.sc = kN, .Mx = 6000}, true, true, true, false},
    {"ΣV = 0, Mx > My: e = -inf", {.sc = kN, .sumV = 0}, true, false, false, false},
    {"ΣV = 0, Mx < My: e = +inf", {.sc = kN, .sumV = 0, .Mx = 0, .My = 18}, false, false, false, false},
    {"ΣV = 0, Mx = My: e = NaN", {.sc = kN, .sumV = 0, .Mx = 18, .My = 18}, false, false, false, false},
    {"Fs = 1.5, normal", {.sc = kN, .sumH = 4}, true, false, true, true},
    {"Fs = 1.5, seismic", {.sc = kS, .sumH = 4}, true, true, true, true},
    {"Fs = 1.2f, seismic", {.sc = kS, .mu = 1.2f, .sumH = 6}, true, false, true, true},
    {"Fs = next float above 1.2f, seismic", {.sc = kS, .mu = kAbove1_2, .sumH = 6}, true, true, true, true},
    {"ΣH = 0: Fs = +inf", {.sc = kN, .sumH = 0}, true, true, true, true},
    {"ΣH = 0: Fs = -inf", {.sc = kN, .mu = -1, .sumH = 0}, true, false, true, true},
    {"ΣH = 0: Fs = NaN", {.sc = kN, .mu = 0, .sumH = 0}, true, false, true, true},
    {"Qtoe = 1.5 = Qallow, Qheel = 0.5", {.sc = kN, .Qallow = 1.5f, .Mx = 15}, true, true, false, true},
    {"normal reaction from ΣV + U = 12", {.sc = kN, .Qallow = 1.5f, .U = 6}, true, true, false, false},
    {"seismic reaction from ΣV = 6", {.sc = kS, .Qallow = 1.5f, .U = 6}, true, true, true, true},
    {"Qallow NaN", {.sc = kS, .Qallow = kNaN}, true, true, false, false},
    {"B NaN", {.sc = kN, .B = kNaN}, false, false, false, false},
    {"B = 0: e = -3 < eLimit = 0, Qtoe = -inf, Qheel = +inf", {.sc = kN, .B = 0}, true, true, true, false},
};

TEST(StabilityChecks, Decisions) {
  for (const DecisionCase& d : kDecisions) {
    StabilityChecks c = d.s.evaluate();
    EXPECT_EQ(d.overturning, c.overturningPassed) << d.what << ": e=" << c.e << " limit=" << c.eLimit;
    EXPECT_EQ(d.sliding, c.slidingPassed) << d.what << ": Fs=" << c.Fs;
    EXPECT_EQ(d.toe, c.toePassed) << d.what << ": Qtoe=" << c.Qtoe;
    EXPECT_EQ(d.heel, c.heelPassed) << d.what << ": Qheel=" << c.Qheel;
  }
}

// Each quantity is one extended-precision expression rounded once.
TEST(StabilityChecks, RoundingPoints) {
  {
    // Mx - My = 2^24 + 1 is not rounded before the division: e is exactly 1
    // where float steps would give 2.
    CaseInput s{.sc = kN, .B = 33554436, .sumV = 1, .Mx = 16777216, .My = -1};
    EXPECT_EQ(1.0f, s.evaluate().e);
  }
  {
    // μ x ΣV = 1e60 lies beyond the float range but not the extended one.
    CaseInput s{.sc = kN, .mu = 1e30f, .sumV = 1e30f, .sumH = 1e30f};
    EXPECT_EQ(1e30f, s.evaluate().Fs);
  }
  {
    // The normal e uses the reduced ΣV, the reaction ΣV + U:
    // e = 3 - 12 / 4 = 0, Qtoe = Qheel = (4 + 2) / 6.
    CaseInput s{.sc = kN, .sumV = 4, .Mx = 12, .U = 2};
    StabilityChecks c = s.evaluate();
    EXPECT_EQ(0.0f, c.e);
    EXPECT_EQ(1.0f, c.Qtoe);
    EXPECT_EQ(1.0f, c.Qheel);
  }
}

}  // namespace
}  // namespace gw
