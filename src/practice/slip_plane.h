// Where the trial wedge method stops holding: behind a back face that
// leans far from the vertical, the soil does not slide along the wall but
// on a second slip plane in the backfill, rising from the heel. Rankine's
// active state gives that plane's angle from the vertical,
//
//   theta_2 = 45 - phi/2 - (Delta - beta)/2,   sin Delta = sin beta / sin phi,
//
// for a backfill sloping at beta (45 - phi/2 on level ground). In an
// earthquake the pseudo-static method turns gravity by theta_k = arctan KH
// toward the wall: the same solution in the turned frame, with the slope
// beta + theta_k, gives
//
//   theta_2 = 45 - phi/2 - (Delta - beta - theta_k)/2 - theta_k,
//   sin Delta = sin(beta + theta_k) / sin phi,
//
// always smaller than the static angle. Where sin Delta would exceed 1
// (beta + theta_k > phi) the backfill has no active state at all, and the
// angle is taken as 0: any back face that leans is beyond it.
#pragma once

#include "model/design_conditions.h"

namespace gw {

struct SlipPlane {
  float angle = 0;          // theta_2, from the vertical (degrees)
  bool activeState = true;  // false: the slope (with theta_k) exceeds phi, theta_2 taken as 0
};

// In degrees: phi the soil's friction angle, beta the backfill's slope, KH
// the condition's seismic coefficient (0 in the normal condition).
SlipPlane secondSlipPlane(float phi, float beta, float KH);

// The second slip plane through the heel of the design's wall, with the
// angle of the ground surface that plane meets (this program's rule): first
// with the embankment's slope beta (degrees; 0 behind a level backfill);
// where the plane reaches the wall-top level on the level stretch L before
// the slope, or meets the level ground beyond the embankment's crest, again
// with a level surface.
SlipPlane heelSlipPlane(const DesignConditions& dc, float beta, float KH);

// The back face's lean from the vertical (degrees) and the plane it is
// compared with; `beyond` where the back face leans more than theta_2: the
// trial wedges on the back face then do not give the thrust.
struct BackFaceLean {
  float alpha = 0;
  SlipPlane plane;
  float beta = 0;  // the slope the plane was taken with (degrees)
  bool beyond = false;
};
BackFaceLean backFaceLean(const DesignConditions& dc, float alphaRadians, float betaRadians, float KH);

}  // namespace gw
