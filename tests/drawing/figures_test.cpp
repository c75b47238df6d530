// The figures' geometry against the calculation it is drawn from, and the
// drawings of degenerate designs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "calculation/calculation.h"
#include "design_file/design_file.h"
#include "drawing/body_stress_drawing.h"
#include "drawing/closed_form.h"
#include "drawing/dxf_writer.h"
#include "drawing/figures.h"
#include "drawing/ground_reaction_drawing.h"
#include "drawing/p_omega_chart.h"
#include "drawing/section_geometry.h"
#include "drawing/svg_writer.h"
#include "support/program_run.h"
#include "textio/number_text.h"

namespace gw::drawing {
namespace {

using gw::testing::sourcePath;

constexpr double kDegree = 3.14159265358979323846 / 180;

Calculation calculationOf(const std::string& file, std::vector<std::string> overrides = {},
                          Criteria criteria = Criteria::Classic) {
  const DesignInput design = readDesignFile(sourcePath(file), overrides);
  EXPECT_TRUE(design.ok()) << design.error;
  return calculate(design.conditions, {false, criteria, design.practice});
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
  const auto t = noTensionTriangle(calc, StabilityCase::Seismic);
  ASSERT_TRUE(t);
  EXPECT_NEAR(calc.seismic.loads.sumV, t->qmax * t->length / 2, 1e-3 * calc.seismic.loads.sumV);
  EXPECT_NEAR(calc.conditions.B / 2.0 - calc.seismic.checks.e, t->length / 3, 1e-6);
  EXPECT_FALSE(noTensionTriangle(calc, StabilityCase::Normal));
  // The figure quotes the record's peak, the one the heel-tension warning quotes.
  EXPECT_EQ(calc.seismic.reaction.qmax, t->qmax);
  const Drawing figure = groundReactionDrawing(calc, StabilityCase::Seismic);
  EXPECT_TRUE(std::any_of(figure.labels.begin(), figure.labels.end(), [](const Label& l) {
    return l.text.starts_with("引張りを受けない分布 q = ") && l.text.ends_with(" kN/m²");
  }));
}

// What the placing of texts rests on: a segment meets a box where any part
// of it lies inside or on the edge.
TEST(Placement, SegmentMeetsBox) {
  const Box box{0, 0, 10, 5};
  struct Case {
    Point a, b;
    bool meets;
  } cases[] = {
      {{-1, 2}, {11, 2}, true},    // straight through
      {{1, 1}, {2, 2}, true},      // wholly inside
      {{-1, 6}, {11, 6}, false},   // above
      {{8, -1}, {11, 2}, true},    // across a corner
      {{8, -3}, {13, 2}, false},   // past a corner
      {{10, -1}, {10, 6}, true},   // along an edge
      {{11, 2}, {11, 2}, false},   // a point outside
      {{3, 3}, {3, 3}, true},      // a point inside
      {{NAN, 2}, {11, 2}, false},  // not a segment
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.meets, segmentMeetsBox(c.a, c.b, box)) << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
    EXPECT_EQ(c.meets, segmentMeetsBox(c.b, c.a, box)) << "reversed";
  }
}

// Designs whose figures crowd: the examples, and the 3 m wall with a
// thrust formula passing a pole (φ = 60°), a base in tension (H = 6, KH =
// 0.5), an allowable value under the reactions (Qa = 50), and a wall made
// tiny by a long level stretch, too narrow on paper for the names of its
// pieces to keep clear of anything.
struct CrowdedDesign {
  const char* file;
  std::vector<std::string> overrides;
  bool roomForNames = true;
  std::string name() const {
    std::string n = file;
    for (const std::string& o : overrides) n += " " + o;
    return n;
  }
};
const CrowdedDesign kCrowdedDesigns[] = {
    {"examples/flat_backfill.txt", {}},
    {"examples/retaining_wall_3m.txt", {}},
    {"examples/slope_backfill.txt", {}},
    {"examples/strong_earthquake.txt", {}},
    {"examples/retaining_wall_3m.txt", {"phi=60"}},
    {"examples/retaining_wall_3m.txt", {"H=6"}},
    {"examples/retaining_wall_3m.txt", {"KH=0.5"}},
    {"examples/retaining_wall_3m.txt", {"Qa=50"}},
    {"examples/retaining_wall_3m.txt", {"L=40", "Ho=0.2", "N=20", "q=0"}, false},
};

// The strokes that run through a text's estimated box, drawn in by a tenth
// of the text height (a line along the box's edge only grazes the text).
int strokesThrough(const Drawing& d, const Label& l, bool wedgesOnly = false) {
  const Box box = grown(labelBox(l), -0.1 * l.height);
  int n = 0;
  for (const Path& p : d.paths)
    if ((!wedgesOnly || p.layer == Layer::Wedge) && pathMeetsBox(p, box)) ++n;
  return n;
}

// The legend of the P–ω chart stands where no curve and no mark of a
// maximum runs.
TEST(POmegaChart, LegendLeavesCurvesAndMarksFree) {
  for (const auto& design : kCrowdedDesigns) {
    const Drawing chart = pOmegaChart(calculationOf(design.file, design.overrides));
    const auto legend = std::find_if(chart.paths.begin(), chart.paths.end(),
                                     [](const Path& p) { return p.style == Style::Grid && p.closed; });
    ASSERT_NE(chart.paths.end(), legend) << design.name();
    const Box box{legend->points[0].x, legend->points[0].y, legend->points[2].x, legend->points[2].y};
    int marks = 0;
    for (auto p = chart.paths.begin(); p != legend; ++p) {  // the legend's samples follow it
      if (p->style != Style::CurveNormal && p->style != Style::CurveSeismic) continue;
      marks += p->closed;
      EXPECT_FALSE(pathMeetsBox(*p, box)) << design.name() << (p->closed ? ": a mark" : ": a curve");
    }
    EXPECT_EQ(2, marks) << design.name();
  }
}

// With φ = 60° the normal thrust passes a pole between two rows (the
// denominator factor pa2 changes sign): the curve is drawn on both sides
// of it, and no segment joins the two rows.
TEST(POmegaChart, NormalCurveBreaksAtThePole) {
  const Calculation calc = calculationOf("examples/retaining_wall_3m.txt", {"phi=60"});
  const auto& rows = calc.normal.wedge.rows;
  auto across = [&](std::size_t i) {
    return (rows[i].pa2 < 0 && rows[i + 1].pa2 > 0) || (rows[i].pa2 > 0 && rows[i + 1].pa2 < 0);
  };
  std::size_t pole = 0;
  while (pole + 1 < rows.size() && !across(pole)) ++pole;
  ASSERT_LT(pole + 1, rows.size()) << "the design no longer passes a pole";

  const Drawing chart = pOmegaChart(calc);
  // ω from x, by the tick labels 10 and 80 under the axis.
  double x10 = NAN, x80 = NAN;
  for (const Label& l : chart.labels) {
    if (l.text == "10") x10 = l.at.x;
    if (l.text == "80") x80 = l.at.x;
  }
  ASSERT_TRUE(std::isfinite(x10) && std::isfinite(x80));
  auto omega = [&](double x) { return 10 + (x - x10) * 70 / (x80 - x10); };
  bool before = false, after = false;
  for (const Path& p : chart.paths) {
    if (p.style != Style::CurveNormal || p.closed) continue;
    for (std::size_t j = 1; j < p.points.size(); ++j) {
      const double w0 = std::min(omega(p.points[j - 1].x), omega(p.points[j].x));
      const double w1 = std::max(omega(p.points[j - 1].x), omega(p.points[j].x));
      for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const bool joins = std::max(w0, double(rows[i].omega)) < std::min(w1, double(rows[i + 1].omega)) - 1e-6;
        EXPECT_FALSE(joins && across(i)) << "a segment joins ω = " << rows[i].omega << " and " << rows[i + 1].omega;
      }
      before |= w1 <= rows[pole].omega + 1e-6;
      after |= w0 >= rows[pole + 1].omega - 1e-6;
    }
  }
  EXPECT_TRUE(before && after);
}

