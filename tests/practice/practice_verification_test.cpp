// The checks of current practice against theory and hand calculations:
// the bearing-capacity factors against their published values, q_u of a
// centric vertical load, the no-tension peak where the trapezoid turns into
// the triangle, the worked example's moments about the toe, and the
// profiles' eccentricity and sliding without water against the classic
// calculation's bits. docs/verification.md carries the tables; this test
// builds them afresh and checks that the document still shows them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/calculation.h"
#include "checks/ground_reaction.h"
#include "design_file/design_file.h"
#include "practice/bearing_capacity.h"
#include "support/example_calculation.h"
#include "support/generated_doc.h"

namespace gw {
namespace {

using test::formatted;

// The factors as the literature tabulates them, to the digits it gives.
struct ReferenceFactors {
  // In degrees. bearingFactors takes it as a float, while the references beside it are doubles, so
  // the comparison adds no rounding of its own to them.
  float phi;
  double Nc, Nq, Ngamma;
};
// The clay row is the limit at phi = 0, where N_c is 2 + pi = 5.1416 and N_gamma vanishes.
// roundingOf knows 5.14 by exact equality as the one value with two decimals; another reference
// given to two decimals needs its own case there, or it is held only to 0.05.
constexpr ReferenceFactors kReference[] = {
    {0, 5.14, 1.0, 0.0}, {10, 8.3, 2.5, 0.4}, {20, 14.8, 6.4, 2.9}, {30, 30.1, 18.4, 15.7}, {40, 75.3, 64.2, 93.7},
};

// Half a unit of the last digit a reference value is given to.
double roundingOf(double reference) { return reference == 5.14 ? 0.005 : 0.05; }

// Walks the same kReference rows as the test below, so the document and the assertions cannot
// drift apart. A changed format or row changes the text that TablesMatchAFreshRun compares, and
// the document has to be renewed with it.
std::string factorTable() {
  std::string t =
      "| φ_f (°) | N_c | reference | N_q | reference | N_γ | reference |\n"
      "|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const ReferenceFactors& r : kReference) {
    const BearingFactors f = bearingFactors(r.phi);
    t += formatted("| %g | %.3f | %g | %.3f | %g | %.3f | %g |\n", r.phi, f.Nc, r.Nc, f.Nq, r.Nq, f.Ngamma, r.Ngamma);
  }
  return t;
}

TEST(PracticeVerification, BearingFactorsMeetTheReferenceValuesWithinRounding) {
  for (const ReferenceFactors& r : kReference) {
    const BearingFactors f = bearingFactors(r.phi);
    // The tolerance is absolute, which lets the zero N_gamma at phi = 0 be checked as well. There
    // N_c is 0.0016 away from 5.14, inside the 0.005 allowed.
    EXPECT_NEAR(r.Nc, f.Nc, roundingOf(r.Nc)) << "phi_f " << r.phi;
    EXPECT_NEAR(r.Nq, f.Nq, roundingOf(r.Nq)) << "phi_f " << r.phi;
    EXPECT_NEAR(r.Ngamma, f.Ngamma, roundingOf(r.Ngamma)) << "phi_f " << r.phi;
  }
}

// q_u of a strip under a centric vertical load (all inclination factors 1),
// worked by hand in docs/verification.md.
struct CentricCase {
  FoundationGround ground;
  float B;
  double byHand;
};
// The sum is c Nc + gamma2 D_f Nq + gamma1 B Ngamma / 2. The clay row shows it at its shortest: 30
// x 5.1416 + 18 x 0.5 x 1 + 0 = 163.248. The first row uses all three terms: 301.4 + 312.8 +
// 423.0, about 1037.25. The sand has no cohesion, so its first term drops out.
constexpr CentricCase kCentric[] = {
    {{10, 30, 18, 17, 1}, 3, 1037.25},
    {{30, 0, 18, 18, 0.5f}, 2, 163.248},
    {{0, 35, 19, 18, 1.2f}, 2.5f, 1601.57},
};

std::string centricTable() {
  std::string t =
      "| c_f | φ_f (°) | γ_f1 | γ_f2 | D_f | B (m) | q_u by hand | program | rel. diff. |\n"
      "|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const CentricCase& c : kCentric) {
    // With H = 0 the load does not lean, so the size of V does not enter q_u; it only has to be
    // positive, because a load that does not press gives NaN. B stands for the effective width, as
    // a centric load leaves the base whole.
    const BearingCapacity b = bearingCapacity(c.ground, 300, 0, c.B);
    t += formatted("| %g | %g | %g | %g | %g | %g | %g | %.3f | %+.1e |\n", c.ground.c, c.ground.phi, c.ground.gamma1,
                   c.ground.gamma2, c.ground.Df, c.B, c.byHand, b.qu, (b.qu - c.byHand) / c.byHand);
  }
  return t;
}

