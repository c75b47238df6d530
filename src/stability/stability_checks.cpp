/*
 * Turns the sums of a load summary into the overturning, sliding and bearing checks, and prints
 * them. Evaluation stores each figure with its limit and its verdict; printing only reads these,
 * so it decides nothing again and the words agree with the stored result. The eccentricity comes
 * first, because both ground reactions depend on it. Limits and wording follow the stability case
 * carried in the records.
 */
#include "stability/stability_checks.h"

#include "model/classic_limits.h"
#include "model/numeric_model.h"
#include "stability/case_rules.h"
#include "textio/cp932.h"
#include "textio/line_layout.h"

namespace gw {

namespace {

constexpr auto kOverturning = cp932("転倒に対する安全率");
constexpr auto kSliding = cp932("滑動に対する安全率");
constexpr auto kBearing = cp932("地盤反力");
static_assert(kOverturning.size() == 18 && kSliding.size() == 18 && kBearing.size() == 8);

// N-ary summation signs here, unlike the Greek sigma of the e caption.
constexpr auto kFsCaption = cp932("Fs = (μ×∑V + C×B) / ∑H ");
constexpr auto kQCaption = cp932("Q = ∑V / B × (1±6 × e / B) 注記：浮力は無視します");
static_assert(kFsCaption.size() == 28 && kQCaption.size() == 53);

constexpr auto kPassed = cp932("・・・O,K");
constexpr auto kFailed = cp932("・・・N,G");
static_assert(kPassed.size() == 9 && kFailed.size() == 9);

constexpr auto kToeBelow = cp932(" (kN/m2) つま先側 < ");
constexpr auto kToeAbove = cp932(" (kN/m2) つま先側 > ");
constexpr auto kHeelBelow = cp932(" (kN/m2) かかと側 < ");
constexpr auto kHeelAbove = cp932(" (kN/m2) かかと側 > ");
// The "<" and ">" texts have equal lengths, so the limit stands in the same column whether the
// check passes or fails.
static_assert(kToeBelow.size() == 20 && kToeAbove.size() == 20);
static_assert(kHeelBelow.size() == 20 && kHeelAbove.size() == 20);
constexpr auto kBearingPassed = cp932(" (kN/m2)・・・O,K");
constexpr auto kBearingFailed = cp932(" (kN/m2)・・・N,G");
static_assert(kBearingPassed.size() == 17 && kBearingFailed.size() == 17);

constexpr LineLayout kEmpty = layout("(/)");
constexpr LineLayout kIndented = layout("(5X, A)");
constexpr LineLayout kComparison = layout("(5X, F10.3, A, F10.3, A)");
constexpr LineLayout kFactor = layout("(5X, F10.3, A)");

// Ground reaction (Vq / B) * ((e * k) / B + 1) for k = 6 at the toe and
// k = -6 at the heel.
float groundReaction(const LoadSummary& ls, float B, float e, float k) {
  // With Vq = 90, B = 3 and e = 0.25, the mean pressure is 30 and the bracket is 1.5 at the toe
  // and 0.5 at the heel, giving 45 and 15.
  const Extended Vq = groundReactionLoad(ls);
  return store(Vq / ext(B) * ((ext(e) * ext(k)) / ext(B) + 1));
}

}  // namespace

Extended groundReactionLoad(const LoadSummary& ls) {
  // Where the limits ask for it, the buoyancy taken out of sumV is put back: 85 with U = 15 gives
  // 100. The result stays in extended precision for the division that follows.
  return classicLimits(ls.sc).addsBuoyancyBack ? ext(ls.sumV) + ext(ls.U) : ext(ls.sumV);
}

StabilityChecks evaluateStability(const LoadSummary& ls, const DesignConditions& dc) {
  const ClassicLimits& limits = classicLimits(ls.sc);
  StabilityChecks c;
  c.sc = ls.sc;
  c.Qallow = dc.*limits.Qallow;

  // Every decision is "greater than" between stored floats: equality and a
  // NaN on either side fail.
  c.e = store(ext(dc.B) / 2 - (ext(ls.Mx) - ext(ls.My)) / ext(ls.sumV));
  // A divisor of 6 with B = 3 gives a limit of 0.5.
  c.eLimit = store(ext(dc.B) / ext(limits.eDivisor));
  c.overturningPassed = c.eLimit > c.e;

  // Sliding uses sumV as it stands, with any buoyancy deducted, unlike the ground reaction. With
  // mu = 0.5, sumV = 90, C = 0 and sumH = 30, Fs is 1.5, which fails against a limit of 1.5.
  c.Fs = store((ext(dc.mu) * ext(ls.sumV) + ext(dc.C) * ext(dc.B)) / ext(ls.sumH));
  c.slidingPassed = c.Fs > limits.slidingFactor;

  // Uses the stored, rounded e, so e must be set before either reaction.
  c.Qtoe = groundReaction(ls, dc.B, c.e, 6.0f);
  c.toePassed = c.Qallow > c.Qtoe;
  c.Qheel = groundReaction(ls, dc.B, c.e, -6.0f);
  c.heelPassed = c.Qallow > c.Qheel;
  return c;
}

void printStabilityChecks(ReportChannel& out, const StabilityChecks& checks) {
  const CaseRules& rules = caseRules(checks.sc);

  out.write(kEmpty);
  out.writeHeading(kOverturning);
  // The channel decides the caption, because the seismic case words it differently in the file.
  out.write(kIndented, {out.isConsole() ? rules.eCaption : rules.fileECaption});
  bool ok = checks.overturningPassed;
  // One flag picks both the comparison sign and the verdict, so they cannot disagree; an exact tie
  // prints as ">" and fails.
  out.write(kComparison,
            {checks.e, ok ? rules.eBelow : rules.eAbove, checks.eLimit, ok ? kPassed.view() : kFailed.view()});

  out.write(kEmpty);
  out.writeHeading(kSliding);
  out.write(kIndented, {kFsCaption.view()});
  out.write(kFactor, {checks.Fs, checks.slidingPassed ? rules.slidingPassed : rules.slidingFailed});

  out.write(kEmpty);
  out.writeHeading(kBearing);
  out.write(kIndented, {kQCaption.view()});
  // Toe and heel are judged separately against the same allowable value, so one may pass while the
  // other fails.
  out.write(kComparison, {checks.Qtoe, checks.toePassed ? kToeBelow.view() : kToeAbove.view(), checks.Qallow,
                          checks.toePassed ? kBearingPassed.view() : kBearingFailed.view()});
  out.write(kComparison, {checks.Qheel, checks.heelPassed ? kHeelBelow.view() : kHeelAbove.view(), checks.Qallow,
                          checks.heelPassed ? kBearingPassed.view() : kBearingFailed.view()});
}

}  // namespace gw
