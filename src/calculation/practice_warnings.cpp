// A criteria profile's warnings: its inputs out of their ranges, and where
// the trial wedge method stops holding: a back face that leans from the
// vertical beyond the angle at which a second slip plane forms in the
// backfill (practice/slip_plane.h).
#include "calculation/warning_list.h"
#include "model/numeric_model.h"
#include "practice/slip_plane.h"

namespace gw {

namespace {

void addSecondSlipPlane(const Calculation& calc, const ProfileCondition& limits, float KH, WarningList& out) {
  const DesignConditions& dc = calc.conditions;
  const Extended degree = ext(kDegToRad);
  const WedgeAngles& a = calc.normal.wedge.angles;
  const float backFace = store(ext(a.alpha) / degree);
  // The embankment's slope where one stands; a level backfill otherwise.
  const float beta = dc.Ho > 0.0f ? store(ext(a.beta) / degree) : 0.0f;
  const SlipPlane plane = secondSlipPlane(dc.phi, beta, KH);
  const float limit = plane.angle;
  if (!(backFace > limit)) return;
  const ConditionWords& w = conditionWords(limits.condition);
  out.add(WarningCode::SecondSlipPlane, std::nullopt, w.path, [&]() -> WarningText {
    const std::string alpha = numberText(backFace, 2), theta = numberText(limit, 2);
    const std::string kh = numberText(KH, 3), slope = numberText(beta, 2);
    const std::string phi = numberText(dc.phi, 2);
    const std::string why = plane.activeState
                                ? joined({"the angle of a second slip plane in the backfill, theta_2 = ", theta,
                                          "° (phi = ", phi, "°, backfill slope ", slope, "°, KH = ", kh, ")"})
                                : joined({"any inclination: the backfill slope ", slope,
                                          "° with the seismic angle arctan KH (KH = ", kh, ") exceeds phi = ", phi,
                                          "°, so the backfill has no active state and a second slip plane may "
                                          "rise from the heel at any angle"});
    const std::string whyJa =
        plane.activeState ? joined({"背面土中に第 2 すべり面が生じる角度 θ2 = ", theta, "°（φ = ", phi,
                                    "°、背面の勾配 ", slope, "°、kh = ", kh, "）"})
                          : joined({"どの傾きも（背面の勾配 ", slope, "° に地震時合成角 tan⁻¹ kh（kh = ", kh,
                                    "）を加えると φ = ", phi,
                                    "° を超え、背面土に主働状態がないため、第 2 すべり面がどの角度にも生じえます）"});
    return {{{"alpha", backFace}, {"theta2", limit}, {"beta", beta}, {"KH", KH}},
            joined({w.english, ": the back face leans ", alpha, "° from the vertical, more than ", why,
                    ". The soil then slides on that plane rather than along the wall, and the trial wedges on the "
                    "back face do not give the critical earth pressure: reckon it on the second slip plane."}),
            joined({w.japanese, "：背面の傾き ", alpha, "° が、", whyJa,
                    "を超えています。土は壁面に沿わずにこの面ですべるため、壁背面での試行くさびは最大の土圧を"
                    "与えません。第 2 すべり面に作用する土圧で照査してください。"})};
  });
}

// The front levels run to Hw: above the wall's top the water stands over
// the crest, which the forces on the faces do not describe.
void addFrontWaterAboveWall(const DesignConditions& dc, WarningList& out) {
  if (!(dc.Hw > dc.H)) return;
  out.add(WarningCode::FrontWaterAboveWall, std::nullopt, "Hw", [&]() -> WarningText {
    const std::string Hw = numberText(dc.Hw, 3), H = numberText(dc.H, 3);
    return {{{"Hw", dc.Hw}, {"H", dc.H}},
            joined({"The front water (Hw = ", Hw, " m) stands above the wall's top (H = ", H,
                    " m): the profile checks the front levels up to Hw with the water's pressure on the faces "
                    "alone; the water over the crest and behind a submerged wall are not reckoned."}),
            joined({"外水位（Hw = ", Hw, " m）が擁壁の天端（H = ", H,
                    " m）より高くなっています。Hw までの各水位で壁面の水圧のみを考えて照査しており、"
                    "天端を越える水の影響は考慮していません。"})};
  });
}

}  // namespace

void addPracticeWarnings(const Calculation& calc, WarningList& out) {
  const PracticeResult& p = calc.practice;
  if (p.profile == nullptr) return;
  addPracticeInputWarnings(p.inputs, calc.conditions, out);
  addFrontWaterAboveWall(calc.conditions, out);
  const CheckCondition* last = nullptr;
  for (const PracticeCondition& pc : p.all()) {
    if (last != nullptr && *last == pc.limits->condition) continue;  // the same condition without its water
    last = &pc.limits->condition;
    addSecondSlipPlane(calc, *pc.limits, pc.loads.KH, out);
  }
}

}  // namespace gw
