/*
 * Picks the reason for an unevaluated row from its kind, the inputs given and its condition, then
 * looks up the Japanese wording by the reason's number.
 */
#include "calculation/unevaluated_reason.h"

#include <array>

namespace gw {

namespace {

// Indexed by the enum's value, so the entries must keep the order of UnevaluatedReason.
constexpr std::array<UnevaluatedWords, kUnevaluatedReasons> kWords{{
    {"第 2 すべり面の外", "背面の傾きが第 2 すべり面を超える条件は、試行くさびが土圧を与えないため照査できません。"},
    {"基礎地盤の入力なし", "基礎地盤の入力（c_f, phi_f, gamma_f1, gamma_f2, D_f）がないため照査できません。"},
    {"すべり円なし", "探索の範囲に安全率の求まるすべり円がないため照査できません。"},
}};

}  // namespace

UnevaluatedReason unevaluatedReason(const Calculation& calc, const CheckRow& row) {
  if (row.kind == CheckKind::OverallStability)
    return foundationGiven(calc.practice.inputs) ? UnevaluatedReason::NoSlipCircle
                                                 : UnevaluatedReason::FoundationGround;
  // A slip plane outranks missing ground inputs, which are the fallback.
  for (const PracticeCondition& pc : calc.practice.all())
    if (pc.beyondSlipPlane && pc.limits->condition == row.condition) return UnevaluatedReason::SecondSlipPlane;
  return UnevaluatedReason::FoundationGround;
}

const UnevaluatedWords& unevaluatedWords(UnevaluatedReason reason) { return kWords[static_cast<std::size_t>(reason)]; }

}  // namespace gw
