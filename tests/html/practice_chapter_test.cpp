// The profile's chapter for a wall in water: the forces about the toe at
// the deciding front level add up to the sums it prints (the water behind
// the wall among them), and the level each check was decided at is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "design_file/design_file.h"
#include "drawing/figures.h"
#include "html/html_report.h"
#include "textio/number_text.h"

namespace gw {
namespace {

TEST(PracticeChapter, WaterBehindTheWallAndTheDecidingLevels) {
  // The README's wall: it slides at hf = 1.4 m, below the typed Hw = 1.5 m.
  const std::vector<std::string> overrides{"H=2", "B1=1.19", "B3=0.3", "mu=0.5", "Hw=1.5"};
  const DesignInput in = readDesignFile(std::string(GW_SOURCE_DIR) + "/examples/foundation_ground.txt", overrides);
  ASSERT_TRUE(in.ok()) << in.error;
  CalculationOptions options;
  options.criteria = Criteria::Road;
  options.practice = in.practice;
  const Calculation calc = calculate(in.conditions, options);
  const PracticeCondition& wet = calc.practice.conditions[0];
  ASSERT_EQ(WaterCase::Front, wet.water);
  ASSERT_GT(wet.loads.hb, 0.0f);
  const std::string page =
      html::htmlReport(calc, {}, drawing::drawFigures(calc), {"gravity-wall-report", "design.txt", {}, "", ""});
  const std::size_t at = page.find("照査ごとの決定水位");
  ASSERT_NE(std::string::npos, at);
  const std::string condition = page.substr(at, page.find("常時（水位なし）", at) - at);
  EXPECT_NE(std::string::npos,
            condition.find("<td>背面の水圧 Pb（前面側へ）</td><td class=\"n\"></td><td class=\"n\">" +
                           fixedText(wet.loads.Pb, 3) + "</td>"))
      << condition;
  EXPECT_NE(std::string::npos,
            condition.find("<td>背面勾配上の水 Wb</td><td class=\"n\">" + fixedText(wet.loads.Wb, 3) + "</td>"))
      << condition;
  EXPECT_NE(std::string::npos, condition.find("<td>滑動</td><td class=\"n\">1.400</td>")) << condition;
  // The sketch of the water case at the record's level: both levels and the uplift at the toe and the heel.
  EXPECT_NE(std::string::npos, condition.find("hf = 1.400</text>")) << condition;
  EXPECT_NE(std::string::npos, condition.find("hb = 1.400</text>")) << condition;
  EXPECT_NE(std::string::npos, condition.find("揚圧力 13.720〜13.720 kN/m²")) << condition;
}

}  // namespace
}  // namespace gw
