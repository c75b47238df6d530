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
  // The slip circles, the dearest check, only where every other passes:
  // each searched exactly as calculate() searches it.
  options_.overallOnlyWhenRestPasses = true;
  for (ConditionCache& c : caches_) {
    c.kept.resize(kKeptSearches);
    if (allRows_) c.rows.resize(kKeptSearches);
  }
  // The section caches, a few hundred kilobytes each, are sized when a
  // profile first needs them.
  record_->normal.sc = StabilityCase::Normal;
  record_->seismic.sc = StabilityCase::Seismic;
}

DesignEvaluator::KeptSearch& DesignEvaluator::search(ConditionCache& cache, WedgeTrig* shared, const WedgeInputs& in,
                                                     float B) {
  if (cache.kept.empty()) cache.kept.resize(kKeptSearches);
  const bool keepRows = !cache.rows.empty();
  const std::size_t slot = hashBits(in) % kKeptSearches;
  KeptSearch& k = cache.kept[slot];
  ++searches_;
  if (k.filled && sameBits(k.key, in)) {
    ++kept_;
    return k;
  }

  const WedgeAngles angles = wedgeAngles(in);
  WedgeTrig& trig = shared != nullptr && shared->holds(angles) ? *shared : cache.trig;
  trig.use(angles);
  MaximumRule rule;
  for (std::int32_t omega = kFirstOmega; omega <= kLastOmega; ++omega) {
    const WedgeRow row = trialWedge(in, trig, omega);
    if (keepRows) cache.rows[slot][static_cast<std::size_t>(omega - kFirstOmega)] = row;
    if (rule.add(row.pa) && !keepRows) break;
  }
  k.key = in;
  k.filled = true;
  k.warningsKnown = false;
  k.stamp = nextStamp_++;
  k.angles = trig.angles();
  k.result = wedgeResult(in, B, rule.result(), trig);
  k.tanAlpha = trig.tanAlpha();
  return k;
}

void DesignEvaluator::searchWall(SeismicCoefficient kh, const WedgeInputs& in, float B, WedgeSearch& record) {
  const auto which = static_cast<std::size_t>(kh);
  ConditionCache& cache = caches_[which];
  KeptSearch& k = search(cache, nullptr, in, B);
  record.angles = k.angles;
  record.result = k.result;
  record.result.x = pointOfActionX(B, k.tanAlpha, k.result.y);
  if (allRows_ && cache.recordStamp != k.stamp) {
    record.rows = cache.rows[static_cast<std::size_t>(&k - cache.kept.data())];
    cache.recordStamp = k.stamp;
  }
  cache.used = &k;
}

// A part's thrust from its kept search (the trig tables of the whole
// wall's condition shared), with its point of action on the part of width b.
WedgeResult DesignEvaluator::partThrust(ConditionCache& cache, SeismicCoefficient kh, const WedgeInputs& in, float b) {
  const KeptSearch& kept = search(cache, &caches_[static_cast<std::size_t>(kh)].trig, in, b);
  WedgeResult thrust = kept.result;
  thrust.x = pointOfActionX(b, kept.tanAlpha, kept.result.y);
  return thrust;
}

WedgeResult DesignEvaluator::searchPart(SeismicCoefficient kh, std::size_t section, const WedgeInputs& in, float b) {
  return partThrust(sectionCaches_[static_cast<std::size_t>(kh)][section], kh, in, b);
}

const Calculation& DesignEvaluator::evaluate(const DesignConditions& dc) {
  Calculation& rec = *record_;
  calculate(rec, dc, options_, *this);
  if (allRows_) {
    // The warnings of a search's rows are worked out once, when the record
    // first holds them, and kept with the search.
    for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
      ConditionCache& cache = caches_[sc == StabilityCase::Normal ? 0 : 1];
      KeptSearch& k = *cache.used;
      if (!k.warningsKnown) {
        k.warnings = searchWarningMask(rec.of(sc));
        k.warningsKnown = true;
      }
      cache.warnings = k.warnings;
    }
  }
  return rec;
}

WedgeResult DesignEvaluator::searchWet(SeismicCoefficient kh, std::size_t part, const WedgeInputs& in, float b) {
  return partThrust(wetCaches_[static_cast<std::size_t>(kh)][part], kh, in, b);
}

WarningMask DesignEvaluator::warnings() const {
  return caches_[0].warnings | caches_[1].warnings | warningMaskBesideSearches(*record_);
}

}  // namespace gw
