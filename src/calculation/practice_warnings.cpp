// A criteria profile's warnings: its inputs out of their ranges, and where
// the trial wedge method stops holding: a back face that leans from the
// vertical beyond the angle at which a second slip plane forms in the
// backfill (practice/slip_plane.h).
#include "calculation/warning_list.h"
#include "model/numeric_model.h"
#include "practice/slip_plane.h"

namespace gw {

namespace {

// The lean is worked out afresh for the given KH, while alpha and beta come from the normal
// condition's wedge whatever condition `limits` names. Between two calls for one calculation only
// KH and the condition's wording differ, so a wall can pass in one condition and be warned of in
// another.
void addSecondSlipPlane(const Calculation& calc, const ProfileCondition& limits, float KH, WarningList& out) {
  const DesignConditions& dc = calc.conditions;
  const WedgeAngles& a = calc.normal.wedge.angles;
  const BackFaceLean lean = backFaceLean(dc, a.alpha, a.beta, KH);
  if (!lean.beyond) return;
  const float backFace = lean.alpha, beta = lean.beta, limit = lean.plane.angle;
  const SlipPlane& plane = lean.plane;
  const ConditionWords& w = conditionWords(limits.condition);
  // `add` runs the lambda before it returns, or not at all for a mask, so capturing the locals by
  // reference holds. Storing the lambda for later would leave these references dangling.
  out.add(WarningCode::SecondSlipPlane, std::nullopt, w.path, [&]() -> WarningText {
    const std::string alpha = numberText(backFace, 2), theta = numberText(limit, 2);
    const std::string kh = numberText(KH, 3), slope = numberText(beta, 2);
    const std::string phi = numberText(dc.phi, 2);
    // Without an active state there is no single angle to quote, so the sentence argues from the
    // slope and the seismic angle instead. For example, a slope of 20° with KH = 0.2 (arctan 0.2 =
    // 11.31°) makes 31.31°, more than phi = 30°.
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
    // theta2 is listed among the values in both cases, though the sentences quote it only when
    // there is an active state.
    return {
        {{"alpha", backFace}, {"theta2", limit}, {"beta", beta}, {"KH", KH}},
        joined({w.english, ": the back face leans ", alpha, "° from the vertical, more than ", why,
                ". The soil then slides on that plane rather than along the wall, and the trial wedges on the "
                "back face do not give the critical earth pressure: the condition's checks are not evaluated; "
                "reckon the thrust on the second slip plane."}),
        joined({w.japanese, "：背面の傾き ", alpha, "° が、", whyJa,
                "を超えています。土は壁面に沿わずにこの面ですべるため、壁背面での試行くさびは最大の土圧を"
                "与えません。この条件の照査は行いません（未照査）。第 2 すべり面に作用する土圧で照査してください。"})};
  });
}

// The base's adhesion and friction tied to the foundation ground: C above
// c_f; under road mu above tan phi_f, under residential mu above the
// enforcement order's value for the soil under the base.
void addGroundTies(const Calculation& calc, WarningList& out) {
  const DesignConditions& dc = calc.conditions;
  const PracticeInputs& in = calc.practice.inputs;
  // The test applies under every criteria and is skipped when c_f was not given. Equality passes:
  // C = 20 on c_f = 20 adds nothing, C = 21 does. It does not return, so a design can get the
  // adhesion and the friction warning together.
  if (in.c_f && dc.C > *in.c_f)
    out.add(WarningCode::AdhesionAboveGround, std::nullopt, "C", [&]() -> WarningText {
      const std::string C = numberText(dc.C, 3), c = numberText(*in.c_f, 3);
      return {{{"C", dc.C}, {"c_f", *in.c_f}},
              joined({"The base adhesion C = ", C, " kN/m2 exceeds the cohesion of the foundation ground c_f = ", c,
                      " kN/m2: the base cannot hold more than the ground it rests on."}),
              joined({"底版の付着力 C = ", C, " kN/m² が基礎地盤の粘着力 c = ", c,
                      " kN/m² を超えています。底版は地盤の強さ以上には抵抗できません。"})};
    });
  // The road branch returns on every path, so a road design is never measured against the soil
  // table below, even when base_soil is given.
  if (calc.criteria == Criteria::Road) {
    if (!in.phi_f) return;
    // phi_f is in degrees and is turned into radians first. With phi_f = 30° the limit is about
    // 0.577, so mu = 0.6 is warned of and mu = 0.5 is not.
    const float tanPhi = store(tanOf(store(ext(*in.phi_f) * ext(kDegToRad))));
    // Written as a negated "greater than" so that a NaN on either side also leaves without a
    // warning.
    if (!(dc.mu > tanPhi)) return;
    out.add(WarningCode::FrictionAboveGround, std::nullopt, "mu", [&]() -> WarningText {
      const std::string mu = numberText(dc.mu, 3), t = numberText(tanPhi, 3), phi = numberText(*in.phi_f, 2);
      return {{{"mu", dc.mu}, {"tan_phi_f", tanPhi}},
              joined({"The base friction mu = ", mu, " exceeds tan phi_f = ", t, " of the foundation ground (phi_f = ",
                      phi, "°): the base cannot hold more than the ground it rests on."}),
              joined({"底版の摩擦係数 μ = ", mu, " が基礎地盤の tan φ = ", t, "（φ = ", phi, "°）を超えています。"})};
    });
    return;
  }
  if (!in.base_soil) return;
  const BaseSoilWords* soil = baseSoilWords(*in.base_soil);
  // The null test must stay first: it keeps soil->mu from being read when the lookup finds no
  // words for the soil.
  if (soil == nullptr || !(dc.mu > soil->mu)) return;
  // The soil is recognised by its address in kBaseSoils, not by its contents. Reordering that
  // table would attach the gravel layer's proviso to another soil, and a lookup returning a copy
  // would never match.
  const bool clay = soil == &kBaseSoils[2];
  out.add(WarningCode::FrictionAboveGround, std::nullopt, "mu", [&]() -> WarningText {
    const std::string mu = numberText(dc.mu, 3), limit = numberText(soil->mu, 1);
    return {
        {{"mu", dc.mu}, {"mu_order", soil->mu}},
        joined({"The base friction mu = ", mu, " exceeds ", limit, ", the enforcement order's value for ", soil->word,
                clay ? " (that value itself only with the layer of gravel or sand under the base "
                       "the order asks for on such soil)"
                     : "",
                "."}),
        joined({"底版の摩擦係数 μ = ", mu, " が、施行令の表の ", soil->japanese, " の値 ", limit, " を超えています",
                clay ? "（この値も、施行令が求める底版下の砂利又は砂の層がある場合に限ります）" : "", "。"})};
  });
}

// The manual's medium earthquake takes KH = 0.20; a typed KH below it
// checks the body for less.
constexpr float kMediumEarthquakeKH = 0.20f;

void addMediumEarthquake(const Calculation& calc, WarningList& out) {
  const float KH = calc.conditions.KH;
  // Strictly below: a typed 0.20 passes, 0.15 is warned of, and so are zero and negative values. A
  // NaN compares false and adds nothing here.
  if (calc.criteria != Criteria::Residential || !(kMediumEarthquakeKH > KH)) return;
  out.add(WarningCode::MediumEarthquakeKH, std::nullopt, "KH", [&]() -> WarningText {
    const std::string kh = numberText(KH, 3);
    return {{{"KH", KH}},
            joined({"The typed KH = ", kh,
                    " is below 0.20, the medium earthquake's coefficient of the residential manual: the medium "
                    "earthquake is checked with the typed value."}),
            joined({"入力の設計水平震度 kh = ", kh,
                    " は宅地防災マニュアルの中地震時の 0.20 を下回っています。中地震時は入力の値で照査しています。"})};
  });
}

// The front levels run to Hw: above the wall's top the water stands over
// the crest, which the forces on the faces do not describe.
void addFrontWaterAboveWall(const DesignConditions& dc, WarningList& out) {
  // Water exactly level with the top is accepted: with H = 3, Hw = 3 gives nothing and Hw = 3.5
  // gives the warning.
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

// The least circle of a case on the edge of the range of centres or depths:
// a lower one may lie beyond it.
void addCircleOnEdge(const OverallCase& oc, WarningList& out) {
  // `evaluated` is asked first, so the edge flag of a case that was not evaluated never counts.
  if (!oc.evaluated || !oc.search.onEdge) return;
  const ConditionWords& w = conditionWords(oc.condition);
  const overall::Circle& c = oc.search.circle;
  const overall::SearchRange& r = oc.search.range;
  // The subject is the condition's path alone, so a case with water and one without share the same
  // code and subject; only the sentences and the numbers tell them apart.
  out.add(WarningCode::CircleOnSearchEdge, std::nullopt, w.path, [&]() -> WarningText {
    const std::string x = numberText(c.x, 3), y = numberText(c.y, 3), radius = numberText(c.radius, 3);
    const std::string range =
        joined({"x ", numberText(r.xMin, 3), " to ", numberText(r.xMax, 3), " m, y ", numberText(r.yMin, 3), " to ",
                numberText(r.yMax, 3), " m, depth to ", numberText(r.depthMax, 3), " m"});
    const std::string water = oc.water ? " (with water)" : "";
    return {
        {{"x", c.x}, {"y", c.y}, {"radius", c.radius}, {"Fs", oc.search.Fs}},
        joined({w.english, water, ": the least slip circle (centre ", x, ", ", y, " m, radius ", radius,
                " m) lies on the edge of the searched range (", range, "): a circle beyond it may give a lower Fs."}),
        joined({w.japanese, oc.water ? "（水位あり）" : "", "：最小の円弧（中心 ", x, ", ", y, " m、半径 ", radius,
                " m）が探索範囲（", range, "）の端にあります。範囲外により小さい Fs の円弧があるかもしれません。"})};
  });
}

}  // namespace

// Adds the warnings of a calculation with a criteria profile, and nothing when the profile is
// null. The order of the calls is the order in which the warnings are listed: the whole design
// first, then the second slip plane by condition, then the slip circles.
void addPracticeWarnings(const Calculation& calc, WarningList& out) {
  const PracticeResult& p = calc.practice;
  if (p.profile == nullptr) return;
  addPracticeInputWarnings(p.inputs, calc.conditions, out);
  addFrontWaterAboveWall(calc.conditions, out);
  addGroundTies(calc, out);
  addMediumEarthquake(calc, out);
  // Points at the condition last handled, null before the first. It refers to the limits' own
  // field and not to a copy, so those limits must outlive the loop.
  const CheckCondition* last = nullptr;
  for (const PracticeCondition& pc : p.all()) {
    // Only neighbours are compared, so entries of one condition must stand next to each other in
    // all(): A, A, B gives two checks, but A, B, A would give three and repeat A's warning. The KH
    // of the first entry in a run is the one used.
    if (last != nullptr && *last == pc.limits->condition) continue;  // the same condition without its water
    last = &pc.limits->condition;
    addSecondSlipPlane(calc, *pc.limits, pc.loads.KH, out);
  }
  // No case is skipped as a repeat here, since each has a search and a least circle of its own.
  for (const OverallCase& oc : p.overallCases()) addCircleOnEdge(oc, out);
}

}  // namespace gw
