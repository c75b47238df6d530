// Where a calculation's trial wedge searches come from. A calculation asks
// for the search of the wall under each seismic coefficient its criteria
// use, for the parts above the body's sections, and (with front water) for
// each search with the backfill wet to a front level; a source either makes
// each search afresh or hands back one kept from an earlier design with the
// same inputs. Either way the result is the same bits: a search is a
// function of its inputs, and only the point of action x follows the base.
#pragma once

#include <cstddef>

#include "earth/wedge_inputs.h"
#include "earth/wedge_search.h"
#include "model/criteria_profiles.h"

namespace gw {

class WedgeSource {
 public:
  virtual ~WedgeSource() = default;

  // The wall's search under the coefficient `kh` with inputs `in` over the
  // base B, into `out`: its result and angles, and its 71 rows as far as the
  // source keeps them.
  virtual void searchWall(SeismicCoefficient kh, const WedgeInputs& in, float B, WedgeSearch& out) = 0;

  // The thrust on the part above body section `section` under the
  // coefficient `kh`, with the part's inputs `in` over its width b.
  virtual WedgeResult searchPart(SeismicCoefficient kh, std::size_t section, const WedgeInputs& in, float b) = 0;

  // The thrust with the backfill wet to a front level on `part` (a body
  // section's index, or kBodySections for the wall) under the coefficient
  // `kh`, with the wet search's inputs `in` (the level hb among them) over
  // the part's base width `b`.
  virtual WedgeResult searchWet(SeismicCoefficient kh, std::size_t part, const WedgeInputs& in, float b) = 0;
};

// Every search made afresh, with all its rows.
class FreshSearches final : public WedgeSource {
 public:
  void searchWall(SeismicCoefficient kh, const WedgeInputs& in, float B, WedgeSearch& out) override;
  WedgeResult searchPart(SeismicCoefficient kh, std::size_t section, const WedgeInputs& in, float b) override;
  WedgeResult searchWet(SeismicCoefficient kh, std::size_t part, const WedgeInputs& in, float b) override;
};

}  // namespace gw
