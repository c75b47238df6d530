/*
 * Prints the input side of the report, one line per write, on whatever channel the caller passes.
 * The labels are compile-time strings in code page 932, and each is paired with a layout that
 * gives the number its width. The soil, concrete, surcharge and seismic constants come first, then
 * the wall's shape. The values come straight from the design conditions, apart from the closing
 * height ratio, which is worked out here. The order of the writes is the order of the lines in the
 * report.
 */
#include "report/conditions_echo.h"

#include "model/numeric_model.h"
#include "textio/cp932.h"

namespace gw {

namespace {

// The slash ends the record after the text, so an empty line follows the heading without a write
// of its own.
constexpr LineLayout kTextThenEmptyLine = layout("(A, /)");
constexpr LineLayout kText = layout("(A)");
constexpr LineLayout kTwoEmptyLines = layout("(/)");
// The value takes seven columns with three decimals: 19 prints as " 19.000", and 999.999 is the
// largest value that fits.
constexpr LineLayout kConstant = layout("(5X, A, F7.3)");
// One column narrower than kConstant: 2.5 prints as " 2.500", and 99.999 is the largest value that
// fits.
constexpr LineLayout kShape = layout("(5X, A, F6.3)");

constexpr auto kTitle = cp932("重力式擁壁の設計計算");
constexpr auto kConditionsHeading = cp932("  設計条件の入力");
constexpr auto kSoilHeading = cp932("    土質の定数");
constexpr auto kGammaD = cp932("土の単位重量             γd (kN/m3) = ");
constexpr auto kPhi = cp932("内部摩擦角                   φ (°) = ");
constexpr auto kMu = cp932("摩擦係数                          μ = ");
constexpr auto kC = cp932("粘着力                             C = ");
constexpr auto kQa = cp932("地盤許容支持力            Qa (kN/m2) = ");
constexpr auto kQae = cp932("地盤許容支持力（地震時） Qae (kN/m2) = ");
constexpr auto kConcreteHeading = cp932("    鉄筋コンクリートの定数");
constexpr auto kGammaC = cp932("コンクリートの単位重量   γc (kN/m3) = ");
constexpr auto kSurchargeHeading = cp932("    上載荷重");
constexpr auto kQ = cp932("上載荷重                   q (kN/m2) = ");
constexpr auto kEarthPressureHeading = cp932("    土圧係数");
constexpr auto kMethodNote = cp932("       試行くさびを法を用いて土圧の算出を行うものする。");
constexpr auto kSeismicHeading = cp932("    地震係数");
constexpr auto kKH = cp932("地震係数                          KH = ");
constexpr auto kShapeHeading = cp932("  形状・寸法の入力");
constexpr auto kH = cp932("壁高      H (m) = ");
constexpr auto kB1 = cp932("つま先長 B1 (m) = ");
constexpr auto kB2 = cp932("天端幅   B2 (m) = ");
constexpr auto kB3 = cp932("かかと長 B3 (m) = ");
constexpr auto kB = cp932("底版幅    B (m) = ");
constexpr auto kHw = cp932("外水位   Hw (m) = ");
constexpr auto kN1 = cp932("前面勾配 1 : N1 = ");
constexpr auto kN2 = cp932("背面勾配 1 : N2 = ");
constexpr auto kL = cp932("水平長さ  L (m) = ");
constexpr auto kN = cp932("盛土勾配  1 : N = ");
constexpr auto kHo = cp932("盛土高   Ho (m) = ");
constexpr auto kHoH = cp932("高さ比   Ho / H = ");

// Sizes are bytes in code page 932, where a full-width character takes two: the ten characters of
// the title make 20.
static_assert(kTitle.size() == 20 && kConditionsHeading.size() == 16 && kSoilHeading.size() == 14);
// The labels of the constants share one length of 39 bytes, so after the indent of five each
// number starts in the same column. A reworded label must be padded back to 39.
static_assert(kGammaD.size() == 39 && kPhi.size() == 39 && kMu.size() == 39 && kC.size() == 39);
static_assert(kQa.size() == 39 && kQae.size() == 39 && kGammaC.size() == 39 && kQ.size() == 39);
static_assert(kKH.size() == 39 && kConcreteHeading.size() == 26 && kSurchargeHeading.size() == 12);
static_assert(kEarthPressureHeading.size() == 12 && kMethodNote.size() == 55 && kSeismicHeading.size() == 12);
// The shape labels keep a common length of their own, 18 bytes, which lines up the numbers of the
// second block.
static_assert(kShapeHeading.size() == 18 && kH.size() == 18 && kB1.size() == 18 && kB2.size() == 18);
static_assert(kB3.size() == 18 && kB.size() == 18 && kHw.size() == 18 && kN1.size() == 18);
static_assert(kN2.size() == 18 && kL.size() == 18 && kN.size() == 18 && kHo.size() == 18 && kHoH.size() == 18);

}  // namespace

void writeConditionsEcho(ReportChannel& out, const DesignConditions& dc) {
  out.write(kTextThenEmptyLine, {kTitle.view()});
  out.write(kTextThenEmptyLine, {kConditionsHeading.view()});
  out.write(kText, {kSoilHeading.view()});
  out.write(kConstant, {kGammaD.view(), dc.gamma_d});
  out.write(kConstant, {kPhi.view(), dc.phi});
  out.write(kConstant, {kMu.view(), dc.mu});
  out.write(kConstant, {kC.view(), dc.C});
  out.write(kConstant, {kQa.view(), dc.Qa});
  out.write(kConstant, {kQae.view(), dc.Qae});
  out.write(kText, {kConcreteHeading.view()});
  out.write(kConstant, {kGammaC.view(), dc.gamma_c});
  out.write(kText, {kSurchargeHeading.view()});
  out.write(kConstant, {kQ.view(), dc.q});
  out.write(kText, {kEarthPressureHeading.view()});
  // A fixed sentence with no value behind it: this block echoes no coefficient from the
  // conditions.
  out.write(kText, {kMethodNote.view()});
  out.write(kText, {kSeismicHeading.view()});
  out.write(kConstant, {kKH.view(), dc.KH});
  // A lone slash separates two empty records, so this single write leaves two empty lines between
  // the constants and the shape.
  out.write(kTwoEmptyLines);
  out.write(kTextThenEmptyLine, {kShapeHeading.view()});
  out.write(kShape, {kH.view(), dc.H});
  out.write(kShape, {kB1.view(), dc.B1});
  out.write(kShape, {kB2.view(), dc.B2});
  out.write(kShape, {kB3.view(), dc.B3});
  // The base width is printed as the conditions hold it, not added up here from B1, B2 and B3.
  out.write(kShape, {kB.view(), dc.B});
  out.write(kShape, {kHw.view(), dc.Hw});
  out.write(kShape, {kN1.view(), dc.N1});
  out.write(kShape, {kN2.view(), dc.N2});
  out.write(kShape, {kL.view(), dc.L});
  out.write(kShape, {kN.view(), dc.N});
  out.write(kShape, {kHo.view(), dc.Ho});
  // The height ratio, formed again and rounded to float: equal to Ho_H.
  out.write(kShape, {kHoH.view(), store(ext(dc.Ho) / ext(dc.H))});
}

}  // namespace gw
