/*
 * Sums the forces on a wall, or on a part of it, about its front bottom edge. momentsAboutToe
 * forms each force, then its lever arm and moment, then the totals V, H, Mr and Mo; toeMoments
 * adds the eccentricity, effective width and ground reaction, which need those totals first. Every
 * intermediate value passes through store before it is reused, so regrouping terms can change the
 * last bits.
 */
#include "practice/toe_moments.h"

#include <cmath>

namespace gw {

ToeMoments momentsAboutToe(const ToeLoads& in) {
  const DesignConditions& dc = in.dc;
  const WallWeight& w = in.wall;
  const WedgeResult& t = in.thrust;
  ToeMoments m;
  m.KH = in.KH;
  m.hw = in.hw;
  m.gamma_w = in.gamma_w;

  const Extended hw = ext(in.hw), gw = ext(in.gamma_w), hb = ext(in.hb);
  m.hb = in.hb;
  m.Hk = store(ext(in.KH) * ext(w.W));
  const bool level = in.hb == in.hw;  // the same water on both sides: a uniform uplift
  if (!in.uplift) m.U = 0.0f;
  else if (level) m.U = store(ext(dc.B) * hw * gw);
  else m.U = store(ext(dc.B) * (hw + hb) * gw / 2);
  m.Pb = store(gw * hb * hb / 2);
  m.Wb = store(ext(m.Pb) * ext(dc.N2));
  m.Ps = store(gw * hw * hw / 2);
  m.Ww = store(gw * hw * hw / 2 * ext(dc.N1));
  m.Pd = store(ext(in.KH) * gw * hw * hw * 7 / 12);

  // The moments of the rows, each stored as the classic load summary stores them.
  m.xWw = store(hw * ext(dc.N1) / 3);
  m.yPs = store(hw / 3);
  m.yPd = store(hw * 2 / 5);
  m.MW = store(ext(w.W) * ext(w.Lx));
  m.MPav = store(ext(t.Pav) * ext(t.x));
  m.MWw = store(ext(m.Ww) * hw * ext(dc.N1) / 3);
  m.MPs = store(ext(m.Ps) * hw / 3);
  m.MPah = store(ext(t.Pah) * ext(t.y));
  m.MHk = store(ext(w.Ly) * ext(m.Hk));
  m.MPd = store(ext(m.Pd) * hw * 2 / 5);
  // Equal levels use the plain half-width arm, and the second test keeps the divisor 3(hw + hb)
  // above zero. For B = 3, hw = 1, hb = 2 the other branch gives xU = 15/9 = 1.67, beyond the
  // middle toward the heel where the pressure is higher.
  if (level || !(hw + hb > 0)) {
    m.xU = store(ext(dc.B) / 2);
    m.MU = store(ext(m.U) / 2 * ext(dc.B));
  } else {
    m.xU = store(ext(dc.B) * (hw + 2 * hb) / (3 * (hw + hb)));
    m.MU = store(ext(m.U) * ext(m.xU));
  }
  m.yPb = store(hb / 3);
  m.xWb = store(ext(dc.B) - hb * ext(dc.N2) / 3);
  m.MPb = store(ext(m.Pb) * hb / 3);
  m.MWb = store(ext(m.Wb) * ext(m.xWb));

  // The backfill's water enters last: a dry backfill adds exact zeros.
  m.V = store(ext(w.W) + ext(t.Pav) + ext(m.Ww) - ext(m.U) + ext(m.Wb));
  m.H = store(ext(t.Pah) + ext(m.Hk) + ext(m.Pd) - ext(m.Ps) + ext(m.Pb));
  m.Mr = store(ext(m.MW) + ext(m.MPav) + ext(m.MWw) + ext(m.MPs) + ext(m.MWb));
  m.Mo = store(ext(m.MPah) + ext(m.MHk) + ext(m.MPd) + ext(m.MU) + ext(m.MPb));
  return m;
}

ToeMoments toeMoments(const ToeLoads& in) {
  const DesignConditions& dc = in.dc;
  ToeMoments m = momentsAboutToe(in);
  m.e = store(ext(dc.B) / 2 - (ext(m.Mr) - ext(m.Mo)) / ext(m.V));
  // With B = 3 and e = -1.6 this is -0.2, which becomes 0.
  const float Bprime = store(ext(dc.B) - 2 * std::fabs(ext(m.e)));
  m.Bprime = Bprime > 0.0f ? Bprime : 0.0f;
  m.reaction = noTensionReaction(ext(m.V), dc.B, m.e);
  return m;
}

}  // namespace gw
