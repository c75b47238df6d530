// The forces on the wall in a condition of current practice and their
// moments about the toe, split into those that resist overturning and
// those that drive it, with the water as it stands in front of the wall:
//
//   resisting   the wall's weight W at Lx, the vertical thrust Pav at x,
//               the water on a battered front face Ww = 1/2 gamma_w hw^2 N1 at hw N1 / 3,
//               the front water's static pressure Ps = 1/2 gamma_w hw^2 at hw / 3,
//               acting toward the backfill;
//   driving     the horizontal thrust Pah at y, the wall's inertia KH W at Ly,
//               the hydrodynamic pressure Pd = 7/12 KH gamma_w hw^2 at 0.4 hw,
//               acting away from the backfill, the uplift U = gamma_w hw B at B / 2;
//   the backfill wet to hb: the water's pressure on the back face,
//               Pb = 1/2 gamma_w hb^2 at hb / 3 (driving) and on a battered
//               back face Wb = Pb N2 at B - hb N2 / 3 (resisting); the uplift
//               then runs linearly from gamma_w hw at the toe to gamma_w hb at
//               the heel, U = gamma_w (hw + hb) B / 2 at its centroid
//               B (hw + 2 hb) / (3 (hw + hb)) (B / 2 while hb = hw).
//
//   V = W + Pav + Ww + Wb - U,  H = Pah + KH W + Pd + Pb - Ps,
//   e = B/2 - (Mr - Mo) / V,  B' = B - 2|e|  (0 where |e| >= B/2).
//
// Each force and each moment is stored once, and each sum is formed in that
// order: without water (hw = 0) V, H, Mr and Mo are the classic load
// summary's sums, bit for bit. The part of the wall above a horizontal
// section of the body takes the same forces without the uplift (U = 0).
#pragma once

#include "checks/ground_reaction.h"
#include "earth/wedge_search.h"
#include "model/design_conditions.h"
#include "wall/wall_weight.h"

namespace gw {

struct ToeMoments {
  float KH = 0;       // the condition's seismic coefficient
  float hw = 0;       // the water standing in front (m): Hw, or 0
  float gamma_w = 0;  // its unit weight (kN/m3)
  float Hk = 0;       // the wall's inertia KH W (kN/m)
  float U = 0;        // the uplift on the base (kN/m)
  float Ps = 0;       // the front water's static pressure (kN/m)
  float Ww = 0;       // the water's weight on the front face (kN/m)
  float Pd = 0;       // the hydrodynamic pressure (kN/m)
  // The lever arms of the water's forces about the toe (m): hw N1 / 3,
  // hw / 3, 0.4 hw; and the moment of each force (kN·m/m), stored once.
  float xWw = 0, yPs = 0, yPd = 0;
  float MW = 0, MPav = 0, MWw = 0, MPs = 0;  // resisting
  float MPah = 0, MHk = 0, MPd = 0, MU = 0;  // overturning
  // The water in the backfill, to hb above the base: its pressure on the
  // back face, horizontal Pb = 1/2 gamma_w hb^2 at hb / 3 (overturning) and
  // vertical Wb = Pb N2 on a battered back face at B - hb N2 / 3 from the
  // toe (resisting); the uplift's lever arm xU.
  float hb = 0;
  float Pb = 0, Wb = 0;
  float yPb = 0, xWb = 0, xU = 0;
  float MPb = 0, MWb = 0;
  float V = 0;                 // the vertical load, the uplift deducted (kN/m)
  float H = 0;                 // the horizontal load (kN/m)
  float Mr = 0;                // the resisting moment about the toe (kN·m/m)
  float Mo = 0;                // the overturning moment about the toe (kN·m/m)
  float e = 0;                 // the eccentricity of the resultant, toward the toe positive (m)
  float Bprime = 0;            // the effective width B - 2|e| (m)
  NoTensionReaction reaction;  // the ground reaction without tension under V
};

struct ToeLoads {
  const DesignConditions& dc;
  const WallWeight& wall;
  const WedgeResult& thrust;  // the condition's earth pressure
  float KH;
  float hw;
  float gamma_w;
  bool uplift = true;  // the water under the base lifts it (not inside the body)
  float hb = 0;        // the water in the backfill, above the base (m); 0: a dry backfill
};

ToeMoments toeMoments(const ToeLoads& in);

// The forces and their moments alone, up to V, H, Mr and Mo (e, B' and the
// reaction left at 0): what a section of the body needs.
ToeMoments momentsAboutToe(const ToeLoads& in);

}  // namespace gw
