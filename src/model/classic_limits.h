// The limits of the classic calculation's checks, one row per condition:
// the data that decides every verdict the text report prints. The text
// report's captions stay with its printing; everything that compares reads
// its number here.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "model/design_conditions.h"
#include "model/stability_case.h"

namespace gw {

struct ClassicLimits {
  float eDivisor;                   // overturning: e < eLimit = B / eDivisor
  float slidingFactor;              // sliding: Fs > slidingFactor
  float DesignConditions::*Qallow;  // bearing: Q < Qallow
  bool addsBuoyancyBack;            // the ground reaction from ΣV + U, the buoyancy added back
};

// Normal (常時), then seismic (地震時). The seismic sliding factor is the
// float nearest 1.2 (1.2000000476837158), as the comparison sees it.
inline constexpr ClassicLimits kClassicLimits[] = {
    {6.0f, 1.5f, &DesignConditions::Qa, true},
    {3.0f, 1.2f, &DesignConditions::Qae, false},
};
static_assert(std::bit_cast<std::uint32_t>(kClassicLimits[1].slidingFactor) == 0x3F99999Au);

constexpr const ClassicLimits& classicLimits(StabilityCase sc) {
  return kClassicLimits[sc == StabilityCase::Normal ? 0 : 1];
}

// Buoyancy, a check of the normal condition: FS = W / U > 1.
inline constexpr float kBuoyancyFactor = 1.0f;

// The rows of the classic calculation at most: buoyancy, then for each
// condition overturning, sliding, the toe, the heel and (where a study asks
// for it) heel tension.
inline constexpr std::size_t kClassicRows = 1 + std::size(kClassicLimits) * 5;

}  // namespace gw