TEST(PracticeVerification, CentricVerticalLoadMeetsTheHandCalculation) {
  for (const CentricCase& c : kCentric) {
    const BearingCapacity b = bearingCapacity(c.ground, 300, 0, c.B);
    // Exact comparisons on purpose: a zero lean has to give a factor of exactly 1. Otherwise a
    // slight inclination effect could hide inside the tolerance on q_u.
    EXPECT_EQ(0.0f, b.theta);
    EXPECT_EQ(1.0f, b.ic);
    // Relative, since the hand values carry six significant figures: for 1037.25 it allows 0.010,
    // twice the 0.005 lost in rounding.
    EXPECT_NEAR(c.byHand, b.qu, c.byHand * 1e-5) << "phi_f " << c.ground.phi;
  }
}

// At |e| = B/6 the trapezoid's toe value and the triangle's peak are both
// 2V/B; the triangle is taken from the first float beyond B/6.
struct Joint {
  float trapezoid, triangle;
  double exact;
};
// Both formulas meet here: the trapezoid's V/B (1 + 6e/B) and the triangle's 2V / (3 (B/2 - e))
// each give 2V/B at e = B/6. For B = 3.5 and V = 285.5595 that is 163.1769. B has to be positive,
// or the step toward B would not lead outward.
Joint jointOf(float B, float V) {
  const float sixth = store(ext(B) / 6);
  // Both arguments are floats, which selects the float step. A step in double would be lost again
  // when stored as a float, and both calls would get the same e. At B = 3.5 the step is about 6e-8
  // m and moves the peak by some 5e-8 of its value, far below the 1e-6 the test allows.
  const float beyond = std::nextafter(sixth, B);
  return {noTensionReaction(ext(V), B, sixth).qmax, noTensionReaction(ext(V), B, beyond).qmax, 2.0 * V / B};
}
constexpr float kJointB[] = {1.5f, 2.4f, 3.5f, 5.0f};
// The worked example's V in the normal condition; 3.5 m among the widths is its base.
constexpr float kJointV = 285.5595f;

std::string jointTable() {
  std::string t =
      "| B (m) | V (kN/m) | 2V/B | trapezoid at B/6 | triangle just beyond | rel. diff. |\n"
      "|---:|---:|---:|---:|---:|---:|\n";
  for (float B : kJointB) {
    const Joint j = jointOf(B, kJointV);
    t += formatted("| %g | %g | %.4f | %.4f | %.4f | %+.1e |\n", B, kJointV, j.exact, j.trapezoid, j.triangle,
                   (j.triangle - j.trapezoid) / j.exact);
  }
  return t;
}

TEST(PracticeVerification, NoTensionPeakJoinsTheTrapezoidAtASixth) {
  for (float B : kJointB) {
    const Joint j = jointOf(B, kJointV);
    // The two shapes give the same peak at the joint, so the values alone could not tell which one
    // was used; the flags pin the change to exactly this float. The eccentricities have to be
    // formed just as in jointOf.
    EXPECT_FALSE(noTensionReaction(ext(kJointV), B, store(ext(B) / 6)).triangle) << B;
    EXPECT_TRUE(noTensionReaction(ext(kJointV), B, std::nextafter(store(ext(B) / 6), B)).triangle) << B;
    EXPECT_NEAR(j.exact, j.trapezoid, j.exact * 1e-6) << B;
    EXPECT_NEAR(j.exact, j.triangle, j.exact * 1e-6) << B;
  }
}

