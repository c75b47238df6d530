#include "study/design_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "study/study_runner.h"

namespace gw {
namespace {

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

constexpr std::uint8_t kOverturningNormal = packCheckId({CheckCondition::Normal, CheckKind::Overturning});
constexpr std::uint8_t kSlidingNormal = packCheckId({CheckCondition::Normal, CheckKind::Sliding});
constexpr std::uint8_t kSlidingSeismic = packCheckId({CheckCondition::Seismic, CheckKind::Sliding});

// B1 = 0, 1, 2 across, B3 = 0, 10 up; one passing design in the middle of
// the bottom row.
struct SmallChart {
  StudyGrid grid{{{"B1", &DesignConditions::B1, {0, 1, 2}}, {"B3", &DesignConditions::B3, {0, 10}}}};
  std::vector<std::uint8_t> cells = {
      kOverturningNormal,
      kSlidingSeismic,  // B1 = 0: overturning (normal) fails below, sliding (seismic) above
      kSlidingNormal | kCellPassed,
      kSlidingSeismic,  // B1 = 1: sliding (normal) passes below
      kSlidingSeismic,
      kSlidingSeismic,  // B1 = 2
  };
  std::vector<float> areas = {2.25f, 2.25f, 3.25f, 3.25f, 4.25f, 4.25f};  // changes with B1 alone
  ChartInput input() const {
    ChartInput in;
    in.grid = &grid;
    in.cells = cells;
    in.objectives = areas;
    in.base.H = 3;
    in.designName = "wall.txt";
    in.optimum = 2;
    in.optimumValue = 3.25f;
    return in;
  }
};

TEST(DesignChart, MapOutlineAndOptimum) {
  const SmallChart c;
  const std::string svg = designChartSvg(c.input());
  // The plot is 560 x 520 px from (100, 100); cells are 1 m by 10 m, so the
  // passing cell spans x 286.667 to 473.333 and y 620 to 360.
  EXPECT_NE(std::string::npos, svg.find("<path class=\"passing\" d=\"M286.667 620V360M473.333 620V360"
                                        "M286.667 620H473.333M286.667 360H473.333\"/>"))
      << svg;
  // One rectangle per run of equal cells along B1: three below, one above,
  // in metres under the plot's transform.
  const std::size_t from = svg.find("<g class=\"cells\"");
  const std::string map = svg.substr(from, svg.find("</g>", from) - from);
  EXPECT_EQ(4u, count(map, "<rect "));
  EXPECT_EQ(1u, count(map, "<rect class=\"check0 fails\" x=\"-0.5\" y=\"-5\" width=\"1\" height=\"10\"/>"));
  EXPECT_EQ(1u, count(map, "<rect class=\"check1\" x=\"0.5\" y=\"-5\" width=\"1\" height=\"10\"/>"));
  EXPECT_EQ(1u, count(map, "<rect class=\"check6 fails\" x=\"-0.5\" y=\"5\" width=\"3\" height=\"10\"/>"));
  // The legend names the checks on the map, and no other.
  EXPECT_EQ(1u, count(svg, "転倒（常時）"));
  EXPECT_EQ(1u, count(svg, "sliding, seismic"));
  EXPECT_EQ(0u, count(svg, "toe bearing"));
  EXPECT_EQ(2u, count(svg, "class=\"optimum\"")) << "on the map and in the legend";
  EXPECT_NE(std::string::npos, svg.find(">B1 = 1 m</text>"));
  EXPECT_NE(std::string::npos, svg.find(">A = 3.250 m²</text>"));
  EXPECT_NE(std::string::npos, svg.find("つま先長 B1  toe length (m)"));
  EXPECT_NE(std::string::npos, svg.find("wall.txt: 6 designs, 1 pass every check; H = 3 m, B2 = 0 m"));
  EXPECT_NE(std::string::npos, svg.find(">1 of 6 designs pass</text>"));
  // The designs of the same area, B1 = 1 m, from B3 = 0 to 10 m.
  EXPECT_NE(std::string::npos, svg.find("<path class=\"equal\" d=\"M380 490L380 230\"/>")) << svg;

  // Designs pass, but the sweep does not change the section: no star, no
  // line, and the legend says why.
  ChartInput same = c.input();
  same.optimum = UINT64_MAX;
  const std::string sameSvg = designChartSvg(same);
  EXPECT_EQ(0u, count(sameSvg, "class=\"optimum\""));
  EXPECT_EQ(0u, count(sameSvg, "class=\"equal\""));
  EXPECT_NE(std::string::npos, sameSvg.find(">1 of 6 designs pass</text>"));
  EXPECT_NE(std::string::npos, sameSvg.find(">この範囲では断面積が変わりません</text>"));
  EXPECT_EQ(std::string::npos, sameSvg.find("no design passes"));

  SmallChart failing;
  failing.cells[2] = 1;
  ChartInput none = failing.input();
  none.optimum = UINT64_MAX;
  const std::string noneSvg = designChartSvg(none);
  EXPECT_NE(std::string::npos, noneSvg.find(">no design passes</text>"));
  EXPECT_EQ(std::string::npos, noneSvg.find("この範囲では"));
}

}  // namespace
}  // namespace gw
