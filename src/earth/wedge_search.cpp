#include "earth/wedge_search.h"

#include "model/numeric_model.h"

namespace gw {

namespace {

// The area of the wedge below the level hb above the base (m2): the lower
// triangle, whose width grows as l1 z / H, and above the wall's top the
// upper part, whose width runs linearly from l2 to l3 over its height lh.
Extended areaBelow(const WedgeInputs& in, const WedgeRow& r) {
  const Extended z = ext(in.hb), H = ext(in.H);
  if (z <= H) return z * z * ext(r.l1) / (2 * H);
  if (!(r.lh > 0.0f)) return ext(r.ta1);
  const Extended lh = ext(r.lh);
  const Extended t = z - H < lh ? z - H : lh;
  return ext(r.ta1) + ext(r.l2) * t + (ext(r.l3) - ext(r.l2)) * t * t / (2 * lh);
}

// The wedge with the backfill wet to hb. Below hb the soil weighs its
// buoyant weight (gamma_sat - gamma_w) and the pore water's pressure on the
// plane and on the back face is left out of the equilibrium (the two are
// the same statement); the earthquake's inertia below hb is that of the
// saturated soil, the pore water moving with it. With Wa above hb (the
// surcharge included), Wb' and Wsat below:
//
//   Pa = ((Wa + Wb') sin(w - phi) + KH (Wa + Wsat) cos(w - phi)) / cos(w - phi - delta - alpha)
//
// which is the dry row's W sin(w - phi + theta) / (cos(...) cos theta) when
// nothing is wet.
void wetThrust(const WedgeInputs& in, WedgeTrig& trig, std::int32_t omega, WedgeRow& r) {
  const Extended below = areaBelow(in, r);
  const Extended above = ext(r.ta1) + ext(r.ta2) - below;
  const Extended buoyant = below * (ext(in.gamma_sat) - ext(in.gamma_w));
  const Extended saturated = below * ext(in.gamma_sat);
  const Extended dryPart = above * ext(in.gamma_d);
  r.wd = store(dryPart + buoyant);
  r.w = store(ext(r.wd) + ext(r.wq));
  const Extended effective = dryPart + buoyant + ext(r.wq);
  const Extended moving = dryPart + saturated + ext(r.wq);
  const Extended kh = in.formula == StabilityCase::Seismic ? trig.tanTheta() : 0;
  r.pa =
      store((effective * trig.sinOmegaPhi(omega) + kh * moving * trig.cosOmegaPhi(omega)) / trig.cosThrustPlane(omega));
}

}  // namespace

// The normal condition is the seismic formula with theta = 0 and the
// surcharge: sin(x + 0) is sin(x), and cos(x) stored and multiplied by
// cos(0) = 1 is cos(x) stored, bit for bit.
WedgeRow trialWedge(const WedgeInputs& in, WedgeTrig& trig, std::int32_t omega) {
  WedgeRow r;
  r.omega = omega;

  const Extended widthPerHeight = tanFromVertical(omega);
  r.l1 = store(widthPerHeight * ext(in.H) + ext(in.B3));
  r.l2 = store(ext(r.l1) - ext(in.L));
  r.ta1 = store(ext(in.H) * ext(r.l1) / 2);

  if (0.0f > r.l2) {
    // The plane reaches the wall-top level on the level stretch, in front of
    // the toe of the embankment: no soil lies above that level in the wedge,
    // and no surcharge, which acts only beyond the top of the slope.
    r.l3 = 0;
    r.lh = 0;
    r.ta2 = 0;
  } else {
    const float beforeTan = store(ext(r.l2) - ext(in.Ho) * ext(in.N));
    r.l3 = store(ext(beforeTan) + widthPerHeight * ext(in.Ho));
    r.lh = in.Ho;

    // The plane meets the embankment slope below its top: the upper part of
    // the wedge is the triangle under the slope, of height lh.
    if (0.0f > r.l3) {
      r.l3 = 0;
      const float beforeSin = store(trig.sinBeta() * ext(r.l2));
      const float s = store(ext(beforeSin) / trig.sinPsi(omega));  // along the plane, up to the slope
      r.lh = store(sinOmega(omega) * ext(s));
    }
    r.ta2 = store((ext(r.l2) + ext(r.l3)) / 2 * ext(r.lh));
  }

  r.wd = store((ext(r.ta1) + ext(r.ta2)) * ext(in.gamma_d));
  r.wq = store(ext(in.q) * ext(r.l3));
  r.w = store(ext(r.wd) + ext(r.wq));

  r.pa1 = trig.pa1(omega);
  r.pa2 = trig.pa2(omega);
  if (in.hb > 0.0f) {
    wetThrust(in, trig, omega, r);
    return r;
  }
  r.pa = store(ext(r.pa1) / ext(r.pa2) * ext(r.w));
  return r;
}

bool MaximumRule::add(float thrust) {
  if (fell_) return true;
  if (running_ > thrust) {
    fell_ = true;
    return true;
  }
  running_ = thrust;
  ++rows_;
  return false;
}

WedgeMaximum MaximumRule::result() const {
  // After a fall, the row before it with the running maximum. No row fell:
  // the last row, omega 80, with its thrust (the running maximum). Nothing
  // carries over from an earlier search.
  if (fell_) return {kFirstOmega + rows_ - 1, running_};
  return {kLastOmega, running_};
}

WedgeMaximum pickMaximum(std::span<const float, kWedgeRowCount> thrusts) {
  MaximumRule rule;
  for (float P : thrusts)
    if (rule.add(P)) break;
  return rule.result();
}

float pointOfActionX(float B, Extended tanAlpha, float y) { return store(ext(B) - tanAlpha * ext(y)); }

WedgeResult wedgeResult(const WedgeInputs& in, float B, const WedgeMaximum& top, WedgeTrig& trig) {
  WedgeResult res;
  res.omega = top.omega;
  res.Pa = top.Pa;
  res.Pah = store(trig.cosDeltaAlpha() * ext(res.Pa));
  res.Pav = store(trig.sinDeltaAlpha() * ext(res.Pa));
  res.y = store(ext(in.H) / 3);
  res.x = pointOfActionX(B, trig.tanAlpha(), res.y);
  return res;
}

WedgeSearch searchWedge(const WedgeInputs& in, float B) {
  WedgeTrig trig;
  trig.use(wedgeAngles(in));

  WedgeSearch search;
  search.angles = trig.angles();
  std::array<float, kWedgeRowCount> thrusts{};
  for (std::size_t i = 0; i < search.rows.size(); ++i) {
    search.rows[i] = trialWedge(in, trig, static_cast<std::int32_t>(kFirstOmega + i));
    thrusts[i] = search.rows[i].pa;
  }
  search.result = wedgeResult(in, B, pickMaximum(thrusts), trig);
  return search;
}

WedgeSearch searchWedge(const DesignConditions& dc, StabilityCase sc) { return searchWedge(wedgeInputs(dc, sc), dc.B); }

}  // namespace gw
