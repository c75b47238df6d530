#include "practice/practice_checks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "earth/wedge_inputs.h"
#include "earth/wedge_trig.h"
#include "practice/front_levels.h"
#include "practice/water_cases.h"

namespace gw {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct RowMaker {
  CheckTable& table;
  Criteria criteria;
  CheckCondition condition;
  WaterCase water;
  float level, backLevel;
  bool inRange;
  bool blocked;  // the condition cannot be evaluated (the second slip plane)

  // A check that asks value <= limit (or >= limit), with its ratio's terms;
  // a check of the body with the depth of its section.
  void add(CheckKind kind, Relation relation, float value, float limit, const RowTerms& terms, bool evaluated = true,
           float section = std::numeric_limits<float>::quiet_NaN()) {
    CheckRow& row = table.append({condition, kind}, criteria);
    row.relation = relation;
    evaluated = evaluated && !blocked;
    row.evaluated = evaluated;
    row.printedPassed = evaluated && terms.numbersPass;
    row.water = water;
    row.level = level;
    row.backLevel = backLevel;
    row.value = value;
    row.limit = limit;
    row.section = section;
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
  switch (c.kh) {
    case SeismicCoefficient::None: return in.normal;
    case SeismicCoefficient::Typed: return in.seismic;
    case SeismicCoefficient::KH_large: return in.largeEarthquake;
  }
  return in.normal;
}

FoundationGround groundOf(const PracticeInputs& p) {
  return {*p.c_f, *p.phi_f, *p.gamma_f1, *p.gamma_f2, *p.D_f, bearingLayerEmbedment(p)};
}

// The factors of the last friction angle asked for, kept: every front level
// of every condition of a design (and of a study's designs) asks for the same.
const BearingFactors& factorsOf(float phi) {
  thread_local float keptPhi = std::numeric_limits<float>::quiet_NaN();
  thread_local BearingFactors kept;
  if (std::bit_cast<std::uint32_t>(keptPhi) != std::bit_cast<std::uint32_t>(phi)) {
    kept = bearingFactors(phi);
    keptPhi = phi;
  }
  return kept;
}

// The friction angle the residential profile takes its factors at: the
// building standard's table of the factors ends at 40 degrees.
constexpr float kResidentialFactorAngle = 40.0f;

// The factors a checker read from the road guideline's charts for the
// condition, applied to each of its water cases alike.
ChartFactors chartFactorsOf(CheckCondition c, const PracticeInputs& p) {
  switch (c) {
    case CheckCondition::Normal: return {p.Nc_normal, p.Nq_normal, p.Ngamma_normal};
    case CheckCondition::Seismic: return {p.Nc_seismic, p.Nq_seismic, p.Ngamma_seismic};
    default: return {};
  }
}

// The bearing capacity of the foundation in the profile's form, under the
// condition's load V, H.
BearingCapacity profileBearing(const CriteriaProfile& profile, const ProfileCondition& limits, const ToeMoments& m,
                               const DesignConditions& dc, const PracticeInputs& inputs, FoundationGround ground) {
  if (profile.bearing == BearingForm::TotalLoad)
    return guidelineBearingCapacity(ground, factorsOf(ground.phi), m.V, m.H, m.Bprime,
                                    chartFactorsOf(limits.condition, inputs));
  ground.phi = std::min(ground.phi, kResidentialFactorAngle);
  return bearingCapacity(ground, factorsOf(ground.phi), m.V, m.H, dc.B);
}

// The embedment D_f against the least of the ground's class, from the
// wall's height H above the base (the greater height: the safe side).
// It asks nothing of the thrust: a condition beyond the second slip plane
// still has it checked.
void addEmbedmentRow(RowMaker conditionRows, const DesignConditions& dc, const PracticeInputs& inputs) {
  RowMaker rows = conditionRows;
  rows.blocked = false;
  const float least = leastEmbedment(dc, inputs);
  if (!inputs.D_f) {
    rows.add(CheckKind::Embedment, Relation::GreaterOrEqual, kNaN, least, {kNaN, kNaN, false}, false);
    return;
  }
  rows.add(CheckKind::Embedment, Relation::GreaterOrEqual, *inputs.D_f, least, atLeast(*inputs.D_f, least));
}

// The ground as the condition finds it: submerged in every case with water.
FoundationGround groundIn(const PracticeInputs& p, const PracticeCondition& pc) {
  const FoundationGround dry = groundOf(p);
  return pc.water != WaterCase::None ? submergedGround(dry, pc.level, gammaW(p)) : dry;
}

void addRows(const PracticeResult& result, const PracticeCondition& pc, const PracticeInput& in, CheckTable& table) {
  const ProfileCondition& limits = *pc.limits;
  const ToeMoments& m = pc.loads;
  const DesignConditions& dc = in.dc;
  RowMaker rows{table,        result.profile->criteria, limits.condition,  pc.water, pc.level,
                pc.backLevel, in.inputsInRange,         pc.beyondSlipPlane};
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

  if (limits.embedment) addEmbedmentRow(rows, dc, result.inputs);

  if (!pc.bearing) {
    const float none = std::numeric_limits<float>::quiet_NaN();
    rows.add(CheckKind::BearingCapacity, Relation::LessOrEqual, none, none, {none, none, false}, false);
    return;
  }
  const BearingCapacity& b = *pc.bearing;
  if (result.profile->bearing == BearingForm::TotalLoad) {
    const float allowed = store(ext(b.guideline->Qu) / ext(limits.bearingFactor));
    rows.add(CheckKind::BearingCapacity, Relation::LessOrEqual, m.V, allowed,
             presses ? atMost(m.V, allowed) : RowTerms{m.V, allowed, false});
  } else {
    const float allowed = store(ext(b.qu) / ext(limits.bearingFactor));
    rows.add(CheckKind::BearingCapacity, Relation::LessOrEqual, qmax, allowed, atMost(qmax, allowed));
  }
}

// The thrust on the part (kWholeWall: the wall) with the backfill wet to
// hb above the part's base: the dry search where it is dry.
WedgeResult thrustAt(const PracticeInput& in, const ProfileCondition& limits, std::size_t part, float hb) {
  if (hb > 0.0f && in.wet != nullptr) return in.wet->thrust(limits.kh, part, hb);
  if (part == kWholeWall) return thrustOf(limits, in);
  return in.sections[static_cast<std::size_t>(limits.kh)][part];
}

// The stresses at the body's sections in the condition. `dry`, where
// given, holds the sections without water on either face, which are the
// same at every level that does not reach them.
void bodySections(PracticeResult& result, PracticeCondition& pc, const PracticeCondition* dry,
                  const PracticeInput& in) {
  const ProfileCondition& limits = *pc.limits;
  pc.allowable = bodyAllowable(result.profile->body, limits.bodyFactor, concreteStrength(result.inputs));
  for (std::size_t k = 0; k < kBodySections; ++k) {
    const BodyPart& part = result.body.part[k];
    const float hw = waterAboveSection(pc.level, in.dc.H, part.h);
    const float hb = waterAboveSection(pc.backLevel, in.dc.H, part.h);
    if (dry != nullptr && hw == 0.0f && hb == 0.0f && dry->sections[k].loads.hw == 0.0f &&
        dry->sections[k].loads.hb == 0.0f) {
      pc.sections[k] = dry->sections[k];
      continue;
    }
    pc.sections[k] = sectionStress({in.dc, part, result.body.weight[k], thrustAt(in, limits, k, hb), pc.loads.KH,
                                    pc.level, pc.loads.gamma_w, pc.backLevel});
  }
}

// The rows of the body's sections.
void addBodyRows(const PracticeResult& result, const PracticeCondition& pc, const PracticeInput& in,
                 CheckTable& table) {
  const ProfileCondition& limits = *pc.limits;
  RowMaker rows{table,        result.profile->criteria, limits.condition,  pc.water, pc.level,
                pc.backLevel, in.inputsInRange,         pc.beyondSlipPlane};
  for (const SectionStress& s : pc.sections) {
    const BodyDemand c = compressionDemand(s, pc.allowable.compressionLimit);
    rows.add(CheckKind::BodyCompression, Relation::LessOrEqual, c.value, pc.allowable.compressionLimit, c.terms, true,
             s.part.h);
  }
  for (const SectionStress& s : pc.sections) {
    const BodyDemand t = tensionDemand(s, pc.allowable.tensionLimit);
    rows.add(CheckKind::BodyTension, Relation::LessOrEqual, t.value, pc.allowable.tensionLimit, t.terms, true,
             s.part.h);
  }
}

struct ConditionCase {
  const ProfileCondition& limits;
  float KH;
  WaterCase water;
  float level;      // hf
  float backLevel;  // hb
  bool beyondSlipPlane;
};

// The condition at one front level: its thrust, loads, bearing capacity
// and the body's sections (`dry`: the sections without water, where known).
void evaluateCondition(PracticeResult& result, PracticeCondition& pc, const ConditionCase& cc,
                       const PracticeCondition* dry, const PracticeInput& in) {
  const DesignConditions& dc = in.dc;
  pc.limits = &cc.limits;
  pc.water = cc.water;
  pc.level = cc.level;
  pc.backLevel = cc.backLevel;
  pc.beyondSlipPlane = cc.beyondSlipPlane;
  pc.thrust = thrustAt(in, cc.limits, kWholeWall, cc.backLevel);
  pc.loads = toeMoments({dc, in.wall, pc.thrust, cc.KH, cc.level, gammaW(result.inputs), true, cc.backLevel});
  pc.bearing.reset();
  if (foundationGiven(result.inputs) && cc.limits.wholeWall) {
    pc.bearing = profileBearing(*result.profile, cc.limits, pc.loads, dc, result.inputs, groundIn(result.inputs, pc));
  }
  pc.body = cc.limits.bodyFactor > 0.0f;
  if (pc.body) bodySections(result, pc, dry, in);
}

void addConditionRows(const PracticeResult& result, const PracticeCondition& pc, const PracticeInput& in,
                      CheckTable& table) {
  if (pc.limits->wholeWall) addRows(result, pc, in, table);
  if (pc.body) addBodyRows(result, pc, in, table);
}

// The condition with water over its front levels: each check's row at the
// level where it is worst (governsOver), and the record at the level of
// the condition's governing row.
void addEnvelope(PracticeResult& result, PracticeCondition& pc, const ConditionCase& base, const PracticeInput& in,
                 CheckTable& table) {
  const DesignConditions& dc = in.dc;
  CheckTable worst, scratch;
  std::array<float, CheckTable::kCapacity> levels{};
  PracticeCondition dry;     // the body's sections without water, from the level 0
  PracticeCondition record;  // the condition at the level of its governing row
  bool haveDry = false;
  const float Df = foundationGiven(result.inputs) ? *result.inputs.D_f : std::numeric_limits<float>::quiet_NaN();
  const float Hr = base.limits.residualWater ? residualLevel(result.inputs) : 0.0f;
  const auto eachLevel = [&](auto visit) {
    if (std::isnan(in.onlyLevel)) forEachFrontLevel(dc, Df, Hr, visit);
    else visit(in.onlyLevel);
  };
  eachLevel([&](float hf) {
    ConditionCase cc = base;
    cc.level = hf;
    cc.backLevel = backLevelAt(base.limits, Hr, hf);
    evaluateCondition(result, pc, cc, haveDry ? &dry : nullptr, in);
    if (!haveDry && pc.body) {
      dry = pc;
      haveDry = true;
    }
    scratch.clear();
    addConditionRows(result, pc, in, scratch);
    if (worst.size() == 0) {
      for (const CheckRow& row : scratch) worst.add(row);
      levels.fill(hf);
      record = pc;
      return;
    }
    bool changed = false;
    for (std::size_t j = 0; j < scratch.size(); ++j)
      if (governsOver(scratch[j], &worst[j])) {
        worst.replace(j, scratch[j]);
        levels[j] = hf;
        changed = true;
      }
    // The record follows the condition's governing row to its level.
    if (changed) {
      const CheckRow* governing = governingRow(worst, [](const CheckRow&) { return true; });
      if (governing != nullptr && levels[static_cast<std::size_t>(governing - worst.begin())] == hf) record = pc;
    }
  });
  pc = record;
  // Where the governing row moved to an earlier level, the record is made again there.
  const CheckRow* governing = governingRow(worst, [](const CheckRow&) { return true; });
  if (governing != nullptr) {
    const float level = levels[static_cast<std::size_t>(governing - worst.begin())];
    if (level != pc.level) {
      ConditionCase cc = base;
      cc.level = level;
      cc.backLevel = backLevelAt(base.limits, Hr, level);
      evaluateCondition(result, pc, cc, haveDry ? &dry : nullptr, in);
    }
  }
  for (std::size_t j = 0; j < worst.size(); ++j) {
    CheckRow row = worst[j];
    row.level = levels[j];
    row.backLevel = backLevelAt(base.limits, Hr, levels[j]);
    table.add(row);
  }
}

}  // namespace

float leastEmbedment(const DesignConditions& dc, const PracticeInputs& inputs) {
  const EmbedmentRule rule = embedmentRule(embedmentClass(inputs));
  return std::max(store(ext(rule.share) * ext(dc.H)), rule.least);
}

bool embedmentFollowsHeight(Criteria criteria) {
  const CriteriaProfile* profile = criteriaProfile(criteria);
  if (profile == nullptr) return false;
  for (const ProfileCondition& c : profile->conditions)
    if (c.embedment) return true;
  return false;
}

PracticeInputs inputsAtHeight(Criteria criteria, const DesignConditions& dc, PracticeInputs inputs) {
  if (embedmentFollowsHeight(criteria)) inputs.D_f = std::max(leastEmbedment(dc, inputs), inputs.D_f.value_or(0.0f));
  return inputs;
}

bool checksBody(const CriteriaProfile& profile, SeismicCoefficient kh) {
  for (const ProfileCondition& c : profile.conditions)
    if (c.bodyFactor > 0.0f && c.kh == kh) return true;
  return false;
}

std::vector<CheckId> profileChecks(const CriteriaProfile& profile) {
  std::vector<CheckId> ids;
  for (const ProfileCondition& c : profile.conditions) {
    if (c.wholeWall) {
      ids.push_back({c.condition, CheckKind::Eccentricity});
      if (c.overturningFactor > 0.0f) ids.push_back({c.condition, CheckKind::OverturningMoment});
      ids.push_back({c.condition, CheckKind::Sliding});
      if (c.Qallow != nullptr) ids.push_back({c.condition, CheckKind::GroundReaction});
      if (c.embedment) ids.push_back({c.condition, CheckKind::Embedment});
      ids.push_back({c.condition, CheckKind::BearingCapacity});
    }
    if (c.bodyFactor > 0.0f) {
      ids.push_back({c.condition, CheckKind::BodyCompression});
      ids.push_back({c.condition, CheckKind::BodyTension});
    }
    if (c.overallFactor > 0.0f) ids.push_back({c.condition, CheckKind::OverallStability});
  }
  return ids;
}

const CheckRow* decidingRow(const CheckTable& table, Criteria criteria, CheckId id) {
  return governingRow(table, [&](const CheckRow& row) { return row.criteria == criteria && row.id() == id; });
}

bool decidesAmongSections(const CheckTable& table, const CheckRow& row) {
  if (std::isnan(row.section)) return true;
  return &row == governingRow(table, [&](const CheckRow& other) {
    return other.criteria == row.criteria && other.id() == row.id() && other.water == row.water;
  });
}

namespace {

// The overall stability's row, not evaluated until its search is made
// (fillOverallRows): the search of a condition case is made once, outside
// the scan of its front levels.
void addOverallPlaceholder(PracticeResult& result, CheckTable& table, const ProfileCondition& limits, float KH,
                           bool water) {
  if (!(limits.overallFactor > 0.0f)) return;
  OverallCase& oc = result.overall[result.overallCount++];
  oc = OverallCase{};
  oc.condition = limits.condition;
  oc.water = water;
  oc.KH = KH;
  oc.row = table.size();
  CheckRow& row = table.append({limits.condition, CheckKind::OverallStability}, result.profile->criteria);
  row.relation = Relation::GreaterOrEqual;
  row.evaluated = false;
  row.printedPassed = false;
  row.water = water ? WaterCase::Front : WaterCase::None;
  row.level = 0.0f;
  row.backLevel = 0.0f;
  row.section = kNaN;
  row.value = kNaN;
  row.limit = limits.overallFactor;
  settleRow(row, {kNaN, kNaN, false}, true);
}

const ProfileCondition& limitsOf(const CriteriaProfile& profile, CheckCondition c) {
  for (const ProfileCondition& l : profile.conditions)
    if (l.condition == c) return l;
  return profile.conditions.front();
}

void fillOverallRows(PracticeResult& result, CheckTable& table, const PracticeInput& in) {
  bool restPasses = true;
  for (const CheckRow& row : table)
    if (row.criteria == result.profile->criteria && row.kind != CheckKind::OverallStability && !row.passed)
      restPasses = false;
  // A verification's scan of one front level leaves them: the circles are
  // searched at the ends of the levels alone.
  const bool needed = (!in.overallOnlyWhenRestPasses || restPasses) && std::isnan(in.onlyLevel);
  for (OverallCase& placeholder : result.overall) {
    if (&placeholder - result.overall.data() >= static_cast<std::ptrdiff_t>(result.overallCount)) break;
    const std::size_t index = placeholder.row;
    if (!needed) {
      placeholder.needed = false;
      continue;
    }
    const ProfileCondition& limits = limitsOf(*result.profile, placeholder.condition);
    OverallCase oc = overallCase(in.dc, result.inputs, limits, placeholder.KH, placeholder.water);
    oc.row = index;
    placeholder = oc;
    CheckRow row = table[index];
    row.evaluated = oc.evaluated;
    row.level = oc.water ? oc.level : 0.0f;
    row.backLevel = row.level;  // the circles' one water table
    if (!oc.evaluated) {
      table.replace(index, row);
      continue;
    }
    row.value = oc.search.Fs;
    row.printedPassed = oc.search.Fs >= row.limit;
    settleRow(row, atLeast(oc.search.Fs, row.limit), in.inputsInRange);
    table.replace(index, row);
  }
}

}  // namespace

void addPracticeChecks(PracticeResult& result, CheckTable& table, const PracticeInput& in) {
  const DesignConditions& dc = in.dc;
  result.count = 0;
  result.overallCount = 0;
  const bool body = checksBody(*result.profile, SeismicCoefficient::None) ||
                    checksBody(*result.profile, SeismicCoefficient::Typed) ||
                    checksBody(*result.profile, SeismicCoefficient::KH_large);
  if (body) result.body = bodyParts(dc);
  // The back face and the embankment's slope as the trial wedges take them.
  const WedgeAngles backFace = wedgeAngles(wedgeInputs(dc, StabilityCase::Normal));
  const float Hr = residualLevel(result.inputs);
  for (const ProfileCondition& limits : result.profile->conditions) {
    const float KH = seismicCoefficient(limits, dc, result.inputs);
    const bool beyond = backFaceLean(dc, backFace.alpha, backFace.beta, KH).beyond;
    // With water, in the rapid drawdown, and once more without: the front
    // water also helps the wall.
    const PracticeCondition* withWater = nullptr;
    if (hasWaterLevels(limits, dc, Hr)) {
      PracticeCondition& wet = result.conditions[result.count++];
      addEnvelope(result, wet, {limits, KH, WaterCase::Front, 0.0f, 0.0f, beyond}, in, table);
      addOverallPlaceholder(result, table, limits, KH, true);
      withWater = &wet;
    }
    // The slip circles take one horizontal water table: the drawdown's
    // sloping one (the front at 0, the back at Hr) is not modelled, and
    // its case has no overall row.
    if (hasDrawdown(limits, Hr)) {
      PracticeCondition& drawdown = result.conditions[result.count++];
      evaluateCondition(result, drawdown, {limits, KH, WaterCase::Drawdown, 0.0f, Hr, beyond}, withWater, in);
      addConditionRows(result, drawdown, in, table);
    }
    PracticeCondition& pc = result.conditions[result.count++];
    evaluateCondition(result, pc, {limits, KH, WaterCase::None, 0.0f, 0.0f, beyond}, withWater, in);
    addConditionRows(result, pc, in, table);
    addOverallPlaceholder(result, table, limits, KH, false);
  }
  fillOverallRows(result, table, in);
}

}  // namespace gw
