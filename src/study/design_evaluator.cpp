#include "study/design_evaluator.h"

#include <bit>

#include "earth/wedge_search.h"

namespace gw {

namespace {

// Searches kept per condition: enough for every heel length of a fine grid
// to come round again when it varies faster than a value the search ignores.
constexpr std::size_t kKeptSearches = 1024;

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

std::size_t slotOf(const std::array<std::uint32_t, 9>& key) {
  std::uint64_t h = 0x9E3779B97F4A7C15u;
  for (std::uint32_t k : key) h = (h ^ k) * 0xFF51AFD7ED558CCDu;
  return static_cast<std::size_t>((h ^ (h >> 32)) % kKeptSearches);
}

}  // namespace

DesignEvaluator::DesignEvaluator(bool allRows) : allRows_(allRows), record_(std::make_unique<Calculation>()) {
  for (ConditionCache& c : caches_) {
    c.kept.resize(kKeptSearches);
    if (allRows_) c.rows.resize(kKeptSearches);
  }
  record_->normal.sc = StabilityCase::Normal;
  record_->seismic.sc = StabilityCase::Seismic;
}

DesignEvaluator::KeptSearch& DesignEvaluator::search(StabilityCase sc, const DesignConditions& dc) {
  const bool seismic = sc == StabilityCase::Seismic;
  const SearchKey key{bits(dc.H),
                      bits(dc.B3),
                      bits(dc.phi),
                      bits(dc.gamma_d),
                      bits(seismic ? 0.0f : dc.q),
                      bits(seismic ? dc.KH : 0.0f),
                      bits(dc.L),
                      bits(dc.N),
                      bits(dc.Ho)};
  ConditionCache& cache = caches_[seismic ? 1 : 0];
  const std::size_t slot = slotOf(key);
  KeptSearch& k = cache.kept[slot];
  ++searches_;
  if (k.filled && k.key == key) {
    ++kept_;
    return k;
  }

  cache.trig.use(wedgeAngles(dc, sc));
  MaximumRule rule;
  for (std::int32_t omega = kFirstOmega; omega <= kLastOmega; ++omega) {
    const WedgeRow row = trialWedge(dc, sc, cache.trig, omega);
    if (allRows_) cache.rows[slot][static_cast<std::size_t>(omega - kFirstOmega)] = row;
    if (rule.add(row.pa) && !allRows_) break;
  }
  k.key = key;
  k.filled = true;
  k.warningsKnown = false;
  k.stamp = nextStamp_++;
  k.angles = cache.trig.angles();
  k.result = wedgeResult(dc, rule.result(), cache.trig);
  k.tanAlpha = cache.trig.tanAlpha();
  return k;
}

const Calculation& DesignEvaluator::evaluate(const DesignConditions& dc) {
  Calculation& rec = *record_;
  rec.conditions = dc;
  rec.wall = computeWallWeight(dc);
  rec.water = computeWaterLoads(dc, rec.wall);
  for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
    ConditionResult& r = sc == StabilityCase::Normal ? rec.normal : rec.seismic;
    ConditionCache& cache = caches_[sc == StabilityCase::Normal ? 0 : 1];
    KeptSearch& k = search(sc, dc);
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
    r.loads = summarizeLoads(sc, dc, rec.wall, rec.water, r.wedge.result);
    r.checks = evaluateStability(r.loads, dc);
  }
  return rec;
}

WarningMask DesignEvaluator::warnings() const {
  return caches_[0].warnings | caches_[1].warnings | warningMaskBesideSearches(*record_);
}

}  // namespace gw
