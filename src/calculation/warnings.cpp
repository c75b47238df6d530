#include "calculation/warnings.h"

namespace gw {

std::string_view warningCodeName(WarningCode code) {
  switch (code) {
    case WarningCode::HeelTension: return "heel-tension";
    case WarningCode::ResultantOutsideBase: return "resultant-outside-base";
    case WarningCode::WedgeNoFall: return "wedge-no-fall";
    case WarningCode::WedgePole: return "wedge-pole";
    case WarningCode::WedgeLaterMaximum: return "wedge-later-maximum";
    case WarningCode::SeismicWaterIgnored: return "seismic-water-ignored";
    case WarningCode::WaterPressureUnit: return "water-pressure-unit";
    case WarningCode::EccentricityHeelSide: return "eccentricity-heel-side";
    case WarningCode::InputOutOfRange: return "input-out-of-range";
    case WarningCode::NonFinite: return "non-finite";
  }
  return "unknown";
}

std::vector<Warning> assessWarnings(const Calculation&) { return {}; }

}  // namespace gw
