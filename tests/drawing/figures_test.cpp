// The figures' geometry against the calculation it is drawn from, and the
// drawings of degenerate designs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calculation/calculation.h"
#include "design_file/design_file.h"
#include "drawing/closed_form.h"
#include "drawing/dxf_writer.h"
#include "drawing/figures.h"
#include "drawing/ground_reaction_drawing.h"
#include "drawing/section_geometry.h"
#include "drawing/svg_writer.h"
#include "html/verdicts.h"
#include "support/program_run.h"

namespace gw::drawing {
namespace {

using gw::testing::sourcePath;

constexpr double kDegree = 3.14159265358979323846 / 180;

Calculation calculationOf(const std::string& file, std::vector<std::string> overrides = {}) {
  const DesignInput design = readDesignFile(sourcePath(file), overrides);
  EXPECT_TRUE(design.ok()) << design.error;
  return calculate(design.conditions);
}

// The height of the backfill surface at x.
double surfaceAt(const SectionGeometry& g, double x) {
  for (std::size_t i = 1; i < g.surface.size(); ++i) {
    const Point a = g.surface[i - 1], b = g.surface[i];
    if (x >= a.x && x <= b.x) return b.x == a.x ? b.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  return NAN;
}

class SectionOfExample : public ::testing::TestWithParam<const char*> {};

// Each critical plane rises from the heel at its recorded ω and ends on the
// backfill surface; each thrust points into the wall at δ + α below the
// horizontal, from the point of action the calculation gives.
TEST_P(SectionOfExample, PlanesAndThrustsFollowTheSearch) {
  const Calculation calc = calculationOf(GetParam());
  const SectionGeometry g = sectionGeometry(calc);
  ASSERT_TRUE(g.wallDrawn);
  for (const auto& [plane, search] :
       {std::pair{g.normal, calc.normal.wedge}, std::pair{g.seismic, calc.seismic.wedge}}) {
    ASSERT_TRUE(plane.planeDrawn && plane.thrustDrawn);
    EXPECT_DOUBLE_EQ(calc.conditions.B, plane.heel.x);
    EXPECT_NEAR(search.result.omega, std::atan2(plane.top.y - plane.heel.y, plane.top.x - plane.heel.x) / kDegree,
                1e-3);
    EXPECT_NEAR(surfaceAt(g, plane.top.x), plane.top.y, 1e-4);
    const WedgeAngles& a = search.angles;
    EXPECT_LT(plane.direction.x, 0);
    EXPECT_NEAR(double(a.delta) + a.alpha, std::atan2(-plane.direction.y, -plane.direction.x), 1e-6);
    EXPECT_EQ(search.result.x, plane.action.x);
    EXPECT_EQ(search.result.y, plane.action.y);
  }
  // The pieces ①②③ meet along the back face: the top of ③ is the crest's rear edge.
  EXPECT_EQ((Point{double(calc.conditions.B1) + calc.conditions.B2, calc.conditions.H}.x), g.pieces[2][2].x);
}

INSTANTIATE_TEST_SUITE_P(Examples, SectionOfExample,
                         ::testing::Values("examples/flat_backfill.txt", "examples/retaining_wall_3m.txt",
                                           "examples/slope_backfill.txt", "examples/strong_earthquake.txt",
                                           "tests/golden/distant_embankment.in"));

// Coulomb's thrust with δ = α = 0 is Rankine's: tan²(45° − φ/2) γH²/2; and
// for the level backfill the whole-degree search stays just below the
// closed form.
TEST(ClosedForm, CoulombAndMononobeOkabe) {
  DesignConditions dc;
  dc.gamma_d = 18;
  dc.H = 5;
  WedgeAngles rankine{static_cast<float>(30 * kDegree), 0, 0, 0, 0};
  EXPECT_NEAR(18.0 * 25 / 2 / 3, *closedFormThrust(dc, StabilityCase::Normal, rankine), 1e-3);

  const Calculation flat = calculationOf("examples/flat_backfill.txt");
  for (const ConditionResult* r : {&flat.normal, &flat.seismic}) {
    const float P = *closedFormThrust(flat.conditions, r->sc, r->wedge.angles);
    EXPECT_GE(P, r->wedge.result.Pa);
    EXPECT_LT(P - r->wedge.result.Pa, 0.002 * P);
  }
  const Calculation slope = calculationOf("examples/slope_backfill.txt");
  EXPECT_FALSE(closedFormThrust(slope.conditions, StabilityCase::Normal, slope.normal.wedge.angles));
}

// A base that would take tension at the heel: the triangle that takes none
// carries the same vertical load, at the same resultant.
TEST(NoTension, TriangleCarriesTheLoad) {
  const Calculation calc = calculationOf("examples/strong_earthquake.txt");
  ASSERT_LT(calc.seismic.checks.Qheel, 0);
  const auto t = noTensionTriangle(calc, StabilityCase::Seismic, {});
  ASSERT_TRUE(t);
  EXPECT_NEAR(calc.seismic.loads.sumV, t->qmax * t->length / 2, 1e-3 * calc.seismic.loads.sumV);
  EXPECT_NEAR(calc.conditions.B / 2.0 - calc.seismic.checks.e, t->length / 3, 1e-6);
  EXPECT_FALSE(noTensionTriangle(calc, StabilityCase::Normal, {}));
  // A heel-tension warning that quotes its maximum gives the toe pressure.
  const std::vector<Warning> warnings{
      {WarningCode::HeelTension, StabilityCase::Seismic, "", {{"qmax", 250.5f}}, "", ""}};
  EXPECT_EQ(250.5f, noTensionTriangle(calc, StabilityCase::Seismic, warnings)->qmax);
}

TEST(Verdicts, TheLeastMarginGoverns) {
  struct Case {
    const char* file;
    std::optional<StabilityCase> condition;
    const char* check;
    bool passed;
  };
  const Case cases[] = {
      {"examples/flat_backfill.txt", StabilityCase::Seismic, "滑動", true},
      {"examples/slope_backfill.txt", StabilityCase::Seismic, "滑動", false},
      {"tests/golden/zero_height.in", std::nullopt, "浮力", false},
  };
  for (const Case& c : cases) {
    const html::VerdictSummary s = html::summarizeVerdicts(calculationOf(c.file));
    const html::Verdict& g = s.verdicts[s.governing];
    EXPECT_EQ(c.condition, g.condition) << c.file;
    EXPECT_EQ(c.check, g.check) << c.file;
    EXPECT_EQ(c.passed, g.passed) << c.file;
  }
}

// Designs a drawing cannot show whole: every figure is still a complete
// SVG with no non-finite number in it, and says what it left out.
TEST(DegenerateDesigns, DrawWhatCanBeDrawn) {
  const std::vector<std::vector<std::string>> designs = {{"H=0"},
                                                         {"H=0", "B1=0", "B2=0", "B3=0"},
                                                         {"B3=-1", "Hw=9"},
                                                         {"N=0", "Ho=2"},
                                                         {"gamma_c=0", "gamma_d=0"},
                                                         {"H=1e30"},
                                                         {"KH=1e9", "phi=89"}};
  for (const auto& overrides : designs) {
    const Calculation calc = calculationOf("examples/flat_backfill.txt", overrides);
    const Figures f = drawFigures(calc, {});
    std::string name;
    for (const std::string& o : overrides) name += o + " ";
    for (const FigureFile& file : figureFiles(f)) {
      const std::string svg = svgDocument(*file.drawing);
      EXPECT_TRUE(svg.ends_with("</svg>\n")) << name << file.name;
      // Coordinates and sizes are finite numbers; a label may still quote a
      // value as the report prints it ("NaN").
      for (const char* attribute : {"d", "x", "y", "width", "height", "viewBox", "font-size", "transform"}) {
        const std::string key = std::string(" ") + attribute + "=\"";
        for (std::size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at + 1)) {
          const std::size_t start = at + key.size();
          const std::string value = svg.substr(start, svg.find('"', start) - start);
          EXPECT_EQ(std::string::npos, value.find_first_not_of("-0123456789. MLZrotaemscl(),"))
              << name << file.name << ": " << key << value;
        }
      }
    }
    EXPECT_TRUE(dxfDocument(f.cad).ends_with("0\r\nEOF\r\n")) << name;
  }
  const Figures zero = drawFigures(calculationOf("examples/flat_backfill.txt", {"H=0"}), {});
  EXPECT_NE(std::string::npos, svgDocument(zero.section).find("壁高 H が 0 以下のため壁体は描けません"));
}

}  // namespace
}  // namespace gw::drawing