// The worked example: examples/foundation_ground.txt, calculated apart from
// this code in double precision from the classic calculation's values.
using testing::underProfile;

// Returns the first match. With water in front a condition appears twice, the wet one first, so
// this suits calculations without water. The reference points into calc, which has to outlive it.
// A missing condition is recorded as a failure and the first one is returned, so that the caller
// still has something valid to read.
const PracticeCondition& conditionOf(const Calculation& calc, CheckCondition c) {
  for (const PracticeCondition& pc : calc.practice.all())
    if (pc.limits->condition == c) return pc;
  ADD_FAILURE() << "no condition " << conditionKey(c);
  return calc.practice.conditions[0];
}

// The classic rows share the table and are skipped, as they may carry the same condition and kind.
// The first match, the lifetime and the fallback are as in conditionOf.
const CheckRow& rowOf(const Calculation& calc, CheckCondition c, CheckKind k) {
  for (const CheckRow& row : calc.checkTable)
    if (row.criteria != Criteria::Classic && row.condition == c && row.kind == k) return row;
  ADD_FAILURE() << "no row " << checkKey(k) << "_" << conditionKey(c);
  return calc.checkTable[0];
}

struct WorkedValue {
  Criteria criteria;
  CheckCondition condition;
  std::string_view name;
  double byHand;
  // Reads the program's value from a finished calculation. A plain function pointer lets loads,
  // bearing results and table rows stand in one list.
  float (*program)(const Calculation&, CheckCondition);
};

float sumV(const Calculation& c, CheckCondition k) { return conditionOf(c, k).loads.V; }
float sumH(const Calculation& c, CheckCondition k) { return conditionOf(c, k).loads.H; }
float momentR(const Calculation& c, CheckCondition k) { return conditionOf(c, k).loads.Mr; }
float momentO(const Calculation& c, CheckCondition k) { return conditionOf(c, k).loads.Mo; }
float momentRatio(const Calculation& c, CheckCondition k) { return rowOf(c, k, CheckKind::OverturningMoment).value; }
float eccentricity(const Calculation& c, CheckCondition k) { return conditionOf(c, k).loads.e; }
float effectiveWidth(const Calculation& c, CheckCondition k) { return conditionOf(c, k).loads.Bprime; }
float peak(const Calculation& c, CheckCondition k) { return conditionOf(c, k).loads.reaction.qmax; }
float sliding(const Calculation& c, CheckCondition k) { return rowOf(c, k, CheckKind::Sliding).value; }
// Dereferences bearing, so the condition must have one; the worked example gives its foundation
// ground.
float ultimate(const Calculation& c, CheckCondition k) { return conditionOf(c, k).bearing->qu; }
// For the road profile this is a load, not a pressure: q_u B' over the safety factor, 367.3833 x
// 3.28705 / 3 = 402.536 kN/m in the normal condition.
float allowedLoad(const Calculation& c, CheckCondition k) { return rowOf(c, k, CheckKind::BearingCapacity).limit; }

constexpr Criteria kRoad = Criteria::Road, kHome = Criteria::Residential;
constexpr CheckCondition kNormal = CheckCondition::Normal, kSeismic = CheckCondition::Seismic,
                         kLarge = CheckCondition::LargeEarthquake;

