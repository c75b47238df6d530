// The bearing capacity of the foundation ground per metre of a strip under
// an inclined, eccentric load.
//
// The closed form (the residential profile, on the whole base B):
//
//   q_u = c N_c i_c + gamma_2 D_f N_q i_q + 1/2 gamma_1 B_q N_gamma i_gamma
//
//   N_q = e^(pi tan phi) tan^2(45 + phi/2)    (Prandtl, Reissner)
//   N_c = (N_q - 1) cot phi                   (pi + 2 = 5.14 at phi = 0)
//   N_gamma = (N_q - 1) tan(1.4 phi)          (Meyerhof)
//   i_c = i_q = (1 - theta / 90)^2,  i_gamma = (1 - theta / phi)^2 (0 where theta >= phi)
//   theta = arctan(|H| / V), in degrees       (Meyerhof's inclination factors)
//
// The road guideline's form (on the effective width B' = B - 2|e|):
//
//   Q_u = B' { alpha kappa c N_c S_c + kappa q N_q S_q + 1/2 gamma_1 beta B' N_gamma S_gamma }
//
//   alpha = beta = 1 (a strip), q = gamma_2 D_f, kappa = 1 + 0.3 D_f' / B'
//   S_c = (c*)^(-1/3), S_q = (q*)^(-1/3), S_gamma = (B*)^(-1/3)
//   c* = c / 10 in [1, 10], q* = q / 10 in [1, 10], B* = B' / 1 m >= 1
//
// with N_c, N_q, N_gamma the factors for the load's inclination tan theta =
// H / V: the closed form's factors times Meyerhof's inclination factors
// (not confirmed against the guideline's charts), or the values a checker
// read from the charts where given. gamma_1, gamma_2, H and V come from the
// caller, so that a submerged ground or another water case composes here.
// docs/criteria.md gives the sources.
#pragma once

#include <optional>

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
  float Dfe = 0;     // embedment into the bearing layer (m): the road guideline's D_f'
  // The embedment's lower part, to Dw above the base, lies below the front
  // water and weighs gamma2Below there (its buoyant weight): the surcharge
  // beside the base is gamma2 (Df - Dw) + gamma2Below Dw.
  float Dw = 0;
  float gamma2Below = 0;
};

// Factors read from the guideline's charts for a condition, each in place
// of the computed one where given.
struct ChartFactors {
  std::optional<float> Nc, Nq, Ngamma;
};

// The terms of the road guideline's form.
struct GuidelineTerms {
  float alpha = 1, beta = 1;  // shape factors of a strip
  float kappa = 0;            // embedment factor 1 + 0.3 D_f' / B'
  float Dfe = 0;              // D_f' (m)
  float q = 0;                // overburden gamma_2 D_f, its part below the front water buoyant (kN/m2)
  float cStar = 0, qStar = 0, BStar = 0;
  float Sc = 0, Sq = 0, Sgamma = 0;                            // size effects
  float tanTheta = 0;                                          // H / V
  BearingFactors inclined;                                     // N_c, N_q, N_gamma for the inclination, as used
  bool chartNc = false, chartNq = false, chartNgamma = false;  // taken from the charts as given
  float Qu = 0;                                                // B' q_u (kN/m)
};

// The ground as it stands with the front water hf above the base: where
// the water reaches the base at all the ground below it is submerged,
// gamma1' = gamma1 - gamma_w, and so is the embedment below the front
// level, gamma2' = gamma2 - gamma_w to Dw = min(Df, hf).
FoundationGround submergedGround(FoundationGround dry, float hf, float gamma_w);

struct BearingCapacity {
  BearingFactors factors;  // of the friction angle used, for a vertical load
  float phi = 0;           // the friction angle the factors are taken at (degrees)
  float theta = 0;         // inclination of the load from the vertical (degrees)
  float ic = 0, iq = 0, igamma = 0;
  float width = 0;  // B_q (m)
  float qu = 0;     // the ultimate bearing pressure (kN/m2); NaN where the load does not press (V <= 0)
  std::optional<GuidelineTerms> guideline;  // the road guideline's form
};

// q_u in the closed form under the load V (vertical) and H (horizontal) on
// the width B_q.
BearingCapacity bearingCapacity(const FoundationGround& ground, float V, float H, float width);
// The same with the factors of the ground's phi already formed (bearingFactors(ground.phi)).
BearingCapacity bearingCapacity(const FoundationGround& ground, const BearingFactors& factors, float V, float H,
                                float width);

// Q_u in the road guideline's form under V and H on the effective width B'
// (q_u the braces, Q_u = B' q_u), with a checker's chart factors where given.
BearingCapacity guidelineBearingCapacity(const FoundationGround& ground, float V, float H, float Bprime,
                                         const ChartFactors& chart = {});
// The same with the factors of the ground's phi already formed (bearingFactors(ground.phi)).
BearingCapacity guidelineBearingCapacity(const FoundationGround& ground, const BearingFactors& factors, float V,
                                         float H, float Bprime, const ChartFactors& chart);

}  // namespace gw
