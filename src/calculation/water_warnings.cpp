// The outside water as the method treats it: left out of the seismic
// condition, and its pressure taken without the unit weight of water and
// in the direction of the earth pressure.
#include "calculation/warning_list.h"
#include "model/numeric_model.h"

namespace gw {

void addWaterWarnings(const DesignConditions& dc, const WaterLoads& wl, WarningList& out) {
  if (dc.Hw > 0.0f) {
    out.add(WarningCode::SeismicWaterIgnored, std::nullopt, "", [&]() -> WarningText {
      const std::string Hw = numberText(dc.Hw, 3);
      return {{{"Hw", dc.Hw}},
              joined({"Outside water stands in front of the wall (Hw = ", Hw,
                      " m), but the seismic condition leaves buoyancy and water pressure out entirely: "
                      "its checks are those of a wall without water."}),
              joined({"外水位があります（Hw = ", Hw,
                      " m）が、地震時の計算は浮力も水圧もまったく考慮していません。"
                      "地震時の照査は水がない状態に対するものです。"})};
    });
  }

  // A negative Hw (an input warning of its own) still enters ΣH through hw^2.
  if (dc.Hw > 0.0f || 0.0f > dc.Hw) {
    out.add(WarningCode::WaterPressureUnit, std::nullopt, "", [&]() -> WarningText {
      // What the pressure would be as a force: γw · hw² / 2.
      const float withUnitWeight = store(ext(kWaterUnitWeight) * (ext(dc.Hw) * ext(dc.Hw)) / 2);
      const std::string Pw = numberText(wl.Pw, 5);
      const std::string force = numberText(withUnitWeight, 5);
      return {{{"Hw", dc.Hw}, {"Pw", wl.Pw}, {"Pw_gamma_w", withUnitWeight}},
              joined({"The water pressure row uses Pw = hw^2 × 1/2 = ", Pw,
                      " without the unit weight of water: the report prints it in m, yet the normal condition "
                      "adds it to ΣH as a force, and in the same direction as the earth pressure, although water "
                      "standing in front of the wall pushes it toward the backfill. With γw = 9.8 kN/m3 it would be "
                      "γw × hw^2 / 2 = ",
                      force, " kN/m. Check the water effects separately."}),
              joined({"水圧の行は水の単位体積重量を掛けずに Pw = hw^2 × 1/2 = ", Pw,
                      " としています。単位は m と印字されていますが、常時の ΣH には力として、しかも土圧と同じ向きに"
                      "加えられています（壁の前面に立つ水は壁を背面側へ押します）。"
                      "γw = 9.8 kN/m3 を用いると γw × hw^2 / 2 = ",
                      force, " kN/m になります。水の影響は別途確認してください。"})};
    });
  }
}

}  // namespace gw
