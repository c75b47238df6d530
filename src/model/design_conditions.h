// The design conditions of one run: the 17 typed values and the 4 derived
// ones, in the order of the prompts. Filled once by the dialogue, read-only
// afterwards. Every quantity starts at 0, so a null answer at the first read
// of a quantity leaves 0.
#pragma once

namespace gw {

struct DesignConditions {
  float gamma_d = 0;  // unit weight of the soil (kN/m3)
  float phi = 0;      // internal friction angle of the soil (degrees)
  float mu = 0;       // friction coefficient of the base
  float C = 0;        // cohesion (kN/m2)
  float Qa = 0;       // allowable bearing capacity, normal condition (kN/m2)
  float Qae = 0;      // allowable bearing capacity, seismic condition (kN/m2)
  float gamma_c = 0;  // unit weight of the concrete (kN/m3)
  float q = 0;        // surcharge on the backfill (kN/m2)
  float KH = 0;       // horizontal seismic coefficient
  float H = 0;        // wall height (m)
  float B1 = 0;       // toe length: horizontal extent of the sloped front face (m)
  float B2 = 0;       // crest width (m)
  float B3 = 0;       // heel length: horizontal extent of the sloped back face (m)
  float B = 0;        // base width, (B1 + B2) + B3 (m), derived
  float Hw = 0;       // outside water level (m)
  float N1 = 0;       // front slope 1 : N1, B1 / H, derived
  float N2 = 0;       // back slope 1 : N2, B3 / H, derived
  float L = 0;        // horizontal length of the backfill surface (m)
  float N = 0;        // embankment slope 1 : N
  float Ho = 0;       // embankment height (m)
  float Ho_H = 0;     // height ratio Ho / H, derived
};

}  // namespace gw
