// Why a profile's row is not evaluated (未照査), for the outputs that say so:
// a condition whose back face leans beyond its second slip plane has no
// thrust from the trial wedges, the bearing capacity and the slip circles
// need the foundation ground, and a search may find no circle that holds.
#pragma once

#include <cstddef>
#include <string_view>

#include "calculation/calculation.h"

namespace gw {

enum class UnevaluatedReason : unsigned char { SecondSlipPlane, FoundationGround, NoSlipCircle };
inline constexpr std::size_t kUnevaluatedReasons = 3;

struct UnevaluatedWords {
  std::string_view brief;     // in place of the value: "第 2 すべり面の外"
  std::string_view sentence;  // below the table of verdicts, ending with 。
};

// The reason of `row`, which is not evaluated.
UnevaluatedReason unevaluatedReason(const Calculation& calc, const CheckRow& row);

const UnevaluatedWords& unevaluatedWords(UnevaluatedReason reason);

}  // namespace gw
