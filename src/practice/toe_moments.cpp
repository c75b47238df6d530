#include "practice/toe_moments.h"

#include <cmath>

namespace gw {

ToeMoments toeMoments(const ToeLoads& in) {
  const DesignConditions& dc = in.dc;
  const WallWeight& w = in.wall;
  const WedgeResult& t = in.thrust;
  ToeMoments m;
  m.KH = in.KH;
  m.hw = in.hw;
  m.gamma_w = in.gamma_w;

  const Extended hw = ext(in.hw), gw = ext(in.gamma_w);
  m.Hk = store(ext(in.KH) * ext(w.W));
  m.U = store(ext(dc.B) * hw * gw);
  m.Ps = store(gw * hw * hw / 2);
  m.Ww = store(gw * hw * hw / 2 * ext(dc.N1));
  m.Pd = store(ext(in.KH) * gw * hw * hw * 7 / 12);

  // The moments of the rows, each stored as the classic load summary stores them.
  const float WLx = store(ext(w.W) * ext(w.Lx));
  const float Pavx = store(ext(t.Pav) * ext(t.x));
  const float Pahy = store(ext(t.Pah) * ext(t.y));
  const float HkLy = store(ext(w.Ly) * ext(m.Hk));
  const float MU = store(ext(m.U) / 2 * ext(dc.B));
  const float MWw = store(ext(m.Ww) * hw * ext(dc.N1) / 3);
  const float MPs = store(ext(m.Ps) * hw / 3);
  const float MPd = store(ext(m.Pd) * hw * 2 / 5);

  m.V = store(ext(w.W) + ext(t.Pav) + ext(m.Ww) - ext(m.U));
  m.H = store(ext(t.Pah) + ext(m.Hk) + ext(m.Pd) - ext(m.Ps));
  m.Mr = store(ext(WLx) + ext(Pavx) + ext(MWw) + ext(MPs));
  m.Mo = store(ext(Pahy) + ext(HkLy) + ext(MPd) + ext(MU));

  m.e = store(ext(dc.B) / 2 - (ext(m.Mr) - ext(m.Mo)) / ext(m.V));
  const float Bprime = store(ext(dc.B) - 2 * std::fabs(ext(m.e)));
  m.Bprime = Bprime > 0.0f ? Bprime : 0.0f;
  m.reaction = noTensionReaction(ext(m.V), dc.B, m.e);
  return m;
}

}  // namespace gw
