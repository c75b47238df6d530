/*
 * Turns one evaluated overall-stability case into paths and labels in metres, y up. The searched
 * range sets the paper scale first, since text heights, offsets and markers all derive from it.
 * The ground section and the sliced circle are then rebuilt from the case, and paths are appended
 * back to front: shaded cells, soil, wall body, surface lines, slices and arc. The frame comes
 * last, because it is measured from what has been added. A case that was not evaluated leaves
 * early with a single note.
 */
#include "drawing/slip_circle_drawing.h"

#include <algorithm>
#include <cmath>

#include "model/condition_words.h"
#include "overall/slices.h"
#include "textio/number_text.h"

namespace gw::drawing {

namespace {

constexpr double kWidthMm = 150;

// The band of a centre's least Fs against the limit.
Style bandOf(float fs, float limit) {
  // An infinite or NaN Fs shares the top band with ratios of 1.5 and more.
  if (!std::isfinite(fs)) return Style::FsBand4;
  // The ratio decides, not Fs itself: with a limit of 1.2, Fs = 1.3 gives 1.083 and so FsBand1. A
  // ratio of exactly 1 is already outside FsBand0.
  const double r = double(fs) / double(limit);
  if (r < 1) return Style::FsBand0;
  if (r < 1.1) return Style::FsBand1;
  if (r < 1.25) return Style::FsBand2;
  if (r < 1.5) return Style::FsBand3;
  return Style::FsBand4;
}

// Height of the lower half of the circle at x. If rounding puts x just beyond the radius, the
// clamp gives the centre's height instead of the root of a negative number.
double arcY(const overall::Circle& c, double x) {
  const double d = x - c.x;
  return c.y - std::sqrt(std::max(0.0, double(c.radius) * c.radius - d * d));
}

// The surface between x0 and x1, its vertices and its ends.
std::vector<Point> surfaceBetween(const overall::GroundSection& s, double x0, double x1) {
  std::vector<Point> pts{{x0, double(overall::surfaceAt(s, x0))}};
  // Strict comparisons, so a vertex lying exactly on x0 or x1 does not repeat the end point.
  for (const overall::Point& p : s.surface)
    if (p.x > x0 && p.x < x1) pts.push_back({p.x, p.y});
  pts.push_back({x1, double(overall::surfaceAt(s, x1))});
  return pts;
}

}  // namespace

// The suffix keeps a case without water apart from its twin with water; when Hw is 0 there is no
// water to leave out, and the plain id stands.
std::string slipCircleId(const OverallCase& oc, const DesignConditions& dc) {
  std::string id = "overall-" + std::string(conditionKey(oc.condition));
  if (!oc.water && dc.Hw > 0.0f) id += "-no-water";
  return id;
}

Drawing slipCircleDrawing(const Calculation& calc, std::size_t index) {
  const OverallCase& oc = calc.practice.overall[index];
  const DesignConditions& dc = calc.conditions;
  const CheckRow& row = calc.checkTable[oc.row];
  Drawing d;
  d.id = slipCircleId(oc, dc);
  d.title = std::string("円弧すべり (") + std::string(conditionWords(oc.condition).japanese) +
            (oc.water ? "、水位あり)" : ")");
  const overall::SearchRange& r = oc.search.range;
  const double span = std::max(1.0, double(r.xMax) - double(r.xMin));
  // A range 15 m wide gives 0.16 m per mm and takes 93.75 mm of paper; the rest of the width is
  // left for ground beyond it.
  const double s = span / kWidthMm * 1.6;
  d.unitsPerMm = s;
  const double text = 2.4 * s;
  auto label = [&](Point at, std::string t, Anchor anchor, Style style = Style::Dimension) {
    d.labels.push_back({Layer::Dimension, style, at, std::move(t), "", text, anchor, 0});
  };
  if (!oc.evaluated || !std::isfinite(span)) {
    label({0, 0}, oc.needed ? "基礎地盤の入力がないため描けません" : "他の照査を満たさないため探索していません",
          Anchor::Start, Style::Note);
    const Box box = contentBox(d);
    d.frame = {box.left - 3 * s, box.bottom - 3 * s, box.right + 3 * s, box.top + 3 * s};
    return d;
  }
  const overall::GroundSection g = overallSection(dc, calc.practice.inputs, oc);
  const overall::Circle& c = oc.search.circle;
  const overall::SlicedCircle sc = overall::sliceCircle(g, c);

  // The grid of centres, each cell shaded by its least Fs.
  const double dx = (double(r.xMax) - r.xMin) / (overall::kGridLines - 1);
  const double dy = (double(r.yMax) - r.yMin) / (overall::kGridLines - 1);
  for (int j = 0; j < overall::kGridLines; ++j)
    for (int i = 0; i < overall::kGridLines; ++i) {
      // Each cell is centred on its trial centre, so the outermost cells reach half a step outside
      // the range.
      const double x = r.xMin + i * dx, y = r.yMin + j * dy;
      // The grid is stored row by row: j counts y, i counts x and runs fastest.
      const float fs = oc.search.grid[static_cast<std::size_t>(j * overall::kGridLines + i)];
      d.paths.push_back(
          {Layer::Dimension,
           bandOf(fs, row.limit),
           {{x - dx / 2, y - dy / 2}, {x + dx / 2, y - dy / 2}, {x + dx / 2, y + dy / 2}, {x - dx / 2, y + dy / 2}},
           true});
    }
  d.paths.push_back({Layer::Dimension,
                     Style::Construction,
                     {{r.xMin, r.yMin}, {r.xMax, r.yMin}, {r.xMax, r.yMax}, {r.xMin, r.yMax}},
                     true});

  // The ground down below the circle and the deepest depth searched.
  const double left = std::min(double(r.xMin), double(sc.xFront)) - 0.1 * span;
  const double right = std::max(double(r.xMax), double(sc.xBack)) + 0.1 * span;
  // The lower of the circle's lowest point and the deepest depth, with room below. A centre at y =
  // 8 with radius 10 reaches -2; a depthMax of 5 gives -5, which wins.
  const double bottom = std::min(double(c.y) - c.radius, -double(r.depthMax)) - 0.05 * span;
  std::vector<Point> ground = surfaceBetween(g, left, right);
  std::vector<Point> area = ground;
  // The surface runs left to right, so the bottom corners must follow right then left, or the
  // polygon would cross itself.
  area.push_back({right, bottom});
  area.push_back({left, bottom});
  d.paths.push_back({Layer::Ground, Style::Soil, area, true});
  std::vector<Point> body;
  for (const overall::Point& p : g.bodyTop) body.push_back({p.x, p.y});
  d.paths.push_back({Layer::Wall, Style::Concrete, body, true});
  d.paths.push_back({Layer::Wall, Style::Outline, body, true});
  d.paths.push_back({Layer::Ground, Style::Surface, ground, false});
  d.paths.push_back({Layer::Ground, Style::Construction, {{left, 0}, {right, 0}}, false});
  if (g.layer2Top) {
    d.paths.push_back({Layer::Ground, Style::Surface, {{left, *g.layer2Top}, {right, *g.layer2Top}}, false});
    label({left + s, *g.layer2Top - text * 1.4}, "第2層", Anchor::Start);
  }
  if (g.waterLevel)
    d.paths.push_back({Layer::Water, Style::WaterLine, {{left, *g.waterLevel}, {right, *g.waterLevel}}, false});

  // The slices, the arc, its centre and the radii to the exits.
  for (std::size_t i = 0; i < sc.count; ++i) {
    const overall::Slice& sl = sc.slices[i];
    // The line stands at the slice's front edge, half a width before its middle x.
    const double x = double(sl.x) - double(sl.b) / 2;
    d.paths.push_back(
        {Layer::Wedge, Style::SliceLine, {{x, arcY(c, x)}, {x, double(overall::surfaceAt(g, x))}}, false});
  }
  std::vector<Point> arc;
  for (int k = 0; k <= 96; ++k) {
    const double x = sc.xFront + (double(sc.xBack) - sc.xFront) * k / 96;
    arc.push_back({x, arcY(c, x)});
  }
  // The arc stays open: the SVG style fills closed paths of this style, which is what makes the
  // small diamond at the centre solid.
  d.paths.push_back({Layer::Wedge, Style::SlipCircle, arc, false});
  d.paths.push_back({Layer::Wedge, Style::Construction, {{sc.xFront, arcY(c, sc.xFront)}, {c.x, c.y}}, false});
  d.paths.push_back({Layer::Wedge, Style::Construction, {{c.x, c.y}, {sc.xBack, arcY(c, sc.xBack)}}, false});
  const double m = 0.8 * s;
  d.paths.push_back(
      {Layer::Wedge, Style::SlipCircle, {{c.x - m, c.y}, {c.x, c.y + m}, {c.x + m, c.y}, {c.x, c.y - m}}, true});
  label({c.x + 2 * m, c.y + m},
        "中心 (" + fixedText(c.x, 3) + ", " + fixedText(c.y, 3) + ")  R = " + fixedText(c.radius, 3) + " m",
        Anchor::Start, Style::SlipCircle);
  label({c.x + 2 * m, c.y - 1.6 * text}, "Fs = " + fixedText(oc.search.Fs, 3) + "（修正フェレニウス法）", Anchor::Start,
        Style::SlipCircle);
  label({r.xMin, r.yMax + 0.6 * text}, "探索範囲の中心ごとの最小 Fs：Fs/限界値 < 1, < 1.1, < 1.25, < 1.5, それ以上",
        Anchor::Start);

  // Measured after the last label, so that the texts also fit inside the frame.
  const Box box = contentBox(d);
  d.frame = {box.left - 3 * s, box.bottom - 3 * s, box.right + 3 * s, box.top + 3 * s};
  return d;
}

}  // namespace gw::drawing
