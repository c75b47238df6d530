// docs/verification.md, chapter "The wall body at horizontal sections":
// each part's thrust against the closed form within the whole-degree bound
// of its search, the thrust of a vertical back face following h², and one
// section calculated by hand. The test checks them and writes the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "calculation/calculation.h"
#include "design_file/design_file.h"
#include "earth/wedge_verification.h"
#include "support/generated_doc.h"
#include "support/program_run.h"

namespace gw::verification {
namespace {

using test::formatted;

// The flat-backfill example (H 5 m, B1 2, B2 0.5, B3 1, q 10 kN/m2, KH 0.15,
// level backfill) under the road profile.
Calculation flatBackfill(const std::vector<std::string>& overrides = {}) {
  const DesignInput d = readDesignFile(gw::testing::sourcePath("examples/flat_backfill.txt"), overrides);
  EXPECT_TRUE(d.ok()) << d.error;
  return calculate(d.conditions, {false, Criteria::Road, d.practice});
}

const PracticeCondition& conditionOf(const Calculation& calc, CheckCondition c) {
  for (const PracticeCondition& pc : calc.practice.all())
    if (pc.limits->condition == c) return pc;
  ADD_FAILURE() << "no condition " << conditionKey(c);
  return calc.practice.conditions[0];
}

// Each part's search against Coulomb's (Mononobe-Okabe's) thrust on a wall
// of the part's height and back face, and the section's forces and stresses.
std::string sectionsTable() {
  const Calculation calc = flatBackfill();
  std::string t =
      "| condition | h (m) | b (m) | W′ (kN/m) | ω | Pa (kN/m) | closed form | rel. diff. | bound "
      "| N (kN/m) | M (kN·m/m) | σ front | σ back (kN/m²) |\n"
      "|:---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const CheckCondition c : {CheckCondition::Normal, CheckCondition::Seismic}) {
    const PracticeCondition& pc = conditionOf(calc, c);
    const StabilityCase sc = c == CheckCondition::Normal ? StabilityCase::Normal : StabilityCase::Seismic;
    for (std::size_t k = 0; k < kBodySections; ++k) {
      const SectionStress& s = pc.sections[k];
      const Verification v = verify(partConditions(calc.conditions, s.part), sc);
      EXPECT_EQ(v.program.omega, s.thrust.omega) << "the part's own search";
      EXPECT_EQ(v.program.Pa, s.thrust.Pa) << "the part's own search";
      const Real diff = v.closed - s.thrust.Pa;
      EXPECT_LE(-v.excess, diff) << conditionKey(c) << " h = " << s.part.h;
      EXPECT_LE(diff, v.shortfall) << conditionKey(c) << " h = " << s.part.h;
      t += formatted("| %s | %.3f | %.3f | %.3f | %d | %.4f | %.4Lf | %+.1Le | %.1Le ",
                     std::string(conditionKey(c)).c_str(), s.part.h, s.part.b, calc.practice.body.weight[k].W,
                     s.thrust.omega, s.thrust.Pa, v.closed, diff / v.closed, v.shortfall / v.closed);
      t += formatted("| %.3f | %.3f | %.3f | %.3f |\n", s.N, s.M, s.front, s.back);
    }
  }
  return t;
}

// A vertical back face (B3 = 0) and a level backfill without surcharge: the
// wedge of a part is the wall's scaled by h / H, so the thrust goes with
// h², as Coulomb's K γ h² / 2 does.
std::string squareTable() {
  const Calculation calc = flatBackfill({"B3=0", "q=0"});
  std::string t =
      "| condition | h (m) | ω | Pa (kN/m) | Pa(h) / Pa(H) | (h / H)² | rel. diff. | bound |\n"
      "|:---|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const CheckCondition c : {CheckCondition::Normal, CheckCondition::Seismic}) {
    const PracticeCondition& pc = conditionOf(calc, c);
    const StabilityCase sc = c == CheckCondition::Normal ? StabilityCase::Normal : StabilityCase::Seismic;
    const SectionStress& joint = pc.sections[kBodySections - 1];
    const Verification whole = verify(calc.conditions, sc);
    for (const SectionStress& s : pc.sections) {
      const Verification v = verify(partConditions(calc.conditions, s.part), sc);
      const Real share = Real(s.part.h) / calc.conditions.H;
      const Real ratio = Real(s.thrust.Pa) / joint.thrust.Pa;
      // Each thrust lies within its own search's bound of the closed form,
      // and the closed forms go exactly with h²: so does the ratio, within
      // the two bounds.
      const Real bound = (v.shortfall + v.excess) / v.closed + (whole.shortfall + whole.excess) / whole.closed;
      EXPECT_NEAR(share * share, ratio, bound) << conditionKey(c) << " h = " << s.part.h;
      t += formatted("| %s | %.3f | %d | %.4f | %.6Lf | %.6Lf | %+.1Le | %.1Le |\n",
                     std::string(conditionKey(c)).c_str(), s.part.h, s.thrust.omega, s.thrust.Pa, ratio, share * share,
                     (ratio - share * share) / (share * share), bound);
    }
  }
  return t;
}