// The rows build on each other. Road, normal: e = 3.5/2 - (621.5635 - 152.2394) / 285.5595 =
// 0.10648, then B' = 3.5 - 2e = 3.28705. In the large earthquake e = 0.63238 exceeds B/6 =
// 0.58333, so q_max there comes from the triangle: 2 x 291.1017 / (3 x 1.11762) = 173.64.
const WorkedValue kWorked[] = {
    {kRoad, kNormal, "V (kN/m)", 285.5595, sumV},
    {kRoad, kNormal, "ΣH (kN/m)", 91.3437, sumH},
    {kRoad, kNormal, "Mr (kN·m/m)", 621.5635, momentR},
    {kRoad, kNormal, "Mo (kN·m/m)", 152.2394, momentO},
    {kRoad, kNormal, "e (m)", 0.10648, eccentricity},
    {kRoad, kNormal, "B′ (m)", 3.28705, effectiveWidth},
    {kRoad, kNormal, "q_max (kN/m²)", 96.4807, peak},
    {kRoad, kNormal, "Fs", 1.8757, sliding},
    {kRoad, kNormal, "q_u, guideline form on B′ (kN/m²)", 367.3833, ultimate},
    {kRoad, kNormal, "Qu / 3 (kN/m)", 402.5357, allowedLoad},
    {kRoad, kSeismic, "V (kN/m)", 280.4115, sumV},
    {kRoad, kSeismic, "ΣH (kN/m)", 136.4555, sumH},
    {kRoad, kSeismic, "Mr (kN·m/m)", 605.2615, momentR},
    {kRoad, kSeismic, "Mo (kN·m/m)", 234.6133, momentO},
    {kRoad, kSeismic, "e (m)", 0.42820, eccentricity},
    {kRoad, kSeismic, "B′ (m)", 2.64360, effectiveWidth},
    {kRoad, kSeismic, "q_max (kN/m²)", 138.9283, peak},
    {kRoad, kSeismic, "Fs", 1.2330, sliding},
    {kRoad, kSeismic, "q_u, guideline form on B′ (kN/m²)", 236.5944, ultimate},
    {kRoad, kSeismic, "Qu / 2 (kN/m)", 312.7305, allowedLoad},
    {kHome, kNormal, "Mr / Mo", 4.0828, momentRatio},
    {kHome, kNormal, "q_u on B (kN/m²)", 404.588, ultimate},
    {kHome, kLarge, "V (kN/m)", 291.1017, sumV},
    {kHome, kLarge, "ΣH (kN/m)", 181.0760, sumH},
    {kHome, kLarge, "Mr (kN·m/m)", 639.1138, momentR},
    {kHome, kLarge, "Mo (kN·m/m)", 313.7725, momentO},
    {kHome, kLarge, "Mr / Mo", 2.0369, momentRatio},
    {kHome, kLarge, "e (m)", 0.63238, eccentricity},
    {kHome, kLarge, "q_max (kN/m²)", 173.6437, peak},
    {kHome, kLarge, "Fs", 0.9646, sliding},
    {kHome, kLarge, "q_u on B (kN/m²)", 172.580, ultimate},
};

// Both profiles are calculated once, on the first call, and shared by the test and the table. They
// are const, so no test can disturb another. Criteria other than the road's get the residential
// calculation.
const Calculation& workedExample(Criteria criteria) {
  static const Calculation road = underProfile("foundation_ground.txt", kRoad);
  static const Calculation home = underProfile("foundation_ground.txt", kHome);
  return criteria == kRoad ? road : home;
}

// The hand values are given to four or five significant figures.
double relativeDifference(const WorkedValue& w) {
  // Divides by the hand value, so a row whose hand value is zero cannot be listed.
  return (w.program(workedExample(w.criteria), w.condition) - w.byHand) / w.byHand;
}

std::string workedTable() {
  std::string t =
      "| profile | condition | quantity | by hand | program | rel. diff. |\n"
      "|:---|:---|:---|---:|---:|---:|\n";
  for (const WorkedValue& w : kWorked) {
    const float value = w.program(workedExample(w.criteria), w.condition);
    // The names are string_views, which need not end in a null character, hence the std::string
    // copies for %s. They live until the call is over.
    t += formatted("| %s | %s | %s | %.10g | %.7g | %+.1e |\n", w.criteria == kRoad ? "road" : "residential",
                   std::string(conditionKey(w.condition)).c_str(), std::string(w.name).c_str(), w.byHand, value,
                   relativeDifference(w));
  }
  return t;
}

TEST(PracticeVerification, WorkedExampleMeetsTheHandCalculation) {
  // Rounding alone can cost about 5e-5, as in 0.9646 or 0.10648, so 1e-4 leaves room for it and
  // little more.
  for (const WorkedValue& w : kWorked)
    EXPECT_NEAR(0.0, relativeDifference(w), 1e-4)
        << w.name << " of " << conditionKey(w.condition) << ": by hand " << w.byHand;
  // The verdicts the hand calculation reaches.
  const Calculation& home = workedExample(kHome);
  // Fs is 0.9646, below 1, and q_max = 173.64 exceeds even the undivided q_u = 172.58.
  EXPECT_FALSE(rowOf(home, kLarge, CheckKind::Sliding).passed);
  EXPECT_FALSE(rowOf(home, kLarge, CheckKind::BearingCapacity).passed);
  EXPECT_TRUE(rowOf(home, kNormal, CheckKind::BearingCapacity).passed);
  // The vertical loads stay below the allowed ones: 285.56 against 402.54 in the normal condition
  // and 280.41 against 312.73 in the earthquake.
  EXPECT_TRUE(workedExample(kRoad).decision.passed);
  EXPECT_FALSE(home.decision.passed);
}

