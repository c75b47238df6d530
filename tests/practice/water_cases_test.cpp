// The residual water behind the wall and the rapid drawdown: the back
// level max(Hr, hf) at the front levels, the drawdown case of the normal
// condition, the case each row is named by, and the example of a cut whose
// drawdown decides its sliding.
#include "practice/water_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "practice/front_levels.h"
#include "practice/practice_checks.h"
#include "support/example_calculation.h"

namespace gw {
namespace {

using testing::underProfile;

const std::vector<std::string> kRiver = {"H=2",   "B1=1.19",  "B3=0.3",      "mu=0.5",      "Hw=1.5", "Hr=1",
                                         "c_f=5", "phi_f=32", "gamma_f1=18", "gamma_f2=17", "D_f=0.6"};

struct CaseName {
  WaterCase group;
  float hf, hb;
  WaterCase want;
};
constexpr CaseName kCaseNames[] = {
    {WaterCase::None, 0.0f, 0.0f, WaterCase::None},      {WaterCase::Front, 0.0f, 0.0f, WaterCase::Front},
    {WaterCase::Front, 1.2f, 1.2f, WaterCase::Front},    {WaterCase::Front, 0.3f, 1.0f, WaterCase::Back},
    {WaterCase::Front, 0.0f, 1.0f, WaterCase::Drawdown}, {WaterCase::Drawdown, 0.0f, 1.0f, WaterCase::Drawdown},
};

TEST(WaterCases, NamedByTheirLevels) {
  for (const CaseName& c : kCaseNames)
    EXPECT_EQ(c.want, waterCaseAt(c.group, c.hf, c.hb)) << waterCaseKey(c.group) << " " << c.hf << " " << c.hb;
}

// The levels where the back level starts to follow the front: Hr among the
// breakpoints, the front level 0 alone behind a dry front.
TEST(WaterCases, ResidualLevelIsAFrontLevel) {
  DesignConditions dc{};
  dc.H = 2.0f;
  dc.Hw = 1.5f;
  std::vector<float> levels;
  forEachFrontLevel(dc, 0.6f, 1.03f, [&](float hf) { levels.push_back(hf); });
  EXPECT_NE(levels.end(), std::find(levels.begin(), levels.end(), 1.03f));
  dc.Hw = 0.0f;
  levels.clear();
  forEachFrontLevel(dc, 0.6f, 1.03f, [&](float hf) { levels.push_back(hf); });
  EXPECT_EQ(std::vector<float>{0.0f}, levels);
  levels.clear();
  forEachFrontLevel(dc, 0.6f, 0.0f, [&](float hf) { levels.push_back(hf); });
  EXPECT_TRUE(levels.empty());
}

// The river wall of the README with a residual level of 1 m: every row of
// the envelope has hb = max(Hr, hf), the loads of each record are those of
// its levels, and the normal condition alone has a drawdown case.
TEST(WaterCases, BackLevelIsTheResidualOrTheFront) {
  for (Criteria criteria : {Criteria::Road, Criteria::Residential}) {
    const Calculation calc = underProfile("foundation_ground.txt", criteria, kRiver);
    std::size_t drawdowns = 0;
    for (const PracticeCondition& pc : calc.practice.all()) {
      if (pc.water == WaterCase::None) continue;
      EXPECT_EQ(std::max(1.0f, pc.level), pc.backLevel);
      EXPECT_EQ(pc.level, pc.loads.hw);
      EXPECT_EQ(pc.backLevel, pc.loads.hb);
      if (pc.water != WaterCase::Drawdown) continue;
      ++drawdowns;
      EXPECT_EQ(CheckCondition::Normal, pc.limits->condition);
      EXPECT_EQ(0.0f, pc.level);
    }
    EXPECT_EQ(1u, drawdowns);
    bool back = false;
    for (const CheckRow& row : calc.checkTable) {
      if (row.criteria == Criteria::Classic || row.water == WaterCase::None) continue;
      EXPECT_EQ(std::max(1.0f, row.level), row.backLevel);
      back = back || row.waterCase() == WaterCase::Back;
    }
    EXPECT_TRUE(back) << "a row decided where the residual level stands above the front";
  }
}

// The cut of examples/residual_water.txt: dry in front, 1 m of water behind.
// Its sliding holds without the water and fails in the drawdown, which
// decides the residential design; the uplift is the triangle up to
// gamma_w Hr at the heel, at two thirds of B from the toe.
TEST(WaterCases, DrawdownDecidesTheCutsSliding) {
  const Calculation calc = underProfile("residual_water.txt", Criteria::Residential, {});
  const CheckRow& g = calc.governing();
  EXPECT_EQ(CheckKind::Sliding, g.kind);
  EXPECT_EQ(CheckCondition::Normal, g.condition);
  EXPECT_EQ(WaterCase::Drawdown, g.waterCase());
  EXPECT_EQ(0.0f, g.level);
  EXPECT_EQ(1.0f, g.backLevel);
  EXPECT_EQ(RowVerdict::Fail, g.verdict);
  const PracticeCondition* drawdown = nullptr;
  for (const PracticeCondition& pc : calc.practice.all())
    if (pc.water == WaterCase::Drawdown) drawdown = &pc;
  ASSERT_NE(nullptr, drawdown);
  const float B = calc.conditions.B;
  EXPECT_FLOAT_EQ(9.8f * 1.0f * B / 2, drawdown->loads.U);
  EXPECT_FLOAT_EQ(2 * B / 3, drawdown->loads.xU);
  EXPECT_FLOAT_EQ(9.8f / 2, drawdown->loads.Pb);
  // The normal condition: the drawdown and the dry case, not the same state twice.
  std::size_t normal = 0;
  for (const PracticeCondition& pc : calc.practice.all()) normal += pc.limits->condition == CheckCondition::Normal;
  EXPECT_EQ(2u, normal);
}

}  // namespace
}  // namespace gw
