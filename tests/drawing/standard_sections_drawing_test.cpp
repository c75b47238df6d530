// The sections of a table drawn side by side: each to the one scale of the
// drawing, in the order given, and no text over another, narrow and wide
// sections alike.
#include "drawing/standard_sections_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "calculation/calculation.h"
#include "design_file/design_file.h"
#include "support/program_run.h"

namespace gw::drawing {
namespace {

TEST(StandardSectionsDrawing, OneScaleInOrderAndNoTextOverAnother) {
  struct Section {
    const char* overrides[3];
  };
  // Narrow crests and bases beside wide ones, the widths a table gives.
  const Section sections[] = {{{"H=1", "B1=0.1", "B3=0"}},
                              {{"H=2.5", "B1=0.35", "B3=0.55"}},
                              {{"H=4", "B1=0.05", "B3=0.05"}},
                              {{"H=6", "B1=3.6", "B3=0"}}};
  std::vector<StandardSectionFigure> figures;
  std::vector<float> heights;
  for (const Section& s : sections) {
    const std::vector<std::string> overrides(std::begin(s.overrides), std::end(s.overrides));
    const DesignInput d = readDesignFile(gw::testing::sourcePath("examples/retaining_wall_3m.txt"), overrides);
    ASSERT_TRUE(d.ok()) << d.error;
    const Calculation calc = calculate(d.conditions);
    figures.push_back({sectionGeometry(calc), s.overrides[0], 1.0f, true});
    heights.push_back(d.conditions.H);
  }
  figures[2].passed = false;
  const Drawing d = standardSectionsDrawing(figures);

  std::vector<const Path*> outlines;
  for (const Path& p : d.paths)
    if (p.style == Style::Outline) outlines.push_back(&p);
  ASSERT_EQ(4u, outlines.size());
  for (std::size_t i = 0; i < 4; ++i) {
    double top = 0, left = outlines[i]->points.front().x;
    for (const Point& q : outlines[i]->points) top = std::max(top, q.y);
    EXPECT_DOUBLE_EQ(heights[i], top) << "section " << i << " in metres, as every other";
    if (i > 0) { EXPECT_LT(outlines[i - 1]->points.back().x, left) << "section " << i << " right of the one before"; }
  }
  for (std::size_t i = 0; i < d.labels.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(overlaps(labelBox(d.labels[i]), labelBox(d.labels[j])))
          << "\"" << d.labels[i].text << "\" over \"" << d.labels[j].text << "\"";
  const auto count = std::count_if(d.labels.begin(), d.labels.end(),
                                   [](const Label& l) { return l.text == "不合格（最も近い断面）"; });
  EXPECT_EQ(1, count);
}

}  // namespace
}  // namespace gw::drawing
