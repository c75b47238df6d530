#include "study/design_evaluator.h"

#include "earth/wedge_search.h"

namespace gw {

namespace {

// Searches kept per condition: enough for every heel length of a fine grid
// to come round again when it varies faster than a value the search ignores.
constexpr std::size_t kKeptSearches = 1024;

}  // namespace

DesignEvaluator::DesignEvaluator(bool allRows, const CalculationOptions& options)
    : allRows_(allRows), options_(options), record_(std::make_unique<Calculation>()) {
  for (ConditionCache& c : caches_) {
    c.kept.resize(kKeptSearches);
    if (allRows_) c.rows.resize(kKeptSearches);
  }
  record_->normal.sc = StabilityCase::Normal;
  record_->seismic.sc = StabilityCase::Seismic;
}

DesignEvaluator::KeptSearch& DesignEvaluator::search(StabilityCase sc, const WedgeInputs& in, float B) {
  ConditionCache& cache = caches_[sc == StabilityCase::Seismic ? 1 : 0];
  const std::size_t slot = hashBits(in) % kKeptSearches;
  KeptSearch& k = cache.kept[slot];
  ++searches_;
  if (k.filled && sameBits(k.key, in)) {
    ++kept_;
    return k;
  }

  cache.trig.use(wedgeAngles(in));
  MaximumRule rule;
  for (std::int32_t omega = kFirstOmega; omega <= kLastOmega; ++omega) {
    const WedgeRow row = trialWedge(in, cache.trig, omega);
    if (allRows_) cache.rows[slot][static_cast<std::size_t>(omega - kFirstOmega)] = row;
    if (rule.add(row.pa) && !allRows_) break;
  }
  k.key = in;
  k.filled = true;
  k.warningsKnown = false;
  k.stamp = nextStamp_++;
  k.angles = cache.trig.angles();
  k.result = wedgeResult(in, B, rule.result(), cache.trig);
  k.tanAlpha = cache.trig.tanAlpha();
  return k;
}

const Calculation& DesignEvaluator::evaluate(const DesignConditions& dc) {
  Calculation& rec = *record_;
  rec.conditions = dc;
  for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
    ConditionResult& r = rec.of(sc);
    ConditionCache& cache = caches_[sc == StabilityCase::Normal ? 0 : 1];
    KeptSearch& k = search(sc, wedgeInputs(dc, sc), dc.B);
    r.wedge.angles = k.angles;
    r.wedge.result = k.result;
    r.wedge.result.x = pointOfActionX(dc.B, k.tanAlpha, k.result.y);
    if (allRows_) {
      if (cache.recordStamp != k.stamp) {
        r.wedge.rows = cache.rows[static_cast<std::size_t>(&k - cache.kept.data())];
        cache.recordStamp = k.stamp;
      }
      if (!k.warningsKnown) {
        k.warnings = searchWarningMask(r);
        k.warningsKnown = true;
      }
      cache.warnings = k.warnings;
    }
  }
  calculateAfterSearches(rec, options_);
  return rec;
}

WarningMask DesignEvaluator::warnings() const {
  return caches_[0].warnings | caches_[1].warnings | warningMaskBesideSearches(*record_);
}

}  // namespace gw
