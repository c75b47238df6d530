/*
 * Turns the inputs of a wedge search into angles in radians and supplies the sines, cosines and
 * tangents its rows need. Values of omega alone sit in one table for the process; those that also
 * depend on the design's angles are computed by WedgeTrig on first request and kept. The angles
 * must be given to use before a value is asked for, and use drops just what a changed angle makes
 * stale. Where a value passes through store is part of the result: moving a store can change the
 * last digits.
 */
#include "earth/wedge_trig.h"

#include <bit>
#include <cstddef>

namespace gw {

namespace {

// Omega 10 is row 0 and omega 80 is row 70; omega must lie in that range.
std::size_t rowOf(std::int32_t omega) { return static_cast<std::size_t>(omega - kFirstOmega); }

// By bits, a NaN angle equals itself and does not empty the cache at each call; -0 against +0
// merely costs a recalculation.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The values of omega alone, the same for every search of the process.
struct OmegaTables {
  std::array<float, kWedgeRowCount> radians{};
  std::array<Extended, kWedgeRowCount> tanFromVertical{};
  std::array<Extended, kWedgeRowCount> sinOmega{};
};

float toRadians(std::int32_t degrees) { return store(static_cast<Extended>(degrees) * ext(kDegToRad)); }

// Built by the first search of the process, in its thread; every thread
// that calculates runs with the same control word.
const OmegaTables& omegaTables() {
  // The language runs this initialisation once, even when several threads arrive together;
  // afterwards the tables are only read.
  static const OmegaTables tables = [] {
    OmegaTables t;
    for (std::int32_t omega = kFirstOmega; omega <= kLastOmega; ++omega) {
      t.radians[rowOf(omega)] = toRadians(omega);
      // The complement is taken in whole degrees, before any rounding. At omega 60 it is tan 30 =
      // 0.577, the wedge's width for each metre of height.
      t.tanFromVertical[rowOf(omega)] = tanOf(toRadians(90 - omega));
      t.sinOmega[rowOf(omega)] = sinOf(toRadians(omega));
    }
    return t;
  }();
  return tables;
}

}  // namespace

WedgeAngles wedgeAngles(const WedgeInputs& in) {
  WedgeAngles a;
  a.phi = store(ext(in.phi) * ext(kDegToRad));
  if (in.formula == StabilityCase::Seismic) {
    a.delta = store(ext(a.phi) / 2);
    a.theta = store(atanOf(in.KH));
  } else {
    // For phi = 30 degrees this gives delta = 20; the seismic branch gives 15.
    a.delta = store((ext(a.phi) + ext(a.phi)) / 3);
    a.theta = 0.0f;
  }
  // B3 = 1 and H = 5 give arctan 0.2, about 11.3 degrees.
  a.alpha = store(atanOf(store(ext(in.B3) / ext(in.H))));
  // A slope of 1 : 2 gives arctan 0.5, about 26.6 degrees.
  a.beta = store(atanOf(store(1 / ext(in.N))));
  return a;
}

float omegaRadians(std::int32_t omega) { return omegaTables().radians[rowOf(omega)]; }
Extended tanFromVertical(std::int32_t omega) { return omegaTables().tanFromVertical[rowOf(omega)]; }
Extended sinOmega(std::int32_t omega) { return omegaTables().sinOmega[rowOf(omega)]; }

void WedgeTrig::use(const WedgeAngles& a) {
  // used_ is false until the first call, when a_ holds no angles to compare with.
  const bool sameOthers = used_ && sameBits(a.phi, a_.phi) && sameBits(a.delta, a_.delta) &&
                          sameBits(a.theta, a_.theta) && sameBits(a.beta, a_.beta);
  if (!sameOthers) {
    pa1_.known.fill(false);
    sinPsi_.known.fill(false);
    sinOmegaPhi_.known.fill(false);
    cosOmegaPhi_.known.fill(false);
    knowCosTheta_ = knowSinBeta_ = knowTanTheta_ = false;
    // The values with alpha go too, since they also contain phi, delta or theta.
    forgetAlpha();
  } else if (!sameBits(a.alpha, a_.alpha)) {
    // Only the back face changed, as with another B3 under the same soil: the values without alpha
    // stay.
    forgetAlpha();
  }
  a_ = a;
  used_ = true;
}

// True when use with these angles would drop nothing.
bool WedgeTrig::holds(const WedgeAngles& a) const {
  return used_ && sameBits(a.phi, a_.phi) && sameBits(a.delta, a_.delta) && sameBits(a.theta, a_.theta) &&
         sameBits(a.beta, a_.beta) && sameBits(a.alpha, a_.alpha);
}

void WedgeTrig::forgetAlpha() {
  pa2_.known.fill(false);
  cosThrustPlane_.known.fill(false);
  knowDeltaAlpha_ = knowTanAlpha_ = false;
}

float WedgeTrig::pa1(std::int32_t omega) {
  const std::size_t i = rowOf(omega);
  if (!pa1_.known[i]) {
    // sin(omega - phi + theta): for 60, 30 and 0 degrees, 0.5.
    pa1_.value[i] = store(sinOf(store((ext(omegaRadians(omega)) - ext(a_.phi)) + ext(a_.theta))));
    pa1_.known[i] = true;
  }
  return pa1_.value[i];
}

float WedgeTrig::pa2(std::int32_t omega) {
  const std::size_t i = rowOf(omega);
  if (!pa2_.known[i]) {
    // Cos theta is the same for every omega, so the first row to need it computes it for the rest.
    if (!knowCosTheta_) {
      cosTheta_ = cosOf(a_.theta);
      knowCosTheta_ = true;
    }
    const float w = omegaRadians(omega);
    // The cosine is stored as a float before the product, and the product is stored again.
    const float beforeCos = store(cosOf(store(((ext(w) - ext(a_.phi)) - ext(a_.delta)) - ext(a_.alpha))));
    pa2_.value[i] = store(ext(beforeCos) * cosTheta_);
    pa2_.known[i] = true;
  }
  return pa2_.value[i];
}

Extended WedgeTrig::sinOmegaPhi(std::int32_t omega) {
  const std::size_t i = rowOf(omega);
  if (!sinOmegaPhi_.known[i]) {
    const float wp = store(ext(omegaRadians(omega)) - ext(a_.phi));
    sinOmegaPhi_.value[i] = sinOf(wp);
    cosOmegaPhi_.value[i] = cosOf(wp);
    // Sine and cosine share one angle and are filled together, so cosOmegaPhi can rely on this
    // call.
    sinOmegaPhi_.known[i] = cosOmegaPhi_.known[i] = true;
  }
  return sinOmegaPhi_.value[i];
}

Extended WedgeTrig::cosOmegaPhi(std::int32_t omega) {
  sinOmegaPhi(omega);
  return cosOmegaPhi_.value[rowOf(omega)];
}

// The cosine in pa2, but without the factor cos theta and kept in Extended, as the wet wedge
// divides by it.
Extended WedgeTrig::cosThrustPlane(std::int32_t omega) {
  const std::size_t i = rowOf(omega);
  if (!cosThrustPlane_.known[i]) {
    const float w = omegaRadians(omega);
    cosThrustPlane_.value[i] = cosOf(store(((ext(w) - ext(a_.phi)) - ext(a_.delta)) - ext(a_.alpha)));
    cosThrustPlane_.known[i] = true;
  }
  return cosThrustPlane_.value[i];
}

Extended WedgeTrig::tanTheta() {
  if (!knowTanTheta_) {
    tanTheta_ = tanOf(a_.theta);
    knowTanTheta_ = true;
  }
  return tanTheta_;
}

Extended WedgeTrig::sinBeta() {
  if (!knowSinBeta_) {
    sinBeta_ = sinOf(a_.beta);
    knowSinBeta_ = true;
  }
  return sinBeta_;
}

Extended WedgeTrig::sinPsi(std::int32_t omega) {
  const std::size_t i = rowOf(omega);
  if (!sinPsi_.known[i]) {
    // Equal to omega - beta on paper, 60 - 26.6 = 33.4 degrees, but the shorter form can round
    // differently.
    const float psi = store((ext(kPi) - ext(a_.beta)) - (ext(kPi) - ext(omegaRadians(omega))));
    sinPsi_.value[i] = sinOf(psi);
    sinPsi_.known[i] = true;
  }
  return sinPsi_.value[i];
}

Extended WedgeTrig::cosDeltaAlpha() {
  if (!knowDeltaAlpha_) {
    const float deltaAlpha = store(ext(a_.delta) + ext(a_.alpha));
    cosDeltaAlpha_ = cosOf(deltaAlpha);
    sinDeltaAlpha_ = sinOf(deltaAlpha);
    knowDeltaAlpha_ = true;
  }
  return cosDeltaAlpha_;
}

Extended WedgeTrig::sinDeltaAlpha() {
  // Called for its side effect: it fills the sine as well.
  cosDeltaAlpha();
  return sinDeltaAlpha_;
}

Extended WedgeTrig::tanAlpha() {
  if (!knowTanAlpha_) {
    // Alpha came from an arctangent, so this is B3 / H again except for rounding.
    tanAlpha_ = tanOf(a_.alpha);
    knowTanAlpha_ = true;
  }
  return tanAlpha_;
}

}  // namespace gw
