/*
 * Runs the warning checks over a calculation in one fixed order and returns either the full
 * warnings or only their bits. Both go through the same collecting routine; the flag given to the
 * list decides whether sentences are written, so the mask and the texts cannot disagree. Two
 * further functions split the mask into what the wedge search rows decide and the rest.
 */
#include "calculation/warnings.h"

#include "calculation/warning_list.h"
#include "textio/fixed_format.h"

namespace gw {

namespace {

// Wide enough for every float with its decimals: no field overflow.
constexpr int kUnpaddedWidth = 64;

void addConditionWarnings(const ConditionResult& r, const DesignConditions& dc, WarningList& out) {
  addWedgeWarnings(r, out);
  addBaseWarnings(r, dc, out);
  addConditionNonFinite(r, out);
}

// Every check in the documented order.
void collect(const Calculation& calc, WarningList& out) {
  // This order is what readers of the full list see; a mask would be the same in any order.
  addInputWarnings(calc.conditions, out);
  addWaterWarnings(calc.conditions, calc.water, out);
  addDesignNonFinite(calc, out);
  addConditionWarnings(calc.normal, calc.conditions, out);
  addConditionWarnings(calc.seismic, calc.conditions, out);
  addPracticeWarnings(calc, out);
}

}  // namespace

std::string_view warningCodeName(WarningCode code) {
  // There is no default case, so a compiler that checks enum switches can point out a code without
  // a name.
  switch (code) {
    case WarningCode::HeelTension: return "heel-tension";
    case WarningCode::ToeTension: return "toe-tension";
    case WarningCode::ResultantOutsideBase: return "resultant-outside-base";
    case WarningCode::WedgeNoFall: return "wedge-no-fall";
    case WarningCode::WedgePole: return "wedge-pole";
    case WarningCode::WedgeLaterMaximum: return "wedge-later-maximum";
    case WarningCode::SeismicWaterIgnored: return "seismic-water-ignored";
    case WarningCode::WaterPressureUnit: return "water-pressure-unit";
    case WarningCode::EccentricityHeelSide: return "eccentricity-heel-side";
    case WarningCode::InputOutOfRange: return "input-out-of-range";
    case WarningCode::NonFinite: return "non-finite";
    case WarningCode::SecondSlipPlane: return "second-slip-plane";
    case WarningCode::AdhesionAboveGround: return "adhesion-above-ground";
    case WarningCode::FrictionAboveGround: return "friction-above-ground";
    case WarningCode::MediumEarthquakeKH: return "medium-earthquake-kh";
    case WarningCode::FrontWaterAboveWall: return "front-water-above-wall";
    case WarningCode::CircleOnSearchEdge: return "circle-on-search-edge";
  }
  return "unknown";
}

std::vector<Warning> assessWarnings(const Calculation& calc) {
  WarningList out(true);
  collect(calc, out);
  return out.take();
}

WarningMask warningMask(const Calculation& calc) {
  WarningList out(false);
  collect(calc, out);
  return out.mask();
}

WarningMask searchWarningMask(const ConditionResult& r) {
  WarningList out(false);
  addWedgeWarnings(r, out);
  // Rows that are not finite set the same bit as the other non-finite checks, so joining the two
  // partial masks with OR loses nothing.
  const WarningMask rows = searchRowsFinite(r) ? 0 : warningBit(WarningCode::NonFinite);
  return out.mask() | rows;
}

WarningMask warningMaskBesideSearches(const Calculation& calc) {
  WarningList out(false);
  addInputWarnings(calc.conditions, out);
  addWaterWarnings(calc.conditions, calc.water, out);
  addDesignNonFinite(calc, out);
  // Takes from each condition what searchWarningMask leaves out. A check added to
  // addConditionWarnings must also go into one of the two halves, or their union falls short of
  // warningMask.
  for (const ConditionResult* r : {&calc.normal, &calc.seismic}) {
    addBaseWarnings(*r, calc.conditions, out);
    addConditionNonFiniteBesideRows(*r, out);
  }
  addPracticeWarnings(calc, out);
  return out.mask();
}

std::string numberText(float v, int d) { return reportNumber(v, kUnpaddedWidth, d); }

std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view p : pieces) out.append(p);
  return out;
}

}  // namespace gw
