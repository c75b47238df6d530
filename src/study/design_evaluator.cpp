#include "study/design_evaluator.h"

#include <bit>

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
  // The section caches, a few hundred kilobytes each, are sized when a
  // profile first needs them.
  record_->normal.sc = StabilityCase::Normal;
  record_->seismic.sc = StabilityCase::Seismic;
}

DesignEvaluator::KeptSearch& DesignEvaluator::search(std::size_t which, const WedgeInputs& in, float B) {
  return search(caches_[which], nullptr, in, B);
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

void DesignEvaluator::useSearch(std::size_t which, KeptSearch& k, WedgeSearch& record, float B) {
  ConditionCache& cache = caches_[which];
  record.angles = k.angles;
  record.result = k.result;
  record.result.x = pointOfActionX(B, k.tanAlpha, k.result.y);
  if (allRows_ && cache.recordStamp != k.stamp) {
    record.rows = cache.rows[static_cast<std::size_t>(&k - cache.kept.data())];
    cache.recordStamp = k.stamp;
  }
}

const Calculation& DesignEvaluator::evaluate(const DesignConditions& dc) {
  Calculation& rec = *record_;
  rec.conditions = dc;
  for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
    const std::size_t which = sc == StabilityCase::Normal ? 0 : 1;
    ConditionResult& r = rec.of(sc);
    KeptSearch& k = search(which, wedgeInputs(dc, sc), dc.B);
    useSearch(which, k, r.wedge, dc.B);
    if (allRows_) {
      if (!k.warningsKnown) {
        k.warnings = searchWarningMask(r);
        k.warningsKnown = true;
      }
      caches_[which].warnings = k.warnings;
    }
  }
  if (needsLargeEarthquake(options_))
    useSearch(2, search(2, largeEarthquakeInputs(dc, options_.practice), dc.B), rec.largeEarthquake, dc.B);
  searchSections(dc);
  wet_.dc = &rec.conditions;
  calculateAfterSearches(rec, options_, &wet_);
  return rec;
}

void DesignEvaluator::searchSections(const DesignConditions& dc) {
  Calculation& rec = *record_;
  const WedgeSearch* whole[] = {&rec.normal.wedge, &rec.seismic.wedge, &rec.largeEarthquake};
  std::array<BodyPart, kBodySections> parts;
  bool partsFormed = false;
  for (SeismicCoefficient kh : {SeismicCoefficient::None, SeismicCoefficient::Typed, SeismicCoefficient::KH_large}) {
    if (!needsSectionSearches(options_, kh)) continue;
    if (!partsFormed)
      for (std::size_t k = 0; k < kBodySections; ++k) parts[k] = bodyPart(dc, k);
    partsFormed = true;
    const std::size_t source = static_cast<std::size_t>(kh);
    const WedgeInputs wall = coefficientInputs(dc, options_.practice, kh);
    for (std::size_t k = 0; k < kBodySections; ++k) {
      const BodyPart& part = parts[k];
      const WedgeInputs in = partWedgeInputs(wall, part);
      WedgeResult& thrust = rec.sectionThrusts[source][k];
      if (sameBits(in, wall) && std::bit_cast<std::uint32_t>(part.b) == std::bit_cast<std::uint32_t>(dc.B)) {
        thrust = whole[source]->result;  // the base joint: the wall's own search
        continue;
      }
      const KeptSearch& kept = search(sectionCaches_[source][k], &caches_[source].trig, in, part.b);
      thrust = kept.result;
      thrust.x = pointOfActionX(part.b, kept.tanAlpha, kept.result.y);
    }
  }
}

WedgeResult DesignEvaluator::KeptWetThrusts::thrust(SeismicCoefficient kh, std::size_t part, float hb) {
  const WetSearch s = wetSearch(*dc, owner_.options_.practice, kh, part, hb);
  const std::size_t source = static_cast<std::size_t>(kh);
  const KeptSearch& kept = owner_.search(owner_.wetCaches_[source][part], &owner_.caches_[source].trig, s.in, s.B);
  WedgeResult thrust = kept.result;
  thrust.x = pointOfActionX(s.B, kept.tanAlpha, kept.result.y);
  return thrust;
}

WarningMask DesignEvaluator::warnings() const {
  return caches_[0].warnings | caches_[1].warnings | warningMaskBesideSearches(*record_);
}

}  // namespace gw