// The section h = 2.5 m of the flat-backfill example in the normal
// condition, by hand: the part's pieces and moments from the dimensions,
// the thrust's components from Pa and the angles in degrees, in long
// double throughout; the search's Pa is the one number taken from the
// program.
struct HandSection {
  Real B1, B3, b, W, WX, Pah, Pav, x, y, N, M, front, back;
};

HandSection byHand(Real Pa) {
  const Real H = 5, h = 2.5, B1 = 2, B2 = 0.5, B3 = 1, gamma_c = 23, phi = 30;
  HandSection s{};
  s.B1 = B1 * h / H;
  s.B3 = B3 * h / H;
  s.b = s.B1 + B2 + s.B3;
  const Real A[] = {s.B1 * h / 2, B2 * h, s.B3 * h / 2};
  const Real X[] = {2 * s.B1 / 3, s.B1 + B2 / 2, s.B1 + B2 + s.B3 / 3};
  for (int i = 0; i < 3; ++i) {
    s.W += gamma_c * A[i];
    s.WX += gamma_c * A[i] * X[i];
  }
  const Real degree = std::numbers::pi_v<Real> / 180;
  const Real alpha = std::atan(s.B3 / h), delta = 2 * phi / 3 * degree;
  s.Pah = Pa * std::cos(delta + alpha);
  s.Pav = Pa * std::sin(delta + alpha);
  s.y = h / 3;
  s.x = s.b - s.y * std::tan(alpha);
  s.N = s.W + s.Pav;
  // About the section's centre, turning toward the front positive.
  s.M = s.N * s.b / 2 - (s.WX + s.Pav * s.x - s.Pah * s.y);
  s.front = s.N / s.b + 6 * s.M / (s.b * s.b);
  s.back = s.N / s.b - 6 * s.M / (s.b * s.b);
  return s;
}

std::string handTable() {
  const Calculation calc = flatBackfill();
  const PracticeCondition& pc = conditionOf(calc, CheckCondition::Normal);
  const SectionStress& s = pc.sections[1];
  EXPECT_EQ(2.5f, s.part.h);
  const HandSection hand = byHand(s.thrust.Pa);
  // M and the stresses are small differences of larger terms: each is held
  // to the size of those terms (N b / 2, N / b).
  const Real moment = hand.N * hand.b / 2, mean = hand.N / hand.b;
  const struct {
    const char* name;
    Real hand;
    float program;
    Real scale;
  } rows[] = {
      {"B1′ (m)", hand.B1, s.part.B1, hand.B1},
      {"B3′ (m)", hand.B3, s.part.B3, hand.B3},
      {"b (m)", hand.b, s.part.b, hand.b},
      {"W′ (kN/m)", hand.W, calc.practice.body.weight[1].W, hand.W},
      {"Σ W·X (kN·m/m)", hand.WX, s.loads.MW, hand.WX},
      {"Pah (kN/m)", hand.Pah, s.thrust.Pah, hand.Pah},
      {"Pav (kN/m)", hand.Pav, s.thrust.Pav, hand.Pav},
      {"x (m)", hand.x, s.thrust.x, hand.x},
      {"y (m)", hand.y, s.thrust.y, hand.y},
      {"N (kN/m)", hand.N, s.N, hand.N},
      {"M (kN·m/m)", hand.M, s.M, moment},
      {"σ front (kN/m²)", hand.front, s.front, mean},
      {"σ back (kN/m²)", hand.back, s.back, mean},
  };
  std::string t = "| quantity | by hand | program | rel. diff. |\n|:---|---:|---:|---:|\n";
  for (const auto& r : rows) {
    EXPECT_LT(std::fabs(r.program - r.hand), 1e-6L * r.scale) << r.name;
    t += formatted("| %s | %.6Lf | %.6f | %+.1Le |\n", r.name, r.hand, r.program, (r.program - r.hand) / r.hand);
  }
  return t;
}

TEST(WallBodyVerification, TablesMatchAFreshRun) {
  test::expectDocumentSections(
      "verification.md",
      {{"wall-body-sections", sectionsTable()}, {"wall-body-square", squareTable()}, {"wall-body-hand", handTable()}},
      "WallBodyVerification.TablesMatchAFreshRun");
}

}  // namespace
}  // namespace gw::verification
