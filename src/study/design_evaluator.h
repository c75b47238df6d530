// The calculation of many designs in a row, each bit for bit the record
// that calculate() gives, without recomputing what the designs share.
//
// The trial wedge searches are kept under their inputs (WedgeInputs: H,
// B3, phi, gamma_d, L, N, Ho and the surcharge q in the normal condition or
// KH in the seismic one), which leave out B1, B2, Hw, mu, C, Qa, Qae and
// gamma_c, so a sweep over those searches once; only the point of action x
// follows B. A new search takes the trigonometry of the last one where its
// angles agree (WedgeTrig). Everything after the searches is the
// calculation's own, run for every design: calculate() with this
// evaluator as the source of its searches.
//
// Under a criteria profile that checks the body, the searches of the parts
// above its sections are kept the same way, each section under its own
// inputs (H = h, B3 = B3'); a part's search takes the trigonometry of its
// condition's search where the angles agree, as they do at H/4 and H/2,
// where B3' / h is B3 / H bit for bit.
//
// With water, the searches of the wet backfill at every front level are
// kept the same way, under their inputs (the level hb among them; the
// levels lie on a grid the same for every design).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/warnings.h"
#include "earth/wedge_inputs.h"
#include "earth/wedge_trig.h"
#include "practice/body_sections.h"

namespace gw {

class DesignEvaluator : private WedgeSource {
 public:
  // allRows: every search has its 71 rows, so that the record is the whole
  // calculation (the warnings need it); otherwise a search stops at the row
  // that decides its maximum and the record's rows are left as they are.
  DesignEvaluator(bool allRows, const CalculationOptions& options);

  // The record of `dc` (its derived values formed): calculate(dc), bit for
  // bit. Valid until the next call.
  const Calculation& evaluate(const DesignConditions& dc);

  // The warning codes of the last design as bits: warningMask(record), with
  // the bits that the rows of a search decide kept with the search. With
  // allRows only.
  WarningMask warnings() const;

  // Searches made, and those found kept, since construction.
  std::uint64_t searches() const { return searches_; }
  std::uint64_t searchesKept() const { return kept_; }

 private:
  struct KeptSearch {
    WedgeInputs key{};
    bool filled = false;
    std::uint64_t stamp = 0;  // which search this is, to know whether the record holds its rows
    WedgeAngles angles;
    WedgeResult result;
    Extended tanAlpha = 0;
    WarningMask warnings = 0;  // searchWarningMask, once the record has held the rows
    bool warningsKnown = false;
  };

  struct ConditionCache {
    std::vector<KeptSearch> kept;
    std::vector<std::array<WedgeRow, kWedgeRowCount>> rows;  // beside `kept`, with allRows only
    WedgeTrig trig;
    std::uint64_t recordStamp = 0;  // the search whose rows the record holds
    WarningMask warnings = 0;       // of the search the last design used
    KeptSearch* used = nullptr;     // the search the last design used
  };

  // The search kept in `cache`, or a new one (its rows kept where the cache
  // keeps rows), made with the trigonometry of `shared` where that holds
  // the same angles, else with the cache's own.
  KeptSearch& search(ConditionCache& cache, WedgeTrig* shared, const WedgeInputs& in, float B);
  WedgeResult partThrust(ConditionCache& cache, SeismicCoefficient kh, const WedgeInputs& in, float b);
  // The calculation's searches, from the caches: the record's search from
  // the kept one, its rows where wanted; a part's thrust.
  void searchWall(SeismicCoefficient kh, const WedgeInputs& in, float B, WedgeSearch& record) override;
  WedgeResult searchPart(SeismicCoefficient kh, std::size_t section, const WedgeInputs& in, float b) override;

  // A search with the backfill wet to a front level, kept like the dry
  // ones, by the seismic coefficient's source and the part (the sections,
  // then the wall).
  WedgeResult searchWet(SeismicCoefficient kh, std::size_t part, const WedgeInputs& in, float b) override;

  bool allRows_;
  CalculationOptions options_;
  std::array<ConditionCache, 3> caches_;  // by SeismicCoefficient: normal, seismic, large earthquake
  // The parts' searches, by the seismic coefficient's source (as caches_)
  // and section; without rows, filled when first used.
  std::array<std::array<ConditionCache, kBodySections>, 3> sectionCaches_;
  std::array<std::array<ConditionCache, kBodySections + 1>, 3> wetCaches_;
  std::unique_ptr<Calculation> record_;
  std::uint64_t nextStamp_ = 1;
  std::uint64_t searches_ = 0;
  std::uint64_t kept_ = 0;
};

}  // namespace gw
