// The design-conditions dialogue, driven through a whole run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/run_calculation.h"
#include "support/program_run.h"
#include "textio/console_input.h"
#include "textio/cp932.h"

namespace gw {
namespace {

struct InProcessRun {
  int status;
  std::string out;
  std::string err;
};

InProcessRun runInProcess(const std::string& input) {
  StringSink sink;
  ReportChannel console(ChannelKind::Console, sink);
  ConsoleInput in(stringSource(input));
  std::string err;
  int status = runCalculation(console, in, err);
  return {status, sink.bytes(), err};
}

// The 17 typed answers in prompt order: gamma_d, phi, mu, C, Qa, Qae,
// gamma_c, q, KH, H, B1, B2, B3, Hw, L, N, Ho.
std::string answers(const std::vector<std::string>& values) {
  std::string text;
  for (const auto& v : values) text += v + "\n";
  return text;
}

const std::vector<std::string> kExample = {"18", "30",  "0.6", "0",    "300", "450", "24",  "10", "0.15",
                                           "2",  "1.5", "0.5", "0.75", "1",   "0",   "1.5", "1"};

std::string s(std::string_view v) { return std::string(v); }

TEST(Dialogue, PromptsAndDerivedValuesWhenInputIsNotATerminal) {
  InProcessRun run = runInProcess(answers(kExample) + "0\n");
  ASSERT_EQ(0, run.status) << run.err;
  // Prompts follow each other on one line (the answers are not echoed); a
  // derived value in list form ends its prompt's line.
  std::string expected =
      "\r\n\r\n " + s(cp932("重力式擁壁の設計計算")) + "\r\n " + s(cp932("設計条件の入力")) + "\r\n" +
      s(cp932("土の単位重量             γd (kN/m3) = ")) + s(cp932("内部摩擦角                    φ(°) = ")) +
      s(cp932("摩擦係数                          μ = ")) + s(cp932("粘着力                             C = ")) +
      s(cp932("地盤許容支持力（常時）    Qa (kN/m2) = ")) + s(cp932("地盤許容支持力（地震時） Qae (kN/m2) = ")) +
      s(cp932("コンクリートの単位重量 γc (kN/m3) = ")) + s(cp932("上載荷重                 q (kN/m2) = ")) + " " +
      s(cp932("試行くさびを法を用いて土圧の算出を行うものする。")) + "\r\n" +
      s(cp932("地震係数                       KH = ")) + "\r\n\r\n " + s(cp932("形状・寸法の入力")) + "\r\n" +
      s(cp932("壁高       H (m) = ")) + s(cp932("つま先長  B1 (m) = ")) + s(cp932("天端幅    B2 (m) = ")) +
      s(cp932("かかと長  B3 (m) = ")) + s(cp932("底版幅     B (m) = ")) + " 2.75\r\n" +
      s(cp932("外水位    Hw (m) = ")) + s(cp932("前面勾配  1 : N1 = ")) + " 0.75\r\n" +
      s(cp932("背面勾配  1 : N2 = ")) + " 0.375\r\n" + s(cp932("水平長さ   L (m) = ")) +
      s(cp932("盛土勾配   1 : N = ")) + s(cp932("盛土高    Ho (m) = ")) + s(cp932("高さ比    Ho / H = ")) + " 0.5\r\n";
  ASSERT_GE(run.out.size(), expected.size());
  EXPECT_EQ(expected, run.out.substr(0, expected.size()));
  // The first section follows right after the dialogue.
  EXPECT_EQ("\r\n\r\n " + s(cp932("自重及び重心位置の計算")) + "\r\n", run.out.substr(expected.size(), 29));
}

// The line that shows a derived value (B, N1, N2 or Ho / H) in the output.
std::string derivedLine(const std::string& out, std::string_view prompt) {
  std::size_t at = out.find(prompt);
  if (at == std::string::npos) return "(prompt missing)";
  at += prompt.size();
  return out.substr(at, out.find("\r\n", at) - at);
}

TEST(Dialogue, DerivedValuesAreFormedInExtendedPrecision) {
  struct Case {
    std::vector<std::string> shape;  // H, B1, B2, B3
    std::string_view prompt;
    std::string want;
  };
  const auto kB = cp932("底版幅     B (m) = ");
  const auto kN1 = cp932("前面勾配  1 : N1 = ");
  const auto kN2 = cp932("背面勾配  1 : N2 = ");
  const Case kCases[] = {
      // Added step by step in float, 16777216 + 1 + 1 would stay 16777216.
      {{"1", "16777216", "1", "1"}, kB.view(), " 1.6777218E+7"},
      {{"1", "1", "-0.5", "0"}, kB.view(), " 0.5"},
      {{"0", "1", "1", "-1"}, kN1.view(), " +Inf"},
      {{"0", "0", "1", "1"}, kN1.view(), " NaN"},
      {{"0", "1", "1", "-1"}, kN2.view(), " -Inf"},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> values = kExample;
    std::copy(c.shape.begin(), c.shape.end(), values.begin() + 9);
    InProcessRun run = runInProcess(answers(values) + "0\n");
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(c.want, derivedLine(run.out, c.prompt)) << c.shape[0] << " " << c.shape[1];
  }
}

TEST(Dialogue, NullAnswersLeaveZeroAndKeepEarlierValues) {
  std::vector<std::string> values = kExample;
  values[10] = ",";   // B1 null: stays 0
  values[11] = "2*";  // B2 null: stays 0
  InProcessRun run = runInProcess(answers(values) + "0\n");
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(" 0.75", derivedLine(run.out, cp932("底版幅     B (m) = ").view()));
}

TEST(Dialogue, InputEndingAtAnyPromptStopsTheRunThere) {
  for (std::size_t answered = 0; answered < kExample.size(); ++answered) {
    std::vector<std::string> values(kExample.begin(), kExample.begin() + static_cast<long>(answered));
    InProcessRun run = runInProcess(answers(values));
    EXPECT_EQ(2, run.status) << answered;
    EXPECT_NE(std::string::npos, run.err.find("(Unit 5)\n")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nError termination. No traceback available.\nRuntime error: End of file\n"))
        << run.err;
    // Nothing follows the open prompt of the unanswered question.
    EXPECT_TRUE(run.out.ends_with(" = ")) << answered;
    EXPECT_EQ(std::string::npos, run.out.find(cp932("自重及び重心位置の計算").view()));
  }
}

TEST(Dialogue, ErrorReportOfTheProcess) {
  using gw::testing::runProgram;
  struct Case {
    std::string input;
    std::string message;
  };
  const Case kCases[] = {
      {"", "End of file"},
      {"18\n30\nabc\n", "Bad real number in item 1 of list input"},
      {"18\n0*5\n", "Zero repeat count in item 1 of list input"},
      {"18\nixx\n", "Bad infinity in item 1 of list input"},
      {"18\nnax\n", "Bad not-a-number in item 1 of list input"},
      {"18\n\n   \n1e\n", "Bad real number in item 1 of list input"},
  };
  for (const Case& c : kCases) {
    auto run = runProgram(gw::testing::calculatorPath(), c.input);
    EXPECT_EQ(2, run.status) << c.input;
    // Three lines, each ended by a lone LF.
    std::string want_tail = " (Unit 5)\nError termination. No traceback available.\nRuntime error: " + c.message + "\n";
    EXPECT_TRUE(run.err.starts_with("At line ")) << run.err;
    EXPECT_TRUE(run.err.ends_with(want_tail)) << run.err;
    EXPECT_NE(std::string::npos, run.err.find(" of file src/driver/")) << run.err;
    EXPECT_EQ(std::string::npos, run.err.find('\r'));
    EXPECT_TRUE(run.out.ends_with(" = ")) << c.input;
  }
}

}  // namespace
}  // namespace gw