// Without water and without adhesion the profile's e and Fs are the classic
// calculation's, bit for bit: the same forces summed in the same order.
constexpr std::string_view kExamples[] = {"flat_backfill.txt", "retaining_wall_3m.txt", "slope_backfill.txt",
                                          "strong_earthquake.txt"};

struct SameBits {
  float classic, profile;
};

// Conditions other than the normal one are paired with the classic seismic case, and kinds other
// than the eccentricity with Fs. It is therefore meant for these two conditions and these two
// kinds only.
SameBits pairOf(const Calculation& calc, CheckCondition c, CheckKind k) {
  const StabilityChecks& classic = calc.of(c == kNormal ? StabilityCase::Normal : StabilityCase::Seismic).checks;
  return {k == CheckKind::Eccentricity ? classic.e : classic.Fs, rowOf(calc, c, k).value};
}

std::string withoutWaterTable() {
  std::string t =
      "| example (Hw = 0, C = 0) | condition | classic e | profile e | classic Fs | profile Fs | same bits |\n"
      "|:---|:---|---:|---:|---:|---:|:---|\n";
  for (std::string_view file : kExamples) {
    const Calculation calc = underProfile(std::string(file), kRoad, {"Hw=0", "C=0"});
    for (CheckCondition c : {kNormal, kSeismic}) {
      const SameBits e = pairOf(calc, c, CheckKind::Eccentricity), fs = pairOf(calc, c, CheckKind::Sliding);
      // Bits rather than ==, which would take 0 and -0 for equal and a NaN for different from
      // itself. The nine digits printed below are enough to tell any two different floats apart.
      const bool same = std::bit_cast<std::uint32_t>(e.classic) == std::bit_cast<std::uint32_t>(e.profile) &&
                        std::bit_cast<std::uint32_t>(fs.classic) == std::bit_cast<std::uint32_t>(fs.profile);
      t += formatted("| %s | %s | %.9g | %.9g | %.9g | %.9g | %s |\n", std::string(file).c_str(),
                     std::string(conditionKey(c)).c_str(), e.classic, e.profile, fs.classic, fs.profile,
                     same ? "yes" : "NO");
    }
  }
  return t;
}

TEST(PracticeVerification, WithoutWaterEccentricityAndSlidingAreTheClassicBits) {
  for (std::string_view file : kExamples) {
    // Hw = 0 also leaves one row for each condition and kind, so rowOf cannot pick a wet one.
    const Calculation calc = underProfile(std::string(file), kRoad, {"Hw=0", "C=0"});
    for (CheckCondition c : {kNormal, kSeismic})
      for (CheckKind k : {CheckKind::Eccentricity, CheckKind::Sliding}) {
        const SameBits p = pairOf(calc, c, k);
        // Floating-point sums depend on their order, so merely regrouping the forces on one side
        // can break this equality.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(p.classic), std::bit_cast<std::uint32_t>(p.profile))
            << file << " " << checkKey(k) << "_" << conditionKey(c) << ": " << p.classic << " vs " << p.profile;
      }
  }
}

TEST(PracticeVerification, TablesMatchAFreshRun) {
  // The keys name the sections of the document and have to match it. GroundGuidelines checks other
  // sections of the same file.
  test::expectDocumentSections("verification.md",
                               {{"bearing-factors", factorTable()},
                                {"centric-bearing", centricTable()},
                                {"no-tension-joint", jointTable()},
                                {"worked-example", workedTable()},
                                {"without-water", withoutWaterTable()}},
                               "PracticeVerification.TablesMatchAFreshRun");
}

}  // namespace
}  // namespace gw
