// The foundation ground as the guidelines compute it: the road guideline's
// bearing capacity with its embedment and size effects worked by hand for a
// sand, a clay and a c-phi ground, the chart factors a checker gives, the
// residential factors capped at 40 degrees and the typed Qa. The tables go
// to docs/verification.md.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/warnings.h"
#include "practice/bearing_capacity.h"
#include "practice/slip_plane.h"
#include "support/example_calculation.h"
#include "support/generated_doc.h"

namespace gw {
namespace {

using test::formatted;
using testing::underProfile;

// Every term of Q_u = B' { alpha kappa c Nc Sc + kappa q Nq Sq + 1/2 gamma1 beta B' Ngamma Sgamma },
// worked by hand in double precision (docs/verification.md shows the sums).
struct HandTerms {
  double tanTheta, kappa, q, cStar, qStar, BStar, Sc, Sq, Sgamma, Nc, Nq, Ngamma, qu, Qu;
};
struct GuidelineCase {
  const char* ground;
  FoundationGround g;
  float V, H, Bprime;
  HandTerms hand;
};
const GuidelineCase kGuideline[] = {
    {"sand",
     {0, 35, 19, 18, 1.2f, 1.2f},
     300,
     60,
     2.5f,
     {0.2, 1.144, 21.6, 1, 2.16, 2.5, 1.0, 0.773598, 0.736806, 35.25965, 25.453533, 17.020935, 784.419582,
      1961.048955}},
    {"clay",
     {40, 0, 18, 18, 0.6f, 0.6f},
     250,
     80,
     2.8f,
     {0.32, 1.064286, 10.8, 4.0, 1.08, 2.8, 0.629961, 0.974673, 0.709492, 3.313999, 0.644547, 0.0, 96.09686,
      269.071207}},
    {"c-phi",
     {15, 25, 18, 17, 1.0f, 0.5f},
     300,
     90,
     3.0f,
     {0.3, 1.05, 17.0, 1.5, 1.7, 3.0, 0.87358, 0.837884, 0.693361, 13.744621, 7.072555, 0.745857, 308.852477,
      926.55743}},
};

struct Term {
  const char* name;
  double hand;
  float program;
};

std::vector<Term> termsOf(const GuidelineCase& c) {
  const BearingCapacity b = guidelineBearingCapacity(c.g, c.V, c.H, c.Bprime);
  const GuidelineTerms& t = *b.guideline;
  const HandTerms& h = c.hand;
  return {{"tan θ", h.tanTheta, t.tanTheta},
          {"κ", h.kappa, t.kappa},
          {"q", h.q, t.q},
          {"c*", h.cStar, t.cStar},
          {"q*", h.qStar, t.qStar},
          {"B*", h.BStar, t.BStar},
          {"Sc", h.Sc, t.Sc},
          {"Sq", h.Sq, t.Sq},
          {"Sγ", h.Sgamma, t.Sgamma},
          {"Nc", h.Nc, t.inclined.Nc},
          {"Nq", h.Nq, t.inclined.Nq},
          {"Nγ", h.Ngamma, t.inclined.Ngamma},
          {"q_u", h.qu, b.qu},
          {"Qu = B′ q_u", h.Qu, t.Qu}};
}

// The hand values are given to six or more significant figures.
bool agrees(const Term& t) { return std::fabs(t.program - t.hand) <= 2e-6 * std::max(1.0, std::fabs(t.hand)); }

std::string guidelineTable() {
  std::string t =
      "| ground | c | φ | γ1 | γ2 | D_f | D_f′ | V | H | B′ | term | by hand | program |\n"
      "|:---|---:|---:|---:|---:|---:|---:|---:|---:|---:|:---|---:|---:|\n";
  for (const GuidelineCase& c : kGuideline)
    for (const Term& term : termsOf(c))
      t += formatted("| %s | %g | %g | %g | %g | %g | %g | %g | %g | %g | %s | %.6f | %.6f |\n", c.ground, c.g.c,
                     c.g.phi, c.g.gamma1, c.g.gamma2, c.g.Df, c.g.Dfe, c.V, c.H, c.Bprime, term.name, term.hand,
                     term.program);
  return t;
}

TEST(GroundGuidelines, RoadFormMeetsTheHandCalculationTermByTerm) {
  for (const GuidelineCase& c : kGuideline)
    for (const Term& term : termsOf(c))
      EXPECT_TRUE(agrees(term)) << c.ground << " " << term.name << ": by hand " << term.hand << ", program "
                                << term.program;
}

// The bounds of the reduced values: a soft clay and a shallow, narrow base
// take 1; a stiff clay and a deep embedment are held at 10.
TEST(GroundGuidelines, SizeEffectsStayWithinTheirBounds) {
  const BearingCapacity low = guidelineBearingCapacity({4, 0, 18, 18, 0.3f, 0.3f}, 100, 0, 0.6f);
  EXPECT_EQ(1.0f, low.guideline->cStar);
  EXPECT_EQ(1.0f, low.guideline->qStar);
  EXPECT_EQ(1.0f, low.guideline->BStar);
  EXPECT_EQ(1.0f, low.guideline->Sgamma);
  const BearingCapacity high = guidelineBearingCapacity({250, 0, 20, 20, 6, 6}, 100, 0, 3);
  EXPECT_EQ(10.0f, high.guideline->cStar);
  EXPECT_EQ(10.0f, high.guideline->qStar);
  // No base bears: no capacity, whatever the ground.
  const BearingCapacity none = guidelineBearingCapacity({40, 30, 18, 18, 1, 1}, 100, 20, 0);
  EXPECT_EQ(0.0f, none.guideline->Qu);
}

// A checker's chart values stand in for the computed factors, one by one.
TEST(GroundGuidelines, ChartFactorsReplaceTheComputedOnesAsGiven) {
  const GuidelineCase& sand = kGuideline[0];
  const BearingCapacity b = guidelineBearingCapacity(sand.g, sand.V, sand.H, sand.Bprime, {std::nullopt, 20.0f, 9.5f});
  const GuidelineTerms& t = *b.guideline;
  EXPECT_FALSE(t.chartNc);
  EXPECT_TRUE(t.chartNq && t.chartNgamma);
  EXPECT_EQ(20.0f, t.inclined.Nq);
  EXPECT_EQ(9.5f, t.inclined.Ngamma);
  EXPECT_NEAR(1.144 * 21.6 * 20 * 0.773598 + 0.5 * 19 * 2.5 * 9.5 * 0.736806, b.qu, 1e-3);
}

const CheckRow* profileRow(const Calculation& calc, CheckCondition c, CheckKind k, bool water = false) {
  for (const CheckRow& row : calc.checkTable)
    if (row.criteria != Criteria::Classic && row.condition == c && row.kind == k &&
        (row.water != WaterCase::None) == water)
      return &row;
  return nullptr;
}

// The 3 m wall on a clay of c = 40 kN/m2: in the earthquake without water
// the closed form without the embedment and size effects gave Qu = 135
// kN/m, the guideline's form gives 98 (c* = 4, S_c = 0.63); the bearing
// check fails and so does the design.
TEST(GroundGuidelines, ClayWallFailsTheRoadBearingCheck) {
  const std::vector<std::string> clay = {"c_f=40", "phi_f=0", "gamma_f1=18", "gamma_f2=18", "D_f=0.6"};
  const Calculation calc = underProfile("retaining_wall_3m.txt", Criteria::Road, clay);
  const CheckRow* row = profileRow(calc, CheckCondition::Seismic, CheckKind::BearingCapacity);
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(RowVerdict::Fail, row->verdict);
  const PracticeCondition& pc = calc.practice.conditions[3];
  ASSERT_EQ(CheckCondition::Seismic, pc.limits->condition);
  ASSERT_EQ(WaterCase::None, pc.water);
  const ToeMoments& m = pc.loads;
  const BearingCapacity closed = bearingCapacity({40, 0, 18, 18, 0.6f, 0.6f}, m.V, m.H, m.Bprime);
  EXPECT_NEAR(135.1, closed.qu * m.Bprime, 0.1);
  EXPECT_NEAR(98.14, pc.bearing->guideline->Qu, 0.01);
  EXPECT_NEAR(0.629961, pc.bearing->guideline->Sc, 1e-6);
  EXPECT_FALSE(calc.decision.passed);
}

// Under water a condition is checked twice; the chart factors of the
// condition hold for both, and the other condition keeps its own.
TEST(GroundGuidelines, ChartFactorsHoldForEveryWaterCaseOfTheirCondition) {
  const Calculation calc =
      underProfile("retaining_wall_3m.txt", Criteria::Road,
                   {"c_f=5", "phi_f=32", "gamma_f1=18", "gamma_f2=17", "D_f=0.6", "Nc_normal=12.5", "Df_eff=0.3"});
  for (const PracticeCondition& pc : calc.practice.all()) {
    const GuidelineTerms& t = *pc.bearing->guideline;
    const bool normal = pc.limits->condition == CheckCondition::Normal;
    EXPECT_EQ(normal, t.chartNc);
    if (normal) { EXPECT_EQ(12.5f, t.inclined.Nc); }
    EXPECT_EQ(0.3f, t.Dfe);
  }
}

// Residential: the factors stop at 40 degrees, where the building
// standard's table stops; q_u at 45 is the capped one.
std::string residentialCapTable() {
  std::string t =
      "| φ_f (°) | φ used (°) | q_u normal (kN/m²) | q_u large earthquake (kN/m²) |\n|---:|---:|---:|---:|\n";
  for (const char* phi : {"phi_f=35", "phi_f=40", "phi_f=45"}) {
    const Calculation calc = underProfile("foundation_ground.txt", Criteria::Residential, {phi});
    t += formatted("| %s | %g | %.3f | %.3f |\n", phi + 6, calc.practice.conditions[0].bearing->phi,
                   calc.practice.conditions[0].bearing->qu, calc.practice.conditions[1].bearing->qu);
  }
  return t;
}

TEST(GroundGuidelines, ResidentialFactorsAreTakenAtMostAtFortyDegrees) {
  const Calculation at40 = underProfile("foundation_ground.txt", Criteria::Residential, {"phi_f=40"});
  const Calculation at45 = underProfile("foundation_ground.txt", Criteria::Residential, {"phi_f=45"});
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(40.0f, at45.practice.conditions[i].bearing->phi);
    EXPECT_EQ(at40.practice.conditions[i].bearing->qu, at45.practice.conditions[i].bearing->qu);
  }
}

// The typed Qa is the design's long-term allowable pressure: the normal
// condition checks q_max against it beside q_u / 3.
std::string qaTable() {
  std::string t =
      "| Qa (kN/m²) | q_max (kN/m²) | groundReaction | q_u/3 (kN/m²) | bearingCapacity |\n|---:|---:|:---|---:|:---|\n";
  for (const char* qa : {"Qa=200", "Qa=50"}) {
    const Calculation calc = underProfile("foundation_ground.txt", Criteria::Residential, {qa});
    const CheckRow* ground = profileRow(calc, CheckCondition::Normal, CheckKind::GroundReaction);
    const CheckRow* bearing = profileRow(calc, CheckCondition::Normal, CheckKind::BearingCapacity);
    t += formatted("| %s | %.3f | %s | %.3f | %s |\n", qa + 3, ground->value,
                   std::string(verdictWords(ground->verdict).key).c_str(), bearing->limit,
                   std::string(verdictWords(bearing->verdict).key).c_str());
  }
  return t;
}

TEST(GroundGuidelines, ResidentialNormalConditionChecksTheTypedQa) {
  const Calculation calc = underProfile("foundation_ground.txt", Criteria::Residential, {"Qa=50"});
  const CheckRow* ground = profileRow(calc, CheckCondition::Normal, CheckKind::GroundReaction);
  ASSERT_NE(nullptr, ground);
  EXPECT_EQ(50.0f, ground->limit);
  EXPECT_EQ(RowVerdict::Fail, ground->verdict);
  EXPECT_EQ(RowVerdict::Pass, profileRow(calc, CheckCondition::Normal, CheckKind::BearingCapacity)->verdict);
  EXPECT_EQ(nullptr, profileRow(calc, CheckCondition::LargeEarthquake, CheckKind::GroundReaction));
  // The large earthquake holds the resultant within the middle two thirds.
  EXPECT_FLOAT_EQ(calc.conditions.B / 3,
                  profileRow(calc, CheckCondition::LargeEarthquake, CheckKind::Eccentricity)->limit);
}

// The embedment of a residential wall by the ground's class: the 5 m wall
// needs 0.75 m (class 1 or 2) or 1.00 m (class 3, the default) below the
// front; a missing D_f leaves the row not evaluated.
TEST(GroundGuidelines, ResidentialEmbedmentByTheGroundsClass) {
  struct Case {
    std::vector<std::string> overrides;
    float least;
    RowVerdict verdict;
  };
  const Case cases[] = {
      {{"D_f=0.6"}, 1.0f, RowVerdict::Fail},
      {{"D_f=1.0"}, 1.0f, RowVerdict::Pass},
      {{"D_f=0.8", "embedment_class=2"}, 0.75f, RowVerdict::Pass},
      {{"D_f=0.7", "embedment_class=1"}, 0.75f, RowVerdict::Fail},
      {{"D_f=0.4", "H=2", "embedment_class=1"}, 0.35f, RowVerdict::Pass},
  };
  for (const Case& c : cases) {
    const Calculation calc = underProfile("foundation_ground.txt", Criteria::Residential, c.overrides);
    const CheckRow* row = profileRow(calc, CheckCondition::Normal, CheckKind::Embedment);
    ASSERT_NE(nullptr, row) << c.overrides[0];
    EXPECT_FLOAT_EQ(c.least, row->limit) << c.overrides[0];
    EXPECT_EQ(c.verdict, row->verdict) << c.overrides[0];
  }
  EXPECT_EQ(nullptr, profileRow(underProfile("foundation_ground.txt", Criteria::Road), CheckCondition::Normal,
                                CheckKind::Embedment));
}

// The base's adhesion and friction against the ground, and the medium
// earthquake's KH: each warned of where it is beyond, silent where not.
TEST(GroundGuidelines, WarningsTieTheBaseToTheGround) {
  struct Case {
    Criteria criteria;
    std::vector<std::string> overrides;
    WarningCode code;
    bool shown;
  };
  // foundation_ground.txt: mu 0.6, C 0, KH 0.15, c_f 5, phi_f 32 (tan 0.625).
  const Case cases[] = {
      {Criteria::Road, {"C=10"}, WarningCode::AdhesionAboveGround, true},
      {Criteria::Road, {"C=5"}, WarningCode::AdhesionAboveGround, false},
      {Criteria::Road, {"phi_f=30"}, WarningCode::FrictionAboveGround, true},  // tan 30 = 0.577
      {Criteria::Road, {}, WarningCode::FrictionAboveGround, false},
      {Criteria::Residential, {"base_soil=sandy"}, WarningCode::FrictionAboveGround, true},
      {Criteria::Residential, {"base_soil=gravel_sand", "mu=0.5"}, WarningCode::FrictionAboveGround, false},
      {Criteria::Residential, {"base_soil=3", "mu=0.35"}, WarningCode::FrictionAboveGround, true},
      {Criteria::Residential, {}, WarningCode::FrictionAboveGround, false},
      {Criteria::Residential, {}, WarningCode::MediumEarthquakeKH, true},
      {Criteria::Residential, {"KH=0.2"}, WarningCode::MediumEarthquakeKH, false},
      {Criteria::Road, {}, WarningCode::MediumEarthquakeKH, false},
  };
  for (const Case& c : cases) {
    const Calculation calc = underProfile("foundation_ground.txt", c.criteria, c.overrides);
    bool shown = false;
    for (const Warning& w : assessWarnings(calc)) shown |= w.code == c.code;
    EXPECT_EQ(c.shown, shown) << warningCodeName(c.code) << " with " << c.overrides.size() << " overrides"
                              << (c.overrides.empty() ? "" : ": " + c.overrides[0]);
  }
}

// The second slip plane of the worked example's wall: level backfill, then
// leaning back faces, then behind an embankment whose slope starts beyond
// a level stretch (the plane meets the level stretch: the level angle).
struct SlipCase {
  const char* what;
  std::vector<std::string> overrides;
};
const SlipCase kSlipCases[] = {
    {"B3 = 1 (11.3°), level", {}},
    {"B3 = 2.5 (26.6°), level", {"B3=2.5"}},
    {"B3 = 3.5 (35°), level", {"B3=3.5"}},
    {"B3 = 0.5 (5.7°), bank 1 m at 1:2 beyond L = 3 m", {"B3=0.5", "Ho=1", "N=2", "L=3"}},
    {"B3 = 0.5 (5.7°), bank 1 m at 1:2 from the crest", {"B3=0.5", "Ho=1", "N=2", "L=0"}},
};

std::string slipPlaneTable() {
  std::string t =
      "| wall (road) | condition | α (°) | β taken (°) | θ₂ (°) | checks |\n|:---|:---|---:|---:|---:|:---|\n";
  for (const SlipCase& c : kSlipCases) {
    const Calculation calc = underProfile("foundation_ground.txt", Criteria::Road, c.overrides);
    const WedgeAngles& a = calc.normal.wedge.angles;
    for (const PracticeCondition& pc : calc.practice.all()) {
      const BackFaceLean lean = backFaceLean(calc.conditions, a.alpha, a.beta, pc.loads.KH);
      EXPECT_EQ(lean.beyond, pc.beyondSlipPlane) << c.what;
      t += formatted("| %s | %s | %.2f | %.2f | %.2f | %s |\n", c.what,
                     std::string(conditionKey(pc.limits->condition)).c_str(), lean.alpha, lean.beta, lean.plane.angle,
                     pc.beyondSlipPlane ? "not evaluated" : "evaluated");
    }
  }
  return t;
}

TEST(GroundGuidelines, TablesMatchAFreshRun) {
  test::expectDocumentSections("verification.md",
                               {{"guideline-bearing", guidelineTable()},
                                {"residential-cap", residentialCapTable()},
                                {"residential-qa", qaTable()},
                                {"second-slip-plane", slipPlaneTable()}},
                               "GroundGuidelines.TablesMatchAFreshRun");
}

}  // namespace
}  // namespace gw
