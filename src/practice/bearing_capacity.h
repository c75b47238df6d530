// The bearing capacity of the foundation ground per metre of a strip under
// an inclined, eccentric load, in closed form:
//
//   q_u = c N_c i_c + gamma_2 D_f N_q i_q + 1/2 gamma_1 B_q N_gamma i_gamma
//
//   N_q = e^(pi tan phi) tan^2(45 + phi/2)    (Prandtl, Reissner)
//   N_c = (N_q - 1) cot phi                   (pi + 2 = 5.14 at phi = 0)
//   N_gamma = (N_q - 1) tan(1.4 phi)          (Meyerhof)
//   i_c = i_q = (1 - theta / 90)^2,  i_gamma = (1 - theta / phi)^2 (0 where theta >= phi)
//   theta = arctan(|H| / V), in degrees       (Meyerhof's inclination factors)
//
// with B_q the width the load bears on (the effective width B - 2|e| in road
// practice, the whole base in residential practice). docs/criteria.md gives
// the sources and where this simplifies the guidelines' charts.
#pragma once

#include "model/numeric_model.h"

namespace gw {

struct BearingFactors {
  float Nc = 0, Nq = 0, Ngamma = 0;
};

// The factors of a friction angle phi_f (degrees, 0 to 45).
BearingFactors bearingFactors(float phi_f);

struct FoundationGround {
  float c = 0;       // cohesion (kN/m2)
  float phi = 0;     // friction angle (degrees)
  float gamma1 = 0;  // unit weight below the base (kN/m3)
  float gamma2 = 0;  // unit weight above the base, in the embedment (kN/m3)
  float Df = 0;      // embedment depth (m)
  // The embedment's lower part, to Dw above the base, lies below the front
  // water and weighs gamma2Below there (its buoyant weight): the surcharge
  // beside the base is gamma2 (Df - Dw) + gamma2Below Dw.
  float Dw = 0;
  float gamma2Below = 0;
};

// The ground as it stands with the front water hf above the base: where
// the water reaches the base at all the ground below it is submerged,
// gamma1' = gamma1 - gamma_w, and so is the embedment below the front
// level, gamma2' = gamma2 - gamma_w to Dw = min(Df, hf).
FoundationGround submergedGround(FoundationGround dry, float hf, float gamma_w);

struct BearingCapacity {
  BearingFactors factors;
  float theta = 0;  // inclination of the load from the vertical (degrees)
  float ic = 0, iq = 0, igamma = 0;
  float width = 0;  // B_q (m)
  float qu = 0;     // the ultimate bearing pressure (kN/m2); NaN where the load does not press (V <= 0)
};

// q_u under the load V (vertical) and H (horizontal) on the width B_q.
BearingCapacity bearingCapacity(const FoundationGround& ground, float V, float H, float width);
// The same with the factors of the ground's phi already formed (bearingFactors(ground.phi)).
BearingCapacity bearingCapacity(const FoundationGround& ground, const BearingFactors& factors, float V, float H,
                                float width);

}  // namespace gw
