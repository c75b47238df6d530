#include "earth/wedge_search.h"

#include <limits>

#include "model/numeric_model.h"

namespace gw {

namespace {

// The first row always becomes the running maximum, however far below zero
// its thrust lies.
constexpr float kNoMaximumYet = -std::numeric_limits<float>::infinity();

// What sets the two conditions apart in the thrust of a wedge. The normal
// condition is the seismic formula with theta = 0: sin(x + 0) is sin(x), and
// cos(x) stored and multiplied by cos(0) = 1 is cos(x) stored, bit for bit.
struct CaseRule {
  float delta;      // wall friction angle (rad)
  float theta;      // seismic angle arctan(KH) (rad)
  float surcharge;  // load on the backfill top (kN/m2); none in an earthquake
};

CaseRule ruleFor(StabilityCase sc, const DesignConditions& dc, float phir) {
  if (sc == StabilityCase::Seismic) return {store(ext(phir) / 2), store(atanOf(dc.KH)), 0.0f};
  return {store((ext(phir) + ext(phir)) / 3), 0.0f, dc.q};
}

// The angles shared by every row of one search.
struct SearchAngles {
  float phir;   // internal friction angle (rad)
  float alpha;  // inclination of the back face from the vertical (rad)
  CaseRule rule;
};

float radians(std::int32_t degrees) { return store(static_cast<Extended>(degrees) * ext(kDegToRad)); }

// The wedge whose failure plane rises from the heel at omega degrees.
WedgeRow trialWedge(const DesignConditions& dc, const SearchAngles& angles, std::int32_t omega) {
  WedgeRow r;
  r.omega = omega;

  const float fromVertical = radians(90 - omega);
  r.l1 = store(tanOf(fromVertical) * ext(dc.H) + ext(dc.B3));
  r.l2 = store(ext(r.l1) - ext(dc.L));
  r.ta1 = store(ext(dc.H) * ext(r.l1) / 2);

  if (0.0f > r.l2) {
    // The plane reaches the wall-top level on the level stretch, in front of
    // the toe of the embankment: no soil lies above that level in the wedge,
    // and no surcharge, which acts only beyond the top of the slope.
    r.l3 = 0;
    r.lh = 0;
    r.ta2 = 0;
  } else {
    const float beforeTan = store(ext(r.l2) - ext(dc.Ho) * ext(dc.N));
    r.l3 = store(ext(beforeTan) + tanOf(fromVertical) * ext(dc.Ho));
    r.lh = dc.Ho;

    // The plane meets the embankment slope below its top: the upper part of
    // the wedge is the triangle under the slope, of height lh.
    if (0.0f > r.l3) {
      r.l3 = 0;
      const float wr = radians(omega);
      const float beta = store(atanOf(store(1 / ext(dc.N))));  // the slope's angle
      const float psi = store((ext(kPi) - ext(beta)) - (ext(kPi) - ext(wr)));
      const float beforeSin = store(sinOf(beta) * ext(r.l2));
      const float s = store(ext(beforeSin) / sinOf(psi));  // along the plane, up to the slope
      r.lh = store(sinOf(wr) * ext(s));
    }
    r.ta2 = store((ext(r.l2) + ext(r.l3)) / 2 * ext(r.lh));
  }

  r.wd = store((ext(r.ta1) + ext(r.ta2)) * ext(dc.gamma_d));
  r.wq = store(ext(angles.rule.surcharge) * ext(r.l3));
  r.w = store(ext(r.wd) + ext(r.wq));

  const float wr = radians(omega);
  const float phir = angles.phir;
  const CaseRule& c = angles.rule;
  r.pa1 = store(sinOf(store((ext(wr) - ext(phir)) + ext(c.theta))));
  const float beforeCos = store(cosOf(store(((ext(wr) - ext(phir)) - ext(c.delta)) - ext(angles.alpha))));
  r.pa2 = store(ext(beforeCos) * cosOf(c.theta));
  r.pa = store(ext(r.pa1) / ext(r.pa2) * ext(r.w));
  return r;
}

}  // namespace

WedgeMaximum pickMaximum(std::span<const float, kWedgeRowCount> thrusts) {
  float M = kNoMaximumYet;
  for (std::size_t i = 0; i < thrusts.size(); ++i) {
    const float P = thrusts[i];
    if (M > P) return {static_cast<std::int32_t>(kFirstOmega + i) - 1, M};
    M = P;
  }
  // No row fell: the result is the last row, omega 80, with its thrust (the
  // running maximum). Nothing carries over from an earlier search.
  return {kLastOmega, M};
}

WedgeSearch searchWedge(const DesignConditions& dc, StabilityCase sc) {
  SearchAngles a;
  a.phir = store(ext(dc.phi) * ext(kDegToRad));
  a.rule = ruleFor(sc, dc, a.phir);
  a.alpha = store(atanOf(store(ext(dc.B3) / ext(dc.H))));

  WedgeSearch search;
  search.angles = {a.phir, a.rule.delta, a.alpha, a.rule.theta, store(atanOf(store(1 / ext(dc.N))))};
  std::array<float, kWedgeRowCount> thrusts{};
  for (std::size_t i = 0; i < search.rows.size(); ++i) {
    search.rows[i] = trialWedge(dc, a, static_cast<std::int32_t>(kFirstOmega + i));
    thrusts[i] = search.rows[i].pa;
  }

  const WedgeMaximum top = pickMaximum(thrusts);
  WedgeResult& res = search.result;
  res.omega = top.omega;
  res.Pa = top.Pa;
  const float deltaAlpha = store(ext(a.rule.delta) + ext(a.alpha));
  res.Pah = store(cosOf(deltaAlpha) * ext(res.Pa));
  res.Pav = store(sinOf(deltaAlpha) * ext(res.Pa));
  res.y = store(ext(dc.H) / 3);
  res.x = store(ext(dc.B) - tanOf(a.alpha) * ext(res.y));
  return search;
}

}  // namespace gw
