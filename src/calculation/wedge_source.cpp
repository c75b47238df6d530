/*
 * Runs searchWedge anew for every request, ignoring the coefficient and the index; part and wet
 * searches return only the result, without the rows.
 */
#include "calculation/wedge_source.h"

namespace gw {

void FreshSearches::searchWall(SeismicCoefficient, const WedgeInputs& in, float B, WedgeSearch& out) {
  out = searchWedge(in, B);
}

WedgeResult FreshSearches::searchPart(SeismicCoefficient, std::size_t, const WedgeInputs& in, float b) {
  return searchWedge(in, b).result;
}

WedgeResult FreshSearches::searchWet(SeismicCoefficient, std::size_t, const WedgeInputs& in, float b) {
  return searchWedge(in, b).result;
}

}  // namespace gw
