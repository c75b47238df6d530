// The base: the printed ground reactions assume the trapezoid
// Q = V / B × (1 ± 6e / B), which holds only while the whole base is in
// compression (|e| <= B/6), and the overturning check tests e < limit
// with the sign of e.
#include <cmath>

#include "calculation/warning_list.h"
#include "model/classic_limits.h"
#include "model/numeric_model.h"
#include "stability/stability_checks.h"

namespace gw {

namespace {

// The base as the warnings see it.
struct Base {
  const ConditionResult& r;
  const ConditionWords& w;
  float V;  // the load of the ground reaction, stored
  // Finite and greater than 0 by the time an add function sees it; V is finite too, but may be 0
  // or negative in addNoDownwardLoad.
  float B;

  // Only the formula's wording depends on the condition; the number is the stored V either way.
  std::string VText() const {
    const std::string_view formula = classicLimits(r.sc).addsBuoyancyBack ? "ΣV + U" : "ΣV";
    return joined({"V = ", formula, " = ", numberText(V, 5), " kN"});
  }
};

// Called for a negative edge reaction while the resultant is still inside the base. With B = 3, V
// = 120 and e = 0.6 the trapezoid gives 40 × (1 - 1.2) = -8 at the heel, and the triangle under
// the toe peaks at 240 / (3 × 0.9) = 88.9. The peak shown is the stored qmax; the text only quotes
// its formula.
void addTension(const Base& b, bool atHeel, WarningList& out) {
  const StabilityChecks& c = b.r.checks;
  const ConditionWords& w = b.w;
  out.add(atHeel ? WarningCode::HeelTension : WarningCode::ToeTension, b.r.sc, "", [&]() -> WarningText {
    const float Q = atHeel ? c.Qheel : c.Qtoe;
    // The value list carries B/6 as a positive number for both edges; only the text puts the minus
    // sign on the toe's limit.
    const float B6 = store(ext(b.B) / 6);
    const float qmax = b.r.reaction.qmax;
    // Compared on the floats and not on their printed forms, so two numbers that print alike can
    // still differ here. Equality does not exceed.
    const bool exceeds = qmax > c.Qallow;
    const std::string e = numberText(c.e, 3), q = numberText(qmax, 3), Qallow = numberText(c.Qallow, 3);
    const std::string Qtext = joined({atHeel ? "Qheel = " : "Qtoe = ", numberText(Q, 3), " kN/m2"});
    const std::string limit = joined({atHeel ? "B/6 = " : "-B/6 = ", numberText(atHeel ? B6 : -B6, 3), " m"});
    // e is negative when the toe lifts, so the sign makes the bracket B/2 - |e| on either side:
    // the distance from the resultant to the nearer edge, a third of the triangle's width.
    const std::string_view sign = atHeel ? "-" : "+";
    return {{{atHeel ? "Qheel" : "Qtoe", Q}, {"e", c.e}, {"B/6", B6}, {"V", b.V}, {"qmax", qmax}, {"Qallow", c.Qallow}},
            joined({w.english,
                    ": the ground reaction at the ",
                    atHeel ? "heel" : "toe",
                    " is negative (",
                    Qtext,
                    ", with e = ",
                    e,
                    " m beyond ",
                    limit,
                    "). The base lifts off at the ",
                    atHeel ? "heel" : "toe",
                    ", so the trapezoidal formula no longer holds. Without tension the pressure is a triangle "
                    "under the ",
                    atHeel ? "toe" : "heel",
                    " with its peak q_max = 2V / (3(B/2 ",
                    sign,
                    " e)) = ",
                    q,
                    " kN/m2 (",
                    b.VText(),
                    "), which ",
                    exceeds ? "exceeds " : "does not exceed ",
                    w.Qallow,
                    " = ",
                    Qallow,
                    " kN/m2",
                    exceeds ? ": the bearing capacity is not sufficient." : "."}),
            joined({w.japanese,
                    "：",
                    atHeel ? "かかと" : "つま先",
                    "側の地盤反力が負です（",
                    Qtext,
                    "、e = ",
                    e,
                    " m が ",
                    limit,
                    " を超えています）。底版の",
                    atHeel ? "かかと" : "つま先",
                    "側が浮き上がるため、台形分布の式は成り立ちません。引張りを考えない三角形分布では、",
                    atHeel ? "つま先" : "かかと",
                    "の最大地盤反力は q_max = 2V / (3(B/2 ",
                    sign,
                    " e)) = ",
                    q,
                    " kN/m2（",
                    b.VText(),
                    "）となり、許容支持力 ",
                    w.Qallow,
                    " = ",
                    Qallow,
                    " kN/m2 を",
                    exceeds ? "超えます。支持力が不足しています。" : "超えません。"})};
  });
}

// Shares its warning code with addOutsideBase, but addBaseWarnings returns after this one, so a
// single call adds at most one of the two. The value lists tell them apart: this one has sumV and
// no e.
void addNoDownwardLoad(const Base& b, WarningList& out) {
  const LoadSummary& ls = b.r.loads;
  const ConditionWords& w = b.w;
  out.add(WarningCode::ResultantOutsideBase, b.r.sc, "", [&]() -> WarningText {
    // The load that is not positive: ΣV, or else ΣV + U.
    const std::string load = ls.sumV > 0.0f ? b.VText() : joined({"ΣV = ", numberText(ls.sumV, 5), " kN"});
    return {{{"sumV", ls.sumV}, {"V", b.V}},
            joined({w.english, ": the vertical load does not press the wall onto the ground (", load,
                    "). The eccentricity e and the ground reactions printed have no meaning."}),
            joined({w.japanese, "：鉛直荷重が壁を地盤に押し付けていません（", load,
                    "）。印字された偏心量 e と地盤反力には意味がありません。"})};
  });
}

// halfB comes from the caller, so the text shows the same number that was tested.
void addOutsideBase(const Base& b, float halfB, WarningList& out) {
  const StabilityChecks& c = b.r.checks;
  const ConditionWords& w = b.w;
  out.add(WarningCode::ResultantOutsideBase, b.r.sc, "", [&]() -> WarningText {
    const std::string e = numberText(c.e, 3), half = numberText(halfB, 3);
    return {{{"e", c.e}, {"B/2", halfB}, {"V", b.V}},
            joined({w.english, ": the resultant lies outside the base (e = ", e, " m, |e| ≥ B/2 = ", half,
                    " m). No part of the base is in compression, so neither the trapezoidal nor the triangular "
                    "distribution of the ground reaction applies: the wall is not stable against overturning."}),
            joined({w.japanese, "：合力の作用位置が底版の外にあります（e = ", e, " m、|e| ≥ B/2 = ", half,
                    " m）。底版に圧縮を受ける部分がなく、地盤反力の台形分布も三角形分布も成り立ちません。"
                    "擁壁は転倒に対して安定しません。"})};
  });
}

// With eLimit = 0.5 and e = -0.7 the test e < 0.5 passes, while e lies below -0.5. The value list
// keeps eLimit with its own sign; the text shows it negated.
void addHeelSideEccentricity(const Base& b, WarningList& out) {
  const StabilityChecks& c = b.r.checks;
  const ConditionWords& w = b.w;
  out.add(WarningCode::EccentricityHeelSide, b.r.sc, "", [&]() -> WarningText {
    const std::string e = numberText(c.e, 3), limit = numberText(-c.eLimit, 3);
    return {{{"e", c.e}, {"eLimit", c.eLimit}},
            joined({w.english, ": e = ", e, " m lies beyond -", w.eLimit, " = ", limit,
                    " m on the heel side. The printed overturning check tests only e < ", w.eLimit, ", not |e| < ",
                    w.eLimit, ", so it passes although the resultant lies outside the permitted band."}),
            joined({w.japanese, "：e = ", e, " m がかかと側で -", w.eLimit, " = ", limit,
                    " m を超えています。印字される転倒の照査は e < ", w.eLimit, " だけを調べ、|e| < ", w.eLimit,
                    " を調べないため、合力が許容範囲の外にあっても O,K となります。"})};
  });
}

}  // namespace

// The tests go from the inputs to what is derived from them, and each relies on those before it. A
// base width or load that cannot be used adds no warning at all.
void addBaseWarnings(const ConditionResult& r, const DesignConditions& dc, WarningList& out) {
  const Base b{r, conditionWords(r.sc), store(groundReactionLoad(r.loads)), dc.B};
  const StabilityChecks& c = r.checks;
  if (!std::isfinite(b.B) || !(b.B > 0.0f) || !std::isfinite(b.V) || !std::isfinite(r.loads.sumV)) return;

  // Zero counts as no downward load. Returning here keeps the tests on e from running, since the
  // warning itself calls e meaningless.
  if (!(r.loads.sumV > 0.0f) || !(b.V > 0.0f)) {
    addNoDownwardLoad(b, out);
    return;
  }
  // Stands after the load test, so that an e that is not finite cannot hide the warning about the
  // load.
  if (!std::isfinite(c.e)) return;

  const float halfB = store(ext(b.B) / 2);
  // A resultant exactly on the edge is outside: B = 3 with e = 1.5 or -1.5 lands here. The tension
  // warnings are then left out, because their triangle would have no width.
  if (!(halfB > std::fabs(c.e))) {
    addOutsideBase(b, halfB, out);
  } else {
    // A reaction of exactly 0 is not tension, so e at B/6 itself stays silent.
    if (0.0f > c.Qheel) addTension(b, true, out);
    if (0.0f > c.Qtoe) addTension(b, false, out);
  }
  // Tested apart from the branches above, so it can join either the outside-base or a tension
  // warning. e equal to -eLimit is still within the band.
  if (-c.eLimit > c.e) addHeelSideEccentricity(b, out);
}

}  // namespace gw
