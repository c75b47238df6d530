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

namespace gw {

struct SlipPlane {
  float angle = 0;          // theta_2, from the vertical (degrees)
  bool activeState = true;  // false: the slope (with theta_k) exceeds phi, theta_2 taken as 0
};

// In degrees: phi the soil's friction angle, beta the backfill's slope, KH
// the condition's seismic coefficient (0 in the normal condition).
SlipPlane secondSlipPlane(float phi, float beta, float KH);

}  // namespace gw
