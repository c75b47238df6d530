// The trial wedge search: the maximum it records is the row before the
// first fall of the thrust, which is the active earth pressure only where
// the thrust has a single hump inside ω = 10..80.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "calculation/warning_list.h"

namespace gw {

namespace {

using Rows = std::array<WedgeRow, kWedgeRowCount>;

// The first row whose thrust lies below the one before it. This is the
// maximum rule of pickMaximum: its running maximum is always the thrust of
// the previous row, and the test is strict, so equal thrusts and NaNs are
// no fall.
std::optional<std::size_t> firstFall(const Rows& rows) {
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (rows[i - 1].pa > rows[i].pa) return i;
  return std::nullopt;
}

// The first row whose pa2 has the opposite sign of the one before it, where
// the wedges carry weight. pa2 = cos(ω - φ - δ - α) · cos θ is zero where
// φ + δ + α - ω = 90°; a stored cosine of a float is never exactly zero
// there, so a strict sign test finds the pole. Wedges without weight (no
// wall height, no surcharge) have no thrust to grow near it.
std::optional<std::size_t> firstPole(const Rows& rows) {
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const WedgeRow &before = rows[i - 1], &after = rows[i];
    const float a = before.pa2, b = after.pa2;
    const bool weighs = before.w != 0.0f || after.w != 0.0f;
    if (weighs && ((a > 0.0f && 0.0f > b) || (0.0f > a && b > 0.0f))) return i;
  }
  return std::nullopt;
}

// The row after the recorded one with the largest thrust above the
// recorded Pa (the first of equal ones).
std::optional<std::size_t> laterMaximum(const Rows& rows, const WedgeResult& result) {
  const int recorded = result.omega - kFirstOmega;
  if (recorded < 0 || recorded >= kWedgeRowCount) return std::nullopt;
  std::optional<std::size_t> best;
  float top = result.Pa;
  for (std::size_t j = static_cast<std::size_t>(recorded) + 1; j < rows.size(); ++j) {
    if (rows[j].pa > top) {
      top = rows[j].pa;
      best = j;
    }
  }
  return best;
}

std::string degrees(std::int32_t omega) { return std::to_string(omega) + "°"; }

}  // namespace

void addWedgeWarnings(const ConditionResult& r, WarningList& out) {
  const ConditionWords& w = conditionWords(r.sc);
  const Rows& rows = r.wedge.rows;
  const WedgeResult& result = r.wedge.result;
  const auto omegaValue = static_cast<float>(result.omega);

  if (!firstFall(rows)) {
    out.add(WarningCode::WedgeNoFall, r.sc, "", [&]() -> WarningText {
      const std::string recordedOmega = degrees(result.omega);
      const std::string Pa = numberText(result.Pa, 4);
      const std::string first = degrees(kFirstOmega), last = degrees(kLastOmega);
      return {{{"omega", omegaValue}, {"Pa", result.Pa}},
              joined({w.english, ": the trial wedge thrust never fell between ω = ", first, " and ", last,
                      ", so the search reports the last row, ", w.thrust, " = ", Pa, " kN/m at ω = ", recordedOmega,
                      ". The maximum may lie beyond the range searched."}),
              joined({w.japanese, "：試行くさびの土圧は ω = ", first, "〜", last,
                      " の間で一度も減少しませんでした。このため探索は最後の行 ω = ", recordedOmega, " の ", w.thrust,
                      " = ", Pa, " kN/m を最大としていますが、最大値は探索範囲の外にある可能性があります。"})};
    });
  }

  if (const std::optional<std::size_t> pole = firstPole(rows)) {
    out.add(WarningCode::WedgePole, r.sc, "", [&]() -> WarningText {
      const std::string recordedOmega = degrees(result.omega);
      const WedgeRow& before = rows[*pole - 1];
      const WedgeRow& after = rows[*pole];
      const std::string from = degrees(before.omega), to = degrees(after.omega);
      const std::string Pa = numberText(result.Pa, 4);
      return {{{"omegaBeforePole", static_cast<float>(before.omega)},
               {"omegaAfterPole", static_cast<float>(after.omega)},
               {"omega", omegaValue},
               {"Pa", result.Pa}},
              joined({w.english, ": the denominator ", w.pa2, " changes sign between ω = ", from, " and ω = ", to,
                      ": the thrust formula has a pole there (φ + δ + α - ω passes 90°), and the thrust grows "
                      "without bound next to it. The recorded maximum, ",
                      w.thrust, " = ", Pa, " kN/m at ω = ", recordedOmega,
                      ", is therefore not the active earth pressure."}),
              joined({w.japanese, "：分母 ", w.pa2, " の符号が ω = ", from, " と ω = ", to,
                      " の間で変わります。土圧の式はそこに極を持ち（φ + δ + α - ω が 90° を通過）、"
                      "その近くで土圧は限りなく大きくなります。したがって最大として採用された ω = ",
                      recordedOmega, " の ", w.thrust, " = ", Pa, " kN/m は主働土圧ではありません。"})};
    });
  }

  if (const std::optional<std::size_t> later = laterMaximum(rows, result)) {
    out.add(WarningCode::WedgeLaterMaximum, r.sc, "", [&]() -> WarningText {
      const std::string recordedOmega = degrees(result.omega);
      const WedgeRow& top = rows[*later];
      const std::string Pa = numberText(result.Pa, 4), PaLater = numberText(top.pa, 4);
      const std::string omegaLater = degrees(top.omega);
      return {{{"omega", omegaValue},
               {"Pa", result.Pa},
               {"omegaLater", static_cast<float>(top.omega)},
               {"PaLater", top.pa}},
              joined({w.english, ": the search takes the first fall of the thrust, ", w.thrust, " = ", Pa,
                      " kN/m at ω = ", recordedOmega, ", as the maximum, but a later row carries more: ", w.thrust,
                      " = ", PaLater, " kN/m at ω = ", omegaLater,
                      ". The first fall is only a local maximum, and the wall may be checked for too small an "
                      "earth pressure."}),
              joined({w.japanese, "：探索は土圧が最初に減少する直前の ω = ", recordedOmega, " の ", w.thrust, " = ", Pa,
                      " kN/m を最大としていますが、後の ω = ", omegaLater, " ではより大きい ", w.thrust, " = ", PaLater,
                      " kN/m になります。最初の減少は局所的な最大にすぎず、土圧を小さく見積もって照査している"
                      "可能性があります。"})};
    });
  }
}

}  // namespace gw
