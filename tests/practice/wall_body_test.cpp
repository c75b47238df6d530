// The wall body at its horizontal sections: the base joint is the whole
// wall, the allowable stresses of each profile, what a section's stresses
// ask of its two checks, and the rows the profiles make of them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "design_file/design_file.h"
#include "practice/body_checks.h"
#include "practice/body_sections.h"
#include "support/float_values.h"
#include "support/program_run.h"

namespace gw {
namespace {

using gw::testing::bitsOf;
using gw::testing::kNaN;

using gw::testing::sourcePath;

Calculation bodyCalculation(const std::string& file, Criteria criteria,
                            const std::vector<std::string>& overrides = {}) {
  const DesignInput d = readDesignFile(sourcePath(file), overrides);
  EXPECT_TRUE(d.ok()) << d.error;
  return calculate(d.conditions, {false, criteria, d.practice});
}

void expectSameThrust(const WedgeResult& want, const WedgeResult& got, const std::string& what) {
  EXPECT_EQ(want.omega, got.omega) << what;
  for (auto field : {&WedgeResult::Pa, &WedgeResult::Pah, &WedgeResult::Pav, &WedgeResult::x, &WedgeResult::y})
    EXPECT_EQ(bitsOf(want.*field), bitsOf(got.*field)) << what;
}

const char* const kBodyDesigns[] = {"examples/flat_backfill.txt", "examples/retaining_wall_3m.txt",
                                    "examples/slope_backfill.txt", "examples/strong_earthquake.txt",
                                    "tests/golden/distant_embankment.in"};

// At h = H the part is the wall bit for bit and its thrust the condition's
// own; without water, N and M on the base joint are the ground reaction's
// V and V e, and the edge stresses the trapezoid V/B (1 ± 6e/B).
TEST(WallBody, TheBaseJointIsTheWholeWall) {
  for (const char* file : kBodyDesigns)
    for (Criteria criteria : {Criteria::Road, Criteria::Residential}) {
      const Calculation calc = bodyCalculation(file, criteria);
      const DesignConditions& dc = calc.conditions;
      const BodyPart base = bodyPart(dc, kBodySections - 1);
      for (auto [got, want] : {std::pair{base.h, dc.H}, {base.B1, dc.B1}, {base.B3, dc.B3}, {base.b, dc.B}})
        EXPECT_EQ(bitsOf(want), bitsOf(got)) << file;
      int checked = 0;
      for (const PracticeCondition& pc : calc.practice.all()) {
        if (!pc.body) continue;
        const std::string what = std::string(file) + " " + std::string(conditionKey(pc.limits->condition));
        const bool normal = pc.limits->kh == SeismicCoefficient::None;
        const SectionStress& joint = pc.sections[kBodySections - 1];
        // With water the joint's thrust is the wall's wet search at the same level.
        expectSameThrust(pc.water != WaterCase::None ? pc.thrust : (normal ? calc.normal : calc.seismic).wedge.result,
                         joint.thrust, what);
        if (pc.water != WaterCase::None) continue;
        const ToeMoments& m = pc.loads;
        EXPECT_EQ(bitsOf(m.V), bitsOf(joint.N)) << what;
        const double V = m.V, e = m.e, B = dc.B;
        EXPECT_NEAR(V * e, joint.M, 2e-6 * (std::fabs(m.Mr) + std::fabs(m.Mo))) << what;
        const double front = V / B * (1 + 6 * e / B), back = V / B * (1 - 6 * e / B);
        EXPECT_NEAR(front, joint.front, 1e-5 * std::fabs(front) + 1e-4) << what;
        EXPECT_NEAR(back, joint.back, 1e-5 * std::fabs(front) + 1e-4) << what;
        ++checked;
      }
      EXPECT_EQ(2, checked) << file << ": the two conditions that check the body, without water";
    }
}

// The allowable stresses (N/mm2) of each profile's conditions, from the
// design strength: the road's caps hold above sigma_ck = 22 (compression)
// and 24 (tension).
TEST(WallBody, AllowableStressesOfTheProfiles) {
  struct Case {
    Criteria criteria;
    CheckCondition condition;
    float sigma_ck, compression, tension;
  };
  const Case cases[] = {
      {Criteria::Road, CheckCondition::Normal, 18, 4.5f, 0.225f},
      {Criteria::Road, CheckCondition::Seismic, 18, 6.75f, 0.3375f},
      {Criteria::Road, CheckCondition::Normal, 30, 5.5f, 0.3f},
      {Criteria::Road, CheckCondition::Seismic, 30, 8.25f, 0.45f},
      {Criteria::Residential, CheckCondition::Normal, 18, 6, 0.6f},
      {Criteria::Residential, CheckCondition::MediumEarthquake, 18, 12, 1.2f},
      {Criteria::Residential, CheckCondition::Normal, 36, 12, 1.2f},
  };
  for (const Case& c : cases) {
    const CriteriaProfile& p = *criteriaProfile(c.criteria);
    const ProfileCondition* condition = nullptr;
    for (const ProfileCondition& pc : p.conditions)
      if (pc.condition == c.condition) condition = &pc;
    ASSERT_NE(nullptr, condition);
    const BodyAllowable a = bodyAllowable(p.body, condition->bodyFactor, c.sigma_ck);
    const std::string what = std::string(p.key) + " " + std::string(conditionKey(c.condition));
    EXPECT_FLOAT_EQ(c.compression, a.compression) << what << " sigma_ck " << c.sigma_ck;
    EXPECT_FLOAT_EQ(c.tension, a.tension) << what << " sigma_ck " << c.sigma_ck;
    EXPECT_FLOAT_EQ(1000 * c.tension, a.tensionLimit) << what << ": the rows compare in kN/m2";
  }
  // The residential large earthquake does not check the body; its medium
  // earthquake checks nothing else.
  for (const CheckId& id : profileChecks(*criteriaProfile(Criteria::Residential))) {
    const bool body = id.kind == CheckKind::BodyCompression || id.kind == CheckKind::BodyTension;
    if (id.condition == CheckCondition::LargeEarthquake) { EXPECT_FALSE(body); }
    if (id.condition == CheckCondition::MediumEarthquake) { EXPECT_TRUE(body) << checkKey(id.kind); }
  }
}

// What the edge stresses of a section ask of its two checks, against the
// limits 100 (compression) and 10 (tension) kN/m2: the greater stress
// against the first, the tension at the other edge against the second;
// no compression, or no tension, asks nothing (ratio 0).
TEST(WallBody, TheDemandsOfASection) {
  struct Case {
    float front, back;
    float compression, compressionRatio;
    bool compressionPasses;
    float tension, tensionRatio;
    bool tensionPasses;
  };
  constexpr float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {50, 20, 50, 0.5f, true, 0, 0, true},    {20, 50, 50, 0.5f, true, 0, 0, true},
      {80, -5, 80, 0.8f, true, 5, 0.5f, true}, {-15, 80, 80, 0.8f, true, 15, 1.5f, false},
      {120, 0, 120, 1.2f, false, 0, 0, true},  {-3, -8, -3, 0, true, 8, 0.8f, true},
      {0, 0, 0, 0, true, 0, 0, true},          {kNaN, 5, kNaN, inf, false, kNaN, inf, false},
  };
  for (const Case& c : cases) {
    SectionStress s;
    s.front = c.front;
    s.back = c.back;
    const std::string what = std::to_string(c.front) + " / " + std::to_string(c.back);
    const BodyDemand demands[] = {compressionDemand(s, 100), tensionDemand(s, 10)};
    const float values[] = {c.compression, c.tension}, ratios[] = {c.compressionRatio, c.tensionRatio};
    const bool passes[] = {c.compressionPasses, c.tensionPasses};
    for (int i = 0; i < 2; ++i) {
      CheckRow row;
      settleRow(row, demands[i].terms, true);
      EXPECT_EQ(bitsOf(values[i]), bitsOf(demands[i].value)) << what << (i ? " tension" : " compression");
      EXPECT_FLOAT_EQ(ratios[i], row.ratio) << what << (i ? " tension" : " compression");
      EXPECT_EQ(passes[i], row.passed) << what << (i ? " tension" : " compression");
    }
  }
}

// The rows of the body: for each condition that checks it (with the front
// water and without), the compression at each section from the crest down,
// then the tension, each with its depth; the residential medium earthquake
// searched with the typed KH like the road's earthquake.
TEST(WallBody, TheRowsOfTheBody) {
  const Calculation road = bodyCalculation("examples/retaining_wall_3m.txt", Criteria::Road);
  const float depths[] = {0.75f, 1.5f, 2.25f, 3};
  std::vector<const CheckRow*> body;
  for (const CheckRow& row : road.checkTable)
    if (!std::isnan(row.section)) body.push_back(&row);
  ASSERT_EQ(2u * 2 * 8, body.size()) << "two conditions, with water and without, 4 sections, 2 checks";
  for (std::size_t i = 0; i < body.size(); ++i) {
    const CheckRow& row = *body[i];
    EXPECT_EQ(Criteria::Road, row.criteria);
    EXPECT_EQ(i % 8 < 4 ? CheckKind::BodyCompression : CheckKind::BodyTension, row.kind) << i;
    EXPECT_EQ(depths[i % 4], row.section) << i;
    EXPECT_EQ(i < 16 ? CheckCondition::Normal : CheckCondition::Seismic, row.condition) << i;
    EXPECT_EQ(i % 16 < 8, row.water != WaterCase::None) << i;
    if (row.kind == CheckKind::BodyTension && row.value == 0.0f) {
      EXPECT_EQ(0.0f, row.ratio) << "no tension, no demand";
    }
  }

  const Calculation residential = bodyCalculation("examples/retaining_wall_3m.txt", Criteria::Residential);
  for (std::size_t k = 0; k < kBodySections; ++k)
    expectSameThrust(road.sectionThrusts[1][k], residential.sectionThrusts[1][k], "the typed KH's part");
  for (const PracticeCondition& pc : residential.practice.all())
    if (pc.limits->condition == CheckCondition::MediumEarthquake && pc.water == WaterCase::None) {
      EXPECT_EQ(road.seismic.wedge.result.Pa, pc.thrust.Pa);
    }
}

// A slender wall's base joint in an earthquake: tension beyond the
// allowable fails its row, and the design.
TEST(WallBody, TensionBeyondTheAllowableFails) {
  const Calculation calc =
      bodyCalculation("examples/retaining_wall_3m.txt", Criteria::Road, {"H=4", "B1=0.2", "B2=0.5", "B3=0.4"});
  const CheckRow* joint = nullptr;
  for (const CheckRow& row : calc.checkTable)
    if (row.kind == CheckKind::BodyTension && row.condition == CheckCondition::Seismic && row.section == 4.0f &&
        row.water == WaterCase::None)
      joint = &row;
  ASSERT_NE(nullptr, joint);
  EXPECT_GT(joint->value, joint->limit);
  EXPECT_GT(joint->ratio, 1.0f);
  EXPECT_FALSE(joint->passed);
  EXPECT_FALSE(calc.decision.passed);
}

}  // namespace
}  // namespace gw
