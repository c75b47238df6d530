// The closed-form thrust of a level backfill, Coulomb's (normal condition)
// or Mononobe-Okabe's (seismic), for the angles a trial wedge search used:
//
//   K = cos²(φ - θ - α) / ( cos θ cos²α cos(δ + α + θ)
//         [1 + sqrt( sin(φ + δ) sin(φ - θ) / (cos(δ + α + θ) cos α) )]² )
//   P = K (γ H²/2 + q H)
//
// The P–ω chart draws it beside the search's maximum.
#pragma once

#include <optional>

#include "calculation/calculation.h"

namespace gw::drawing {

// The thrust, where it applies: the backfill is level (Ho = 0) and loaded
// from the crest on (L = 0, or no surcharge in the condition), and every
// term is finite. Evaluated in extended precision and stored once.
std::optional<float> closedFormThrust(const DesignConditions& dc, StabilityCase sc, const WedgeAngles& angles);

}  // namespace gw::drawing
