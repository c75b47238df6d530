/*
 * Computes the uplift on the base, its moment, the factor against floating and the water pressure
 * terms, then prints them in two blocks. computeWaterLoads needs the finished WallWeight, because
 * the factor divides the wall's total weight by the uplift. printWaterLoads takes the results as
 * they stand and reads only the water depth from the design conditions.
 */
#include "wall/water_loads.h"

#include "model/numeric_model.h"
#include "textio/cp932.h"
#include "textio/line_layout.h"

namespace gw {

namespace {

constexpr auto kTitle = cp932("浮力(U)の検討");
constexpr auto kU = cp932("U = B × hw × 9.8 = ");
constexpr auto kMU = cp932("MU = U × 1/2 × B = ");
constexpr auto kCheck = cp932("浮力に対する検討");
constexpr auto kFS = cp932("FS = ");
constexpr auto kPass = cp932(" > 1.00・・・O,K");
constexpr auto kFail = cp932(" < 1.00・・・N,G");
constexpr auto kWater = cp932("水圧");
constexpr auto kHw = cp932("水深 hw              = ");
constexpr auto kPw = cp932("Pw = hw^2 × 1/2     = ");
constexpr auto kMw = cp932("Mw = Pw × hw × 1/3 = ");
constexpr auto kKN = cp932(" (kN)");
constexpr auto kKNm = cp932(" (kN・m)");
constexpr auto kM = cp932(" (m)");
static_assert(kTitle.size() == 13 && kCheck.size() == 16 && kWater.size() == 4);
// Equal label lengths within a block put the numbers in the same column.
static_assert(kU.size() == 21 && kMU.size() == 21 && kFS.size() == 5);
static_assert(kPass.size() == 16 && kFail.size() == 16);
static_assert(kHw.size() == 23 && kPw.size() == 23 && kMw.size() == 23);
static_assert(kKN.size() == 5 && kKNm.size() == 8 && kM.size() == 4);

constexpr LineLayout kEmpty = layout("(/)");
constexpr LineLayout kText = layout("(A)");
constexpr LineLayout kValueRow = layout("(5X, A, F12.5, A)");
constexpr LineLayout kFactorRow = layout("(5X, A, F10.2, A)");

}  // namespace

WaterLoads computeWaterLoads(const DesignConditions& dc, const WallWeight& ww) {
  WaterLoads wl;
  wl.U = store(ext(dc.B) * ext(dc.Hw) * ext(kWaterUnitWeight));
  // The uplift acts at the middle of the base, so its arm is B / 2: U = 50 and B = 2 give 50.
  wl.MU = store(ext(wl.U) / 2 * ext(dc.B));
  // No water gives +Inf for a wall with weight, NaN for one without.
  wl.FS = store(ext(ww.W) / ext(wl.U));
  wl.Pw = store(ext(dc.Hw) * ext(dc.Hw) / 2);
  wl.Mw = store(ext(wl.Pw) * ext(dc.Hw) / 3);
  return wl;
}

void printWaterLoads(ReportChannel& out, const WaterLoads& wl, const DesignConditions& dc) {
  out.write(kEmpty);
  out.write(kText, {kTitle.view()});
  out.write(kValueRow, {kU.view(), wl.U, kKN.view()});
  out.write(kValueRow, {kMU.view(), wl.MU, kKNm.view()});
  out.write(kText, {kCheck.view()});
  // The verdict comes from buoyancyPassed, not from the printed digits: with two decimals, a
  // factor of 0.996 shows as 1.00.
  out.write(kFactorRow, {kFS.view(), wl.FS, wl.buoyancyPassed() ? kPass.view() : kFail.view()});
  // Only the report file gets a gap between the two blocks; on the console the second follows at
  // once.
  if (!out.isConsole()) out.write(kEmpty);
  out.write(kText, {kWater.view()});
  out.write(kValueRow, {kHw.view(), dc.Hw, kM.view()});
  out.write(kValueRow, {kPw.view(), wl.Pw, kM.view()});
  out.write(kValueRow, {kMw.view(), wl.Mw, kKNm.view()});
}

}  // namespace gw
