// The water of the criteria profiles against independent calculations: the
// front-level envelope against a scan of every millimetre, the wet trial
// wedge against Coulomb's wedge with a water table found by a fine search of
// our own, the apparent seismic coefficient, the dry wedge's bits at hb = 0,
// and the uplift and the submerged bearing capacity by hand.
// docs/verification.md carries the tables; this test builds them afresh and
// checks that the document still shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "design_file/design_file.h"
#include "earth/wedge_search.h"
#include "practice/bearing_capacity.h"
#include "support/generated_doc.h"
#include "support/source_files.h"

namespace gw {
namespace {

using gw::testing::kFoundationGround;

using test::formatted;

Calculation wetCalculation(const std::string& file, Criteria criteria, std::vector<std::string> overrides,
                           float onlyLevel = std::numeric_limits<float>::quiet_NaN()) {
  overrides.insert(overrides.end(), kFoundationGround.begin(), kFoundationGround.end());
  const DesignInput in = readDesignFile(std::string(GW_SOURCE_DIR) + "/examples/" + file, overrides);
  EXPECT_TRUE(in.ok()) << in.error;
  CalculationOptions options;
  options.criteria = criteria;
  options.practice = in.practice;
  options.onlyFrontLevel = onlyLevel;
  return calculate(in.conditions, options);
}

// The rows of a profile's conditions with water, in the table's order; the
// slip circles are searched at the ends of the front levels alone.
std::vector<CheckRow> waterRows(const Calculation& calc) {
  std::vector<CheckRow> rows;
  for (const CheckRow& row : calc.checkTable)
    if (row.criteria != Criteria::Classic && row.water != WaterCase::None && row.kind != CheckKind::OverallStability)
      rows.push_back(row);
  return rows;
}

struct Wall {
  const char* file;
  const char* Hw;
};
constexpr Wall kWalls[] = {
    {"flat_backfill.txt", "Hw=1.5"}, {"retaining_wall_3m.txt", "Hw=2.2"}, {"slope_backfill.txt", "Hw=3"}};

// The envelope's rows and the worst of every level 1 mm apart.
struct Scan {
  std::vector<CheckRow> envelope, scanned;
};

Scan scanOf(const Wall& w, Criteria criteria) {
  Scan s;
  const Calculation env = wetCalculation(w.file, criteria, {w.Hw});
  s.envelope = waterRows(env);
  const float Hw = env.conditions.Hw;
  for (int mm = 0;; ++mm) {
    float hf = store(static_cast<Extended>(mm) / 1000);
    if (hf > Hw) hf = Hw;
    const std::vector<CheckRow> rows = waterRows(wetCalculation(w.file, criteria, {w.Hw}, hf));
    if (s.scanned.empty()) s.scanned = rows;
    for (std::size_t j = 0; j < rows.size(); ++j)
      if (governsOver(rows[j], &s.scanned[j])) {
        s.scanned[j] = rows[j];
        s.scanned[j].level = hf;
      }
    if (hf == Hw) break;
  }
  return s;
}

const std::vector<std::pair<const Wall*, Criteria>>& scanCases() {
  static const std::vector<std::pair<const Wall*, Criteria>> cases = [] {
    std::vector<std::pair<const Wall*, Criteria>> c;
    for (const Wall& w : kWalls)
      for (Criteria criteria : {Criteria::Road, Criteria::Residential}) c.push_back({&w, criteria});
    return c;
  }();
  return cases;
}

const std::vector<Scan>& scans() {
  static const std::vector<Scan> all = [] {
    std::vector<Scan> s;
    for (const auto& [w, criteria] : scanCases()) s.push_back(scanOf(*w, criteria));
    return s;
  }();
  return all;
}

TEST(WaterVerification, EnvelopeWithinOnePercentOfTheLimitOfAMillimetreScan) {
  for (std::size_t i = 0; i < scans().size(); ++i) {
    const Scan& s = scans()[i];
    const Wall& w = *scanCases()[i].first;
    ASSERT_EQ(s.envelope.size(), s.scanned.size()) << w.file;
    for (std::size_t j = 0; j < s.envelope.size(); ++j) {
      const CheckRow &e = s.envelope[j], &b = s.scanned[j];
      const std::string what = std::string(w.file) + " " + std::string(conditionKey(e.condition)) + " " +
                               std::string(checkKey(e.kind)) + " at " + std::to_string(e.section);
      EXPECT_EQ(b.passed, e.passed) << what;
      if (!std::isfinite(e.value) || !std::isfinite(b.value)) continue;
      EXPECT_LE(std::fabs(double(e.value) - b.value), 0.01 * std::fabs(double(e.limit))) << what;
    }
  }
}

std::string envelopeTable() {
  std::string t =
      "| wall | profile | condition | check | envelope | at hf (m) | 1 mm scan | at hf (m) | \\|Δ\\| / limit |\n"
      "|:---|:---|:---|:---|---:|---:|---:|---:|---:|\n";
  for (std::size_t i = 0; i < scans().size(); ++i) {
    const Scan& s = scans()[i];
    const auto& [w, criteria] = scanCases()[i];
    for (std::size_t j = 0; j < s.envelope.size(); ++j) {
      const CheckRow &e = s.envelope[j], &b = s.scanned[j];
      if (!std::isnan(e.section)) continue;  // the body's rows are held to it too, not shown
      const double share = std::fabs(double(e.value) - b.value) / std::fabs(double(e.limit));
      t += formatted("| %s %s | %s | %s | %s | %.4f | %.3f | %.4f | %.3f | %.5f |\n", w->file, w->Hw,
                     criteria == Criteria::Road ? "road" : "residential", conditionKey(e.condition).data(),
                     checkKey(e.kind).data(), e.value, e.level, b.value, b.level, share);
    }
  }
  return t;
}

// The wedge behind a vertical back face and a level backfill, H = 5 m,
// phi = 30, gamma = 18, gamma_sat = 20, gamma_w = 9.8, without surcharge.
WedgeInputs verticalBack(float hb, StabilityCase sc, float KH) {
  WedgeInputs in{5.0f, 0.0f, 30.0f, 18.0f, 0.0f, KH, 0.0f, 1.5f, 0.0f, 0.0f, 0.0f, 0.0f, sc};
  return wetInputs(in, hb, 20.0f, 9.8f);
}

// Coulomb's wedge with a water table at hb, in double: the buoyant weight
// below it, the thrust at delta = 2 phi / 3 on a vertical face.
double coulombWet(double omegaDeg, double hb) {
  const double d = M_PI / 180, H = 5, phi = 30 * d, delta = 2 * phi / 3, w = omegaDeg * d;
  const double cot = 1 / std::tan(w);
  const double all = H * H * cot / 2, below = hb * hb * cot / 2;
  const double weight = 18 * (all - below) + (20 - 9.8) * below;
  return weight * std::sin(w - phi) / std::cos(w - phi - delta);
}

struct OwnMaximum {
  double omega = 0, Pa = -1e300;
};

OwnMaximum ownSearch(double hb) {
  OwnMaximum m;
  for (int k = 10000; k <= 80000; ++k) {  // every 0.001 degree
    const double Pa = coulombWet(k / 1000.0, hb);
    if (Pa > m.Pa) m = {k / 1000.0, Pa};
  }
  return m;
}

constexpr float kLevels[] = {0.0f, 1.0f, 2.5f, 4.0f, 5.0f};

TEST(WaterVerification, WetWedgeIsCoulombsWithAWaterTable) {
  for (float hb : kLevels) {
    const WedgeSearch search = searchWedge(verticalBack(hb, StabilityCase::Normal, 0), 2.0f);
    for (const WedgeRow& r : search.rows)
      EXPECT_NEAR(coulombWet(r.omega, hb), r.pa, 2e-6 * std::fabs(coulombWet(r.omega, hb)) + 1e-4)
          << "hb " << hb << " omega " << r.omega;
    const OwnMaximum own = ownSearch(hb);
    EXPECT_LE(search.result.Pa, own.Pa * (1 + 1e-6)) << hb;
    EXPECT_GE(search.result.Pa, own.Pa * (1 - 1e-3)) << hb << ": within the whole degree";
  }
}

std::string wetWedgeTable() {
  std::string t =
      "| hb (m) | search ω (°) | search Pa (kN/m) | own ω (0.001°) | own Pa (kN/m) | search / own |\n"
      "|---:|---:|---:|---:|---:|---:|\n";
  for (float hb : kLevels) {
    const WedgeSearch search = searchWedge(verticalBack(hb, StabilityCase::Normal, 0), 2.0f);
    const OwnMaximum own = ownSearch(hb);
    t += formatted("| %.1f | %d | %.4f | %.3f | %.4f | %.6f |\n", hb, search.result.omega, search.result.Pa, own.omega,
                   own.Pa, search.result.Pa / own.Pa);
  }
  return t;
}

// In an earthquake the inertia below hb is the saturated soil's, k Wsat:
// on the buoyant weight W' that is the apparent coefficient
// k' = k gamma_sat / (gamma_sat - gamma_w), the thrust of the part below hb
// W' sin(w - phi + theta') / (cos theta' cos(w - phi - delta)).
double apparentForm(const WedgeInputs& in, int omega) {
  const double d = M_PI / 180, phi = in.phi * d, delta = phi / 2, w = omega * d, k = in.KH;
  const double kApparent = k * in.gamma_sat / (in.gamma_sat - in.gamma_w);
  const double theta = std::atan(k), thetaApparent = std::atan(kApparent);
  const double cot = 1 / std::tan(w), all = 25 * cot / 2, below = double(in.hb) * in.hb * cot / 2;
  const double plane = std::cos(w - phi - delta);
  return in.gamma_d * (all - below) * std::sin(w - phi + theta) / (std::cos(theta) * plane) +
         (in.gamma_sat - in.gamma_w) * below * std::sin(w - phi + thetaApparent) / (std::cos(thetaApparent) * plane);
}

TEST(WaterVerification, SaturatedInertiaIsTheApparentCoefficient) {
  for (float hb : kLevels) {
    const WedgeInputs in = verticalBack(hb, StabilityCase::Seismic, 0.2f);
    const WedgeSearch search = searchWedge(in, 2.0f);
    const WedgeInputs wet = hb > 0.0f ? in : wetInputs(in, 1e-30f, 20.0f, 9.8f);  // the formula, with hb ~ 0
    for (const WedgeRow& r : search.rows)
      EXPECT_NEAR(apparentForm(wet, r.omega), r.pa, 3e-6 * std::fabs(r.pa) + 1e-4)
          << "hb " << hb << " omega " << r.omega;
  }
}

std::string apparentTable() {
  std::string t =
      "| hb (m) | k | k′ = k·γsat/(γsat − γw) | ω (°) | program Pae (kN/m) | apparent form (kN/m) |\n"
      "|---:|---:|---:|---:|---:|---:|\n";
  for (float hb : kLevels) {
    if (hb == 0.0f) continue;
    const WedgeInputs in = verticalBack(hb, StabilityCase::Seismic, 0.2f);
    const WedgeSearch search = searchWedge(in, 2.0f);
    t += formatted("| %.1f | 0.2 | %.6f | %d | %.4f | %.4f |\n", hb, 0.2 * 20 / (20 - 9.8), search.result.omega,
                   search.result.Pa, apparentForm(in, search.result.omega));
  }
  return t;
}

TEST(WaterVerification, DryWedgeBitForBitAtLevelZero) {
  for (const char* file : {"flat_backfill.txt", "slope_backfill.txt", "retaining_wall_3m.txt"}) {
    const DesignInput d = readDesignFile(std::string(GW_SOURCE_DIR) + "/examples/" + file);
    for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
      const WedgeInputs dry = wedgeInputs(d.conditions, sc);
      const WedgeSearch a = searchWedge(dry, d.conditions.B);
      const WedgeSearch b = searchWedge(wetInputs(dry, 0.0f, 20.0f, 9.8f), d.conditions.B);
      EXPECT_EQ(a.result.omega, b.result.omega);
      EXPECT_EQ(std::bit_cast<std::uint32_t>(a.result.Pa), std::bit_cast<std::uint32_t>(b.result.Pa)) << file;
      // The wet formula at a vanishing level is the dry thrust to rounding.
      const WedgeSearch c = searchWedge(wetInputs(dry, 1e-30f, 20.0f, 9.8f), d.conditions.B);
      EXPECT_NEAR(a.result.Pa, c.result.Pa, 2e-6 * std::fabs(a.result.Pa)) << file;
    }
  }
}

// By hand: the uplift gamma_w hf B, and q_u in the road guideline's form
// (a strip: alpha = beta = 1; kappa = 1 + 0.3 Df / B'; the size effects
// (x / x0)^(-1/3) of c, q and B' bounded as the guideline bounds them) with
// gamma_1' = gamma_f1 - gamma_w and the overburden
// q = gamma_f2 (Df - Dw) + (gamma_f2 - gamma_w) Dw.
struct HandBearing {
  float hf;
  double U, qu;
  float programU, programQu;
};

HandBearing handAt(float hf) {
  const Calculation calc = wetCalculation("flat_backfill.txt", Criteria::Road, {"Hw=1.5"}, hf);
  const PracticeCondition& pc = calc.practice.conditions[0];
  const double gw = 9.8, B = calc.conditions.B;
  const double U = gw * hf * B;
  const BearingCapacity& b = *pc.bearing;
  const double phi = 32, d = M_PI / 180;
  const double Nq = std::exp(M_PI * std::tan(phi * d)) * std::pow(std::tan((45 + phi / 2) * d), 2);
  const double Nc = (Nq - 1) / std::tan(phi * d), Ng = (Nq - 1) * std::tan(1.4 * phi * d);
  const double theta = std::atan(std::fabs(double(pc.loads.H)) / pc.loads.V) / d;
  const double iq = std::pow(1 - theta / 90, 2), ig = std::pow(1 - theta / phi, 2);
  const double Dw = std::min(0.6, double(hf));
  const double overburden = 17 * (0.6 - Dw) + (17 - gw) * Dw;
  const double Bp = pc.loads.Bprime, kappa = 1 + 0.3 * 0.6 / Bp;
  const double Sc = std::pow(std::clamp(5 / 10.0, 1.0, 10.0), -1.0 / 3);
  const double Sq = std::pow(std::clamp(overburden / 10, 1.0, 10.0), -1.0 / 3);
  const double Sg = std::pow(std::max(Bp, 1.0), -1.0 / 3);
  const double qu = kappa * 5 * Nc * iq * Sc + kappa * overburden * Nq * iq * Sq + (18 - gw) * Bp * Ng * ig * Sg / 2;
  return {hf, U, qu, pc.loads.U, b.qu};
}

constexpr float kHandLevels[] = {0.3f, 0.6f, 1.5f};

TEST(WaterVerification, UpliftAndSubmergedBearingByHand) {
  for (float hf : kHandLevels) {
    const HandBearing h = handAt(hf);
    EXPECT_NEAR(h.U, h.programU, 1e-5 * h.U) << hf;
    EXPECT_NEAR(h.qu, h.programQu, 2e-5 * h.qu) << hf;
  }
}

std::string handTable() {
  std::string t =
      "| hf (m) | U by hand (kN/m) | program U | q_u by hand (kN/m²) | program q_u |\n"
      "|---:|---:|---:|---:|---:|\n";
  for (float hf : kHandLevels) {
    const HandBearing h = handAt(hf);
    t += formatted("| %.1f | %.3f | %.3f | %.3f | %.3f |\n", hf, h.U, h.programU, h.qu, h.programQu);
  }
  return t;
}

// A residual level of 0 (given) changes nothing: every row of every wall in
// water, under both profiles, has the bits it has without the input.
struct ZeroResidual {
  const Wall* wall;
  Criteria criteria;
  std::size_t rows = 0, same = 0;
};

bool sameBits(const CheckRow& a, const CheckRow& b) {
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  return a.id() == b.id() && a.water == b.water && a.verdict == b.verdict && bits(a.value) == bits(b.value) &&
         bits(a.limit) == bits(b.limit) && bits(a.ratio) == bits(b.ratio) && bits(a.level) == bits(b.level) &&
         bits(a.backLevel) == bits(b.backLevel) && bits(a.section) == bits(b.section);
}

std::vector<ZeroResidual> zeroResiduals() {
  std::vector<ZeroResidual> all;
  for (const Wall& w : kWalls)
    for (Criteria criteria : {Criteria::Road, Criteria::Residential}) {
      const Calculation without = wetCalculation(w.file, criteria, {w.Hw});
      const Calculation zero = wetCalculation(w.file, criteria, {w.Hw, "Hr=0"});
      ZeroResidual z{&w, criteria, without.checkTable.size()};
      if (zero.checkTable.size() == z.rows)
        for (std::size_t i = 0; i < z.rows; ++i) z.same += sameBits(without.checkTable[i], zero.checkTable[i]);
      all.push_back(z);
    }
  return all;
}

TEST(ResidualWaterVerification, ZeroLevelChangesNoBit) {
  for (const ZeroResidual& z : zeroResiduals()) EXPECT_EQ(z.rows, z.same) << z.wall->file;
}

std::string zeroResidualTable() {
  std::string t = "| wall | profile | rows | rows with the same bits at Hr = 0 |\n|:---|:---|---:|---:|\n";
  for (const ZeroResidual& z : zeroResiduals())
    t += formatted("| %s %s | %s | %zu | %zu |\n", z.wall->file, z.wall->Hw,
                   z.criteria == Criteria::Road ? "road" : "residential", z.rows, z.same);
  return t;
}

// The flat-backfill wall with a vertical back face (B3 = 0) and no
// surcharge: its backfill is verticalBack's (H = 5, phi = 30, gamma = 18,
// gamma_sat = 20). In the drawdown the wedge is wet to hb = Hr.
const std::vector<std::string> kVerticalBack = {"B3=0", "q=0", "gamma_sat=20"};

const PracticeCondition& drawdownOf(const Calculation& calc) {
  for (const PracticeCondition& pc : calc.practice.all())
    if (pc.water == WaterCase::Drawdown) return pc;
  ADD_FAILURE() << "no drawdown case";
  return calc.practice.conditions[0];
}

Calculation verticalBackWall(float Hr) {
  std::vector<std::string> overrides = kVerticalBack;
  overrides.push_back("Hr=" + formatted("%.1f", Hr));
  return wetCalculation("flat_backfill.txt", Criteria::Road, overrides);
}

constexpr float kResidualLevels[] = {1.0f, 2.5f, 4.0f};

TEST(ResidualWaterVerification, DrawdownWedgeIsCoulombsWithAWaterTable) {
  for (float Hr : kResidualLevels) {
    const Calculation calc = verticalBackWall(Hr);
    const PracticeCondition& pc = drawdownOf(calc);
    EXPECT_EQ(0.0f, pc.level);
    EXPECT_EQ(Hr, pc.backLevel);
    const OwnMaximum own = ownSearch(Hr);
    EXPECT_LE(pc.thrust.Pa, own.Pa * (1 + 1e-6)) << Hr;
    EXPECT_GE(pc.thrust.Pa, own.Pa * (1 - 1e-3)) << Hr << ": within the whole degree";
  }
}

std::string residualWedgeTable() {
  std::string t =
      "| Hr (m) | drawdown ω (°) | drawdown Pa (kN/m) | own ω (0.001°) | own Pa (kN/m) | drawdown / own |\n"
      "|---:|---:|---:|---:|---:|---:|\n";
  for (float Hr : kResidualLevels) {
    const Calculation calc = verticalBackWall(Hr);
    const PracticeCondition& pc = drawdownOf(calc);
    const OwnMaximum own = ownSearch(Hr);
    t += formatted("| %.1f | %d | %.4f | %.3f | %.4f | %.6f |\n", Hr, pc.thrust.omega, pc.thrust.Pa, own.omega, own.Pa,
                   pc.thrust.Pa / own.Pa);
  }
  return t;
}

// The drawdown of that wall at Hr = 2.5 m by hand, in double: the wall's
// weight from its dimensions, the thrust from our own Coulomb search
// (delta = 2 phi / 3 on the vertical face), the uplift's triangle (0 at the
// toe, gamma_w Hr at the heel) and the water on the back face.
struct HandRow {
  const char* quantity;
  double hand, program;
};

std::vector<HandRow> drawdownByHand() {
  constexpr float Hr = 2.5f;
  const Calculation calc = verticalBackWall(Hr);
  const PracticeCondition& pc = drawdownOf(calc);
  const ToeMoments& m = pc.loads;
  const DesignConditions& dc = calc.conditions;
  const double gw = 9.8, H = 5, B = 2.5, delta = 20 * M_PI / 180;
  const double W = 23 * (0.5 + B) / 2 * H;
  const double Pa = ownSearch(Hr).Pa, Pah = Pa * std::cos(delta), Pav = Pa * std::sin(delta);
  const double U = gw * Hr * B / 2, xU = 2 * B / 3, Pb = gw * Hr * Hr / 2;
  const double V = W + Pav - U, Hsum = Pah + Pb;
  const double Fs = 0.6 * V / Hsum;
  const CheckRow* sliding = nullptr;
  for (const CheckRow& row : calc.checkTable)
    if (row.criteria == Criteria::Road && row.condition == CheckCondition::Normal && row.kind == CheckKind::Sliding &&
        row.water == WaterCase::Drawdown)
      sliding = &row;
  EXPECT_NE(nullptr, sliding);
  EXPECT_EQ(0.0f, dc.C);
  return {{"W (kN/m)", W, calc.wall.W},
          {"Pah (kN/m)", Pah, pc.thrust.Pah},
          {"Pav (kN/m)", Pav, pc.thrust.Pav},
          {"U = γw·Hr·B/2 (kN/m)", U, m.U},
          {"xU = 2B/3 (m)", xU, m.xU},
          {"Pb = γw·Hr²/2 (kN/m)", Pb, m.Pb},
          {"Wb (vertical face) (kN/m)", 0, m.Wb},
          {"V = W + Pav − U (kN/m)", V, m.V},
          {"H = Pah + Pb (kN/m)", Hsum, m.H},
          {"Fs = μ·V/H", Fs, sliding != nullptr ? sliding->value : 0.0f}};
}

TEST(ResidualWaterVerification, DrawdownSlidingByHand) {
  for (const HandRow& r : drawdownByHand())
    EXPECT_NEAR(r.hand, r.program, 1e-3 * std::fabs(r.hand) + 1e-6) << r.quantity;
}

std::string drawdownHandTable() {
  std::string t = "| quantity | by hand | program | rel. diff. |\n|:---|---:|---:|---:|\n";
  for (const HandRow& r : drawdownByHand())
    t += formatted("| %s | %.4f | %.4f | %+.1e |\n", r.quantity, r.hand, r.program,
                   r.hand == 0 ? r.program : (r.program - r.hand) / r.hand);
  return t;
}

TEST(WaterVerification, TablesMatchAFreshRun) {
  test::expectDocumentSections("verification.md",
                               {{"front-level-envelope", envelopeTable()},
                                {"wet-wedge", wetWedgeTable()},
                                {"apparent-coefficient", apparentTable()},
                                {"submerged-hand", handTable()},
                                {"residual-zero", zeroResidualTable()},
                                {"residual-wedge", residualWedgeTable()},
                                {"drawdown-hand", drawdownHandTable()}},
                               "WaterVerification.TablesMatchAFreshRun");
}

}  // namespace
}  // namespace gw
