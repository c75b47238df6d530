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

  const Extended hw = ext(in.hw), gw = ext(in.gamma_w);
  m.Hk = store(ext(in.KH) * ext(w.W));
  m.U = in.uplift ? store(ext(dc.B) * hw * gw) : 0.0f;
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
  m.MU = store(ext(m.U) / 2 * ext(dc.B));

  m.V = store(ext(w.W) + ext(t.Pav) + ext(m.Ww) - ext(m.U));
  m.H = store(ext(t.Pah) + ext(m.Hk) + ext(m.Pd) - ext(m.Ps));
  m.Mr = store(ext(m.MW) + ext(m.MPav) + ext(m.MWw) + ext(m.MPs));
  m.Mo = store(ext(m.MPah) + ext(m.MHk) + ext(m.MPd) + ext(m.MU));
  return m;
}

ToeMoments toeMoments(const ToeLoads& in) {
  const DesignConditions& dc = in.dc;
  ToeMoments m = momentsAboutToe(in);
  m.e = store(ext(dc.B) / 2 - (ext(m.Mr) - ext(m.Mo)) / ext(m.V));
  const float Bprime = store(ext(dc.B) - 2 * std::fabs(ext(m.e)));
  m.Bprime = Bprime > 0.0f ? Bprime : 0.0f;
  m.reaction = noTensionReaction(ext(m.V), dc.B, m.e);
  return m;
}

}  // namespace gw
