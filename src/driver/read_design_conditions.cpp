/*
 * Fills one DesignConditions through a fixed dialogue: ask stores a typed number, show prints a
 * number worked out from the fields so far. The order of the calls is also the order of the
 * answers on the input, so moving a prompt breaks every answer file. Derived fields are computed
 * between the prompts and stored before they are shown, so that the console shows the same float
 * the calculation uses.
 */
#include "driver/read_design_conditions.h"

#include "model/derived_values.h"
#include "textio/cp932.h"

namespace gw {

namespace {

constexpr LineLayout kTwoEmptyLines = layout("(/)");
// The $ holds back the line end, so the answer or the derived value follows the prompt on its
// line.
constexpr LineLayout kPrompt = layout("(A, $)");

constexpr auto kTitle = cp932("重力式擁壁の設計計算");
constexpr auto kConditionsHeading = cp932("設計条件の入力");
constexpr auto kAskGammaD = cp932("土の単位重量             γd (kN/m3) = ");
constexpr auto kAskPhi = cp932("内部摩擦角                    φ(°) = ");
constexpr auto kAskMu = cp932("摩擦係数                          μ = ");
constexpr auto kAskC = cp932("粘着力                             C = ");
constexpr auto kAskQa = cp932("地盤許容支持力（常時）    Qa (kN/m2) = ");
constexpr auto kAskQae = cp932("地盤許容支持力（地震時） Qae (kN/m2) = ");
constexpr auto kAskGammaC = cp932("コンクリートの単位重量 γc (kN/m3) = ");
constexpr auto kAskQ = cp932("上載荷重                 q (kN/m2) = ");
constexpr auto kMethodNote = cp932("試行くさびを法を用いて土圧の算出を行うものする。");
constexpr auto kAskKH = cp932("地震係数                       KH = ");
constexpr auto kShapeHeading = cp932("形状・寸法の入力");
constexpr auto kAskH = cp932("壁高       H (m) = ");
constexpr auto kAskB1 = cp932("つま先長  B1 (m) = ");
constexpr auto kAskB2 = cp932("天端幅    B2 (m) = ");
constexpr auto kAskB3 = cp932("かかと長  B3 (m) = ");
constexpr auto kShowB = cp932("底版幅     B (m) = ");
constexpr auto kAskHw = cp932("外水位    Hw (m) = ");
constexpr auto kShowN1 = cp932("前面勾配  1 : N1 = ");
constexpr auto kShowN2 = cp932("背面勾配  1 : N2 = ");
constexpr auto kAskL = cp932("水平長さ   L (m) = ");
constexpr auto kAskN = cp932("盛土勾配   1 : N = ");
constexpr auto kAskHo = cp932("盛土高    Ho (m) = ");
constexpr auto kShowHoH = cp932("高さ比    Ho / H = ");

// Sizes are bytes in code page 932, two for a Japanese or Greek character and one for ASCII: the
// title's 10 characters make 20. Equal sizes within a block put the equals signs in one column,
// for example 4 + 7 blanks + 8 = 19 for the wall height. An edit that shifts a prompt stops the
// build here.
static_assert(kTitle.size() == 20 && kConditionsHeading.size() == 14);
static_assert(kAskGammaD.size() == 39 && kAskPhi.size() == 39 && kAskMu.size() == 39);
static_assert(kAskC.size() == 39 && kAskQa.size() == 39 && kAskQae.size() == 39);
static_assert(kAskGammaC.size() == 37 && kAskQ.size() == 37 && kMethodNote.size() == 48);
static_assert(kAskKH.size() == 36 && kShapeHeading.size() == 16);
static_assert(kAskH.size() == 19 && kAskB1.size() == 19 && kAskB2.size() == 19 && kAskB3.size() == 19);
static_assert(kShowB.size() == 19 && kAskHw.size() == 19 && kShowN1.size() == 19 && kShowN2.size() == 19);
static_assert(kAskL.size() == 19 && kAskN.size() == 19 && kAskHo.size() == 19 && kShowHoH.size() == 19);

// A prompt left open, then the typed number into `field`; a null answer
// leaves the field as it was.
void ask(ReportChannel& console, ConsoleInput& input, std::string_view prompt, float& field) {
  console.write(kPrompt, {prompt});
  if (std::optional<float> value = input.readReal()) field = *value;
}

// A prompt left open, then the derived value in list form, which ends the line.
void show(ReportChannel& console, std::string_view prompt, float value) {
  console.write(kPrompt, {prompt});
  console.writeList({value});
}

}  // namespace

DesignConditions readDesignConditions(ReportChannel& console, ConsoleInput& input) {
  // A field whose prompt gets a null answer keeps the value it has from this construction.
  DesignConditions dc;
  console.write(kTwoEmptyLines);
  console.writeList({kTitle.view()});
  console.writeList({kConditionsHeading.view()});
  ask(console, input, kAskGammaD, dc.gamma_d);
  ask(console, input, kAskPhi, dc.phi);
  ask(console, input, kAskMu, dc.mu);
  ask(console, input, kAskC, dc.C);
  ask(console, input, kAskQa, dc.Qa);
  ask(console, input, kAskQae, dc.Qae);
  ask(console, input, kAskGammaC, dc.gamma_c);
  ask(console, input, kAskQ, dc.q);
  // A note, not a prompt: it takes no line of the input.
  console.writeList({kMethodNote.view()});
  ask(console, input, kAskKH, dc.KH);
  console.write(kTwoEmptyLines);
  console.writeList({kShapeHeading.view()});
  ask(console, input, kAskH, dc.H);
  ask(console, input, kAskB1, dc.B1);
  ask(console, input, kAskB2, dc.B2);
  ask(console, input, kAskB3, dc.B3);
  // H, B1, B2 and B3 are answered by now, Hw, L, N and Ho are not. The result must reach dc.B,
  // because the wedge search takes the base width from there for the point of action.
  dc.B = baseWidth(dc);
  show(console, kShowB, dc.B);
  ask(console, input, kAskHw, dc.Hw);
  dc.N1 = frontSlope(dc);
  show(console, kShowN1, dc.N1);
  dc.N2 = backSlope(dc);
  show(console, kShowN2, dc.N2);
  ask(console, input, kAskL, dc.L);
  ask(console, input, kAskN, dc.N);
  ask(console, input, kAskHo, dc.Ho);
  // Needs Ho, the last answer, and so follows the last prompt.
  dc.Ho_H = heightRatio(dc);
  show(console, kShowHoH, dc.Ho_H);
  return dc;
}

}  // namespace gw