// No line runs through a text the figures place: the values of the ground
// reaction figures, the thrusts of the wedges figure (and the names of the
// pieces, clear of the wedges), the dimensions of the section.
TEST(FigureTexts, NoLineRunsThroughAPlacedText) {
  for (const auto& design : kCrowdedDesigns) {
    const Figures f = drawFigures(calculationOf(design.file, design.overrides));
    const std::string name = design.name();
    for (const Drawing* ground : {&f.groundNormal, &f.groundSeismic})
      for (const Label& l : ground->labels) EXPECT_EQ(0, strokesThrough(*ground, l)) << name << ": " << l.text;
    for (const Label& l : f.wedges.labels) {
      const int through = l.text.starts_with("Pa")                        ? strokesThrough(f.wedges, l)
                          : l.layer == Layer::Wall && design.roomForNames ? strokesThrough(f.wedges, l, true)
                                                                          : 0;
      EXPECT_EQ(0, through) << name << ": " << l.text;
    }
    for (const Label& l : f.section.labels)
      EXPECT_EQ(0, l.layer == Layer::Dimension ? strokesThrough(f.section, l) : 0) << name << ": " << l.text;
  }
}

// The body's figure: each section's stress diagram lies on the section,
// from the front face to the back face of the wall at its level, with
// compression below the line and tension above it, and its labels name
// its depth. The slender wall has tension at its back edges.
TEST(BodyStressDrawing, EachDiagramLiesOnItsSection) {
  const Calculation calc =
      calculationOf("examples/retaining_wall_3m.txt", {"H=4", "B1=0.2", "B2=0.5", "B3=0.4"}, Criteria::Road);
  const Figures f = drawFigures(calc);
  ASSERT_EQ(4u, f.body.size()) << "normal and seismic, with the front water and without";
  const DesignConditions& dc = calc.conditions;
  bool tension = false;
  for (std::size_t i = 0, figure = 0; i < calc.practice.count; ++i) {
    const PracticeCondition& pc = calc.practice.conditions[i];
    const Drawing& d = f.body[figure++];
    EXPECT_EQ(bodyStressId(pc, checksWaterCases(dc, calc.practice.inputs)), d.id);
    for (const SectionStress& s : pc.sections) {
      const double y0 = dc.H - double(s.part.h);
      const double front = double(dc.B1) * y0 / dc.H, back = dc.B - double(dc.B3) * y0 / dc.H;
      double left = INFINITY, right = -INFINITY;
      for (const Path& p : d.paths) {
        if (p.style != Style::Pressure && p.style != Style::Tension) continue;
        if (std::fabs(p.points.front().y - y0) > 1e-9) continue;  // another section's
        for (const Point& q : p.points) {
          left = std::min(left, q.x);
          right = std::max(right, q.x);
          EXPECT_TRUE(p.style == Style::Pressure ? q.y <= y0 + 1e-9 : q.y >= y0 - 1e-9) << d.id << " h " << s.part.h;
        }
        tension = tension || p.style == Style::Tension;
      }
      EXPECT_NEAR(front, left, 1e-6) << d.id << " h " << s.part.h;
      EXPECT_NEAR(back, right, 1e-6) << d.id << " h " << s.part.h;
      const std::string depth = "h = " + fixedText(s.part.h, 3) + " m";
      EXPECT_TRUE(
          std::any_of(d.labels.begin(), d.labels.end(), [&](const Label& l) { return l.text.starts_with(depth); }))
          << d.id << " " << depth;
    }
  }
  EXPECT_TRUE(tension);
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
    // Under a profile: every figure, the profile's and the body's too.
    const Calculation calc = calculationOf("examples/flat_backfill.txt", overrides, Criteria::Road);
    const Figures f = drawFigures(calc);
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
  const Figures zero = drawFigures(calculationOf("examples/flat_backfill.txt", {"H=0"}));
  EXPECT_NE(std::string::npos, svgDocument(zero.section).find("壁高 H が 0 以下のため壁体は描けません"));
}

}  // namespace
}  // namespace gw::drawing
