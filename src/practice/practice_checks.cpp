#include "practice/practice_checks.h"

#include <cmath>
#include <limits>

namespace gw {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct RowMaker {
  CheckTable& table;
  Criteria criteria;
  CheckCondition condition;
  bool water;
  bool inRange;

  // A check that asks value <= limit (or >= limit), with its ratio's terms.
  void add(CheckKind kind, Relation relation, float value, float limit, const RowTerms& terms, bool evaluated = true) {
    CheckRow& row = table.append();
    row.condition = condition;
    row.kind = kind;
    row.relation = relation;
    row.criteria = criteria;
    row.evaluated = evaluated;
    row.printedPassed = evaluated && terms.numbersPass;
    row.water = water;
    row.value = value;
    row.limit = limit;
    row.section = std::numeric_limits<float>::quiet_NaN();
    settleRow(row, terms, inRange);
  }
};

// The terms of a demand that must not exceed its limit: value / limit.
RowTerms atMost(float value, float limit) { return {value, limit, value <= limit}; }
// A capacity that must reach its limit: limit / value.
RowTerms atLeast(float value, float limit) { return {limit, value, value >= limit}; }
// Nothing asked of the check: no load drives it.
constexpr RowTerms kNoDemand{0.0f, 1.0f, true};

float seismicCoefficient(const ProfileCondition& c, const DesignConditions& dc, const PracticeInputs& inputs) {
  switch (c.kh) {
    case SeismicCoefficient::None: return 0.0f;
    case SeismicCoefficient::Typed: return dc.KH;
    case SeismicCoefficient::KH_large: return largeEarthquakeKH(inputs);
  }
  return 0.0f;
}

const WedgeResult& thrustOf(const ProfileCondition& c, const PracticeInput& in) {
  switch (c.condition) {
    case CheckCondition::Normal: return in.normal;
    case CheckCondition::Seismic: return in.seismic;
    default: return in.largeEarthquake;
  }
}

FoundationGround groundOf(const PracticeInputs& p) { return {*p.c_f, *p.phi_f, *p.gamma_f1, *p.gamma_f2, *p.D_f}; }

void addRows(const PracticeResult& result, const PracticeCondition& pc, const PracticeInput& in, CheckTable& table) {
  const ProfileCondition& limits = *pc.limits;
  const ToeMoments& m = pc.loads;
  const DesignConditions& dc = in.dc;
  RowMaker rows{table, result.profile->criteria, limits.condition, pc.water, in.inputsInRange};
  const bool presses = m.V > 0.0f;

  // Eccentricity, compared by |e|; a load that does not press the base down
  // has no resultant on it.
  const float eLimit = store(ext(dc.B) / ext(limits.eDivisor));
  const float eAbs = std::fabs(m.e);
  rows.add(CheckKind::Eccentricity, Relation::LessOrEqual, m.e, eLimit, {eAbs, eLimit, presses && eAbs <= eLimit});

  if (limits.overturningFactor > 0.0f) {
    const float ratio = store(ext(m.Mr) / ext(m.Mo));
    rows.add(CheckKind::OverturningMoment, Relation::GreaterOrEqual, ratio, limits.overturningFactor,
             m.Mo > 0.0f ? atLeast(ratio, limits.overturningFactor) : kNoDemand);
  }

  const float Fs = store((ext(dc.mu) * ext(m.V) + ext(dc.C) * ext(m.Bprime)) / ext(m.H));
  rows.add(CheckKind::Sliding, Relation::GreaterOrEqual, Fs, limits.slidingFactor,
           m.H > 0.0f ? atLeast(Fs, limits.slidingFactor) : kNoDemand);

  const float qmax = m.reaction.exists ? m.reaction.qmax : kInfinity;
  if (limits.Qallow != nullptr) {
    const float Qallow = dc.*limits.Qallow;
    rows.add(CheckKind::GroundReaction, Relation::LessOrEqual, qmax, Qallow, atMost(qmax, Qallow));
  }

  if (!pc.bearing) {
    const float none = std::numeric_limits<float>::quiet_NaN();
    rows.add(CheckKind::BearingCapacity, Relation::LessOrEqual, none, none, {none, none, false}, false);
    return;
  }
  const BearingCapacity& b = *pc.bearing;
  if (result.profile->bearing == BearingForm::TotalLoad) {
    const float Qu = store(ext(m.Bprime) * ext(b.qu));
    const float allowed = store(ext(Qu) / ext(limits.bearingFactor));
    rows.add(CheckKind::BearingCapacity, Relation::LessOrEqual, m.V, allowed,
             presses ? atMost(m.V, allowed) : RowTerms{m.V, allowed, false});
  } else {
    const float allowed = store(ext(b.qu) / ext(limits.bearingFactor));
    rows.add(CheckKind::BearingCapacity, Relation::LessOrEqual, qmax, allowed, atMost(qmax, allowed));
  }
}

}  // namespace

std::vector<CheckId> profileChecks(const CriteriaProfile& profile) {
  std::vector<CheckId> ids;
  for (const ProfileCondition& c : profile.conditions) {
    ids.push_back({c.condition, CheckKind::Eccentricity});
    if (c.overturningFactor > 0.0f) ids.push_back({c.condition, CheckKind::OverturningMoment});
    ids.push_back({c.condition, CheckKind::Sliding});
    if (c.Qallow != nullptr) ids.push_back({c.condition, CheckKind::GroundReaction});
    ids.push_back({c.condition, CheckKind::BearingCapacity});
  }
  return ids;
}

const CheckRow* decidingRow(const CheckTable& table, Criteria criteria, CheckId id) {
  const CheckRow* deciding = nullptr;
  for (const CheckRow& row : table) {
    if (row.criteria != criteria || !(row.id() == id)) continue;
    if (deciding == nullptr || (deciding->passed && !row.passed) ||
        (deciding->passed == row.passed && row.ratio > deciding->ratio))
      deciding = &row;
  }
  return deciding;
}

void addPracticeChecks(PracticeResult& result, CheckTable& table, const PracticeInput& in) {
  const DesignConditions& dc = in.dc;
  const bool foundation = foundationGiven(result.inputs);
  result.count = 0;
  for (const ProfileCondition& limits : result.profile->conditions) {
    const float KH = seismicCoefficient(limits, dc, result.inputs);
    // With water, and once more without: the front water also helps the wall.
    for (const bool water : {true, false}) {
      if (water && !(dc.Hw > 0.0f)) continue;
      PracticeCondition& pc = result.conditions[result.count++];
      pc.limits = &limits;
      pc.water = water;
      pc.thrust = thrustOf(limits, in);
      pc.loads = toeMoments({dc, in.wall, pc.thrust, KH, water ? dc.Hw : 0.0f, gammaW(result.inputs)});
      pc.bearing.reset();
      if (foundation) {
        const ToeMoments& m = pc.loads;
        const float width = result.profile->bearing == BearingForm::TotalLoad ? m.Bprime : dc.B;
        pc.bearing = bearingCapacity(groundOf(result.inputs), m.V, m.H, width);
      }
      addRows(result, pc, in, table);
    }
  }
}

}  // namespace gw
