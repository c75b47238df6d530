// The trigonometry of a trial wedge search: the values of the rows and of
// the result that depend on omega and the angles of the search alone, not
// on the size of the wall or the weight of the soil. A search takes each
// of them from here. A design study keeps one WedgeTrig per condition from
// design to design, so that designs with the same angles share the values;
// each is the float or long double the search's formula gives, computed the
// first time it is asked for.
#pragma once

#include <array>
#include <cstdint>

#include "earth/wedge_inputs.h"
#include "model/numeric_model.h"
#include "model/stability_case.h"

namespace gw {

inline constexpr int kFirstOmega = 10;
inline constexpr int kLastOmega = 80;
inline constexpr int kWedgeRowCount = kLastOmega - kFirstOmega + 1;

// The angles of one search, as stored (radians).
struct WedgeAngles {
  float phi = 0;    // internal friction angle
  float delta = 0;  // wall friction angle: 2/3 phi (normal), phi/2 (seismic)
  float alpha = 0;  // inclination of the back face, arctan(B3 / H)
  float theta = 0;  // seismic angle arctan(KH); 0 in the normal condition
  float beta = 0;   // embankment slope arctan(1 / N), used where a plane meets the slope
};

// The angles of a search: from phi, KH, B3 / H and N.
WedgeAngles wedgeAngles(const WedgeInputs& in);

// omega degrees in radians as stored: float(omega * 0.017453294).
float omegaRadians(std::int32_t omega);
// tan(90 - omega degrees), the width of a wedge per metre of height.
Extended tanFromVertical(std::int32_t omega);
// sin(omega degrees).
Extended sinOmega(std::int32_t omega);

class WedgeTrig {
 public:
  // Uses the angles `a` from now on, keeping the values that no changed
  // angle enters (a new alpha keeps the values of phi, delta, theta, beta).
  void use(const WedgeAngles& a);
  const WedgeAngles& angles() const { return a_; }
  // Whether it is in use with these angles, bit for bit.
  bool holds(const WedgeAngles& a) const;

  // The thrust factors of the row at omega (degrees), each stored:
  //   pa1 = sin((w - phi) + theta),  pa2 = cos(((w - phi) - delta) - alpha) * cos(theta).
  float pa1(std::int32_t omega);
  float pa2(std::int32_t omega);
  // Where a plane meets the embankment slope: sin(beta), and sin(psi) with
  // psi = (pi - beta) - (pi - w).
  Extended sinBeta();
  Extended sinPsi(std::int32_t omega);
  // The result: cos and sin of delta + alpha (the components of the
  // thrust), tan(alpha) (its point of action).
  Extended cosDeltaAlpha();
  Extended sinDeltaAlpha();
  Extended tanAlpha();
  // The wet wedge's factors at omega: sin and cos of (w - phi), the
  // denominator cos(((w - phi) - delta) - alpha), and tan(theta) = KH.
  Extended sinOmegaPhi(std::int32_t omega);
  Extended cosOmegaPhi(std::int32_t omega);
  Extended cosThrustPlane(std::int32_t omega);
  Extended tanTheta();

 private:
  template <typename T>
  struct Table {
    std::array<T, kWedgeRowCount> value{};
    std::array<bool, kWedgeRowCount> known{};
  };
  void forgetAlpha();

  WedgeAngles a_{};
  bool used_ = false;
  Table<float> pa1_, pa2_;
  Table<Extended> sinPsi_, sinOmegaPhi_, cosOmegaPhi_, cosThrustPlane_;
  Extended cosTheta_ = 0, sinBeta_ = 0, cosDeltaAlpha_ = 0, sinDeltaAlpha_ = 0, tanAlpha_ = 0, tanTheta_ = 0;
  bool knowCosTheta_ = false, knowSinBeta_ = false, knowDeltaAlpha_ = false, knowTanAlpha_ = false,
       knowTanTheta_ = false;
};

}  // namespace gw
