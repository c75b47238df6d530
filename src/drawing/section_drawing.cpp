#include "drawing/section_drawing.h"

#include <algorithm>
#include <cmath>

#include "drawing/annotate.h"
#include "drawing/number_text.h"

namespace gw::drawing {

namespace {

// Paper sizes (mm) of the section figures.
constexpr double kWidthMm = 150;
constexpr double kHeightMm = 100;

struct Builder {
  const SectionGeometry& g;
  Drawing d;
  double s = 1;  // drawing units (m) per mm of paper
  Pen pen;
  double surfaceTop = 0;  // the highest level of the backfill surface

  void path(Layer layer, Style style, std::vector<Point> points, bool closed = false) {
    d.paths.push_back({layer, style, std::move(points), closed});
  }
  void label(Layer layer, Style style, Point at, std::string text, std::string ascii, Anchor anchor,
             double height = 0) {
    d.labels.push_back(
        {layer, style, at, std::move(text), std::move(ascii), height > 0 ? height : pen.text, anchor, 0});
  }
};

// A shape value as the conditions of the report print it (F6.3).
std::string shapeValue(const char* symbol, float v) { return std::string(symbol) + " = " + reportNumber(v, 6, 3); }

void addGround(Builder& b) {
  const SectionGeometry& g = b.g;
  const double band = 2.5 * b.s;
  b.path(Layer::Ground, Style::Foundation, {{g.frontX, 0}, {g.farX, 0}, {g.farX, -band}, {g.frontX, -band}}, true);
  if (g.wallDrawn) {
    std::vector<Point> soil{{g.B, 0}};
    soil.insert(soil.end(), g.surface.begin(), g.surface.end());
    soil.push_back({g.farX, 0});
    b.path(Layer::Ground, Style::Soil, soil, true);
    b.path(Layer::Ground, Style::Surface, g.surface);
    if (g.Ho != 0) b.path(Layer::Ground, Style::Construction, {{g.slopeToeX, g.H}, {g.farX, g.H}});
  }
  b.path(Layer::Ground, Style::Surface, {{g.frontX, 0}, {g.farX, 0}});
}

void addWater(Builder& b) {
  const SectionGeometry& g = b.g;
  if (!(g.Hw > 0) || !std::isfinite(g.Hw) || !g.wallDrawn) return;
  const double level = g.Hw;
  const double faceX = double(g.B1) * std::min(level / g.H, 1.0);
  b.path(Layer::Water, Style::Water, {{g.frontX, 0}, {0, 0}, {faceX, level}, {g.frontX, level}}, true);
  b.path(Layer::Water, Style::WaterLine, {{g.frontX, level}, {faceX, level}});
  // The water level mark: a small triangle standing on its tip on the line.
  const double x = g.frontX + 0.3 * (faceX - g.frontX), h = 1.6 * b.s;
  b.path(Layer::Water, Style::WaterLine, {{x, level}, {x - h * 0.6, level + h}, {x + h * 0.6, level + h}}, true);
  b.path(Layer::Water, Style::WaterLine, {{x - h * 0.5, level - 0.5 * h}, {x + h * 0.5, level - 0.5 * h}});
  b.path(Layer::Water, Style::WaterLine, {{x - h * 0.25, level - h}, {x + h * 0.25, level - h}});
}

void addWall(Builder& b) {
  const SectionGeometry& g = b.g;
  if (!g.wallDrawn) {
    if (std::isfinite(g.B) && g.B > 0) b.path(Layer::Wall, Style::Outline, {{0, 0}, {g.B, 0}});
    return;
  }
  const char* names[] = {"①", "②", "③"};
  const char* ascii[] = {"(1)", "(2)", "(3)"};
  for (std::size_t i = 0; i < 3; ++i)
    if (!g.pieces[i].empty()) b.path(Layer::Wall, Style::Concrete, g.pieces[i], true);
  const double crest = double(g.B1) + g.B2;
  if (g.B1 != 0) b.path(Layer::Wall, Style::PieceLine, {{g.B1, 0}, {g.B1, g.H}});
  if (g.B3 != 0) b.path(Layer::Wall, Style::PieceLine, {{crest, 0}, {crest, g.H}});
  b.path(Layer::Wall, Style::Outline, {{0, 0}, {g.B1, g.H}, {crest, g.H}, {g.B, 0}}, true);
  for (std::size_t i = 0; i < 3; ++i)
    if (!g.pieces[i].empty() && std::isfinite(g.centroids[i].x) && std::isfinite(g.centroids[i].y))
      b.label(Layer::Wall, Style::Outline, {g.centroids[i].x, g.centroids[i].y - 0.4 * b.pen.text}, names[i], ascii[i],
              Anchor::Middle);
}

void addSurcharge(Builder& b, bool withLabel) {
  const SectionGeometry& g = b.g;
  if (!g.wallDrawn || g.q == 0 || !std::isfinite(g.q)) return;
  const double from = std::max(g.slopeTopX, double(g.B1) + g.B2) + 1.0 * b.s, to = g.farX - 1.0 * b.s;
  if (!(to > from)) return;
  const double top = b.surfaceTop, length = 5 * b.s;
  const int count = std::max(2, static_cast<int>((to - from) / (4 * b.s)) + 1);
  for (int i = 0; i < count; ++i) {
    const double x = from + (to - from) * i / (count - 1);
    addArrow(b.d, {x, top + length}, {x, top}, 1.8 * b.s, Layer::Load, Style::Load);
  }
  b.path(Layer::Load, Style::Load, {{from, top + length}, {to, top + length}});
  if (withLabel) {
    const std::string value = reportNumber(g.q, 7, 3);
    b.label(Layer::Load, Style::Load, {to, top + length + b.pen.gap}, "q = " + value + " kN/m²",
            "q = " + value + " kN/m2", Anchor::End);
  }
}

void addDimensions(Builder& b) {
  const SectionGeometry& g = b.g;
  if (!g.wallDrawn) return;
  const Pen& pen = b.pen;
  const double crest = double(g.B1) + g.B2;
  // Below the ground: B1, B2, B3 in a chain, B under them.
  const double row1 = -2.5 * b.s - 5 * b.s;
  std::vector<std::pair<double, double>> spans;
  std::vector<std::string> texts;
  const std::pair<double, double> all[] = {{0, g.B1}, {g.B1, crest}, {crest, g.B}};
  const char* names[] = {"B1", "B2", "B3"};
  const float values[] = {g.B1, g.B2, g.B3};
  for (std::size_t i = 0; i < 3; ++i) {
    if (values[i] == 0) continue;
    spans.push_back(all[i]);
    texts.push_back(shapeValue(names[i], values[i]));
  }
  const std::vector<TextPlace> places = chainPlaces(spans, texts, pen);
  int deepest = 0;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    addHorizontalDimension(b.d, spans[i].first, spans[i].second, 0, 0, row1, texts[i], pen, true, places[i]);
    deepest = std::max(deepest, places[i].row);
  }
  const double row2 = row1 - (2.8 + 1.4 * deepest) * pen.text;
  if (g.B != 0) addHorizontalDimension(b.d, 0, g.B, 0, 0, row2, shapeValue("B", g.B), pen, true);

  // Left of the ground in front: Hw, then H.
  double column = g.frontX - 3 * b.s;
  if (g.Hw > 0 && std::isfinite(g.Hw)) {
    addVerticalDimension(b.d, 0, g.Hw, g.frontX, g.frontX, column, shapeValue("Hw", g.Hw), pen);
    column -= 2.8 * pen.text;
  }
  addVerticalDimension(b.d, 0, g.H, g.frontX, g.B1, column, shapeValue("H", g.H), pen);

  // Above the level stretch: L; right of the embankment: Ho; on the slope: 1 : N.
  if (g.L != 0 && std::isfinite(g.L))
    addHorizontalDimension(b.d, crest, g.slopeToeX, g.H, g.H, double(g.H) + 4 * b.s, shapeValue("L", g.L), pen);
  if (g.Ho != 0 && std::isfinite(g.Ho)) {
    const double x = g.farX + 3 * b.s;
    addVerticalDimension(b.d, g.H, double(g.H) + g.Ho, g.farX, g.farX, x, shapeValue("Ho", g.Ho), pen, true);
    const Point mid{(g.slopeToeX + g.slopeTopX) / 2, double(g.H) + g.Ho / 2.0};
    const std::string slope = "1 : " + reportNumber(g.N, 6, 3);
    b.label(Layer::Dimension, Style::Dimension, {mid.x - 1.5 * pen.gap, mid.y + pen.gap}, slope + " (N)",
            slope + " (N)", Anchor::End);
  }
}

// The plane, its angle at the heel (an arc drawn by halving angles, with
// square roots only) and the thrust at its point of action.
void addWedge(Builder& b, const WedgePlane& p, Style style, const char* name, const char* asciiName, double radius,
              bool labelLeft, bool thrustLabelAbove) {
  const Pen& pen = b.pen;
  if (p.planeDrawn) {
    b.path(Layer::Wedge, style, {p.heel, p.top});
    Point u;
    if (unitVector(p.heel, p.top, u)) {
      std::vector<Point> dirs{{1, 0}, u};
      for (int round = 0; round < 3; ++round) {
        std::vector<Point> finer{dirs.front()};
        for (std::size_t i = 1; i < dirs.size(); ++i) {
          Point half;
          unitVector({0, 0}, {dirs[i - 1].x + dirs[i].x, dirs[i - 1].y + dirs[i].y}, half);
          finer.push_back(half);
          finer.push_back(dirs[i]);
        }
        dirs = std::move(finer);
      }
      std::vector<Point> arc;
      for (Point v : dirs) arc.push_back({p.heel.x + radius * v.x, p.heel.y + radius * v.y});
      b.path(Layer::Wedge, style, arc);
    }
    const std::string omega = std::to_string(p.omega);
    const Point at{p.top.x + (labelLeft ? -1 : 1) * pen.gap, b.surfaceTop + 6.5 * b.s};
    b.path(Layer::Wedge, style, {p.top, {p.top.x, at.y - 0.3 * pen.text}});
    b.label(Layer::Wedge, style, at, std::string(name) + " ω = " + omega + "°",
            std::string(asciiName) + " omega = " + omega + "%%d", labelLeft ? Anchor::End : Anchor::Start);
  }
  if (p.thrustDrawn) {
    const double length = 16 * b.s;
    const Point tail{p.action.x - p.direction.x * length, p.action.y - p.direction.y * length};
    addArrow(b.d, tail, p.action, 2.5 * b.s, Layer::Wedge, style);
    const std::string value = reportNumber(p.Pa, 10, 4);
    const std::string symbol = style == Style::WedgeNormal ? "Pa" : "Pae";
    const Point at{tail.x + pen.gap, thrustLabelAbove ? tail.y + pen.gap : tail.y - pen.gap - pen.text};
    b.label(Layer::Wedge, style, at, symbol + " = " + value + " kN/m", symbol + " = " + value + " kN/m", Anchor::Start);
  }
}

}  // namespace

Drawing sectionDrawing(const SectionGeometry& g, SectionContent content) {
  Builder b{g, {}, 1, {}, 0};
  b.d.id = content.wedges ? (content.dimensions ? "cad" : "wedges") : "section";
  b.d.title = content.wedges ? "くさび図" : "断面図";
  const double top = std::max({double(g.H), double(g.H) + (std::isfinite(g.Ho) ? g.Ho : 0.0), 0.0});
  const double width = g.farX - g.frontX + 0.3 * g.scale;
  b.s = std::max({width / kWidthMm, (top + 0.45 * g.scale) / kHeightMm, 1e-3});
  b.pen = {2.4 * b.s, 2.0 * b.s, 1.0 * b.s};
  b.surfaceTop = g.wallDrawn ? top : 0;
  b.d.unitsPerMm = b.s;

  addGround(b);
  addWater(b);
  addWall(b);
  addSurcharge(b, !content.wedges || content.dimensions);
  if (content.dimensions) addDimensions(b);
  if (content.wedges) {
    const bool normalLeft = !(g.normal.top.x > g.seismic.top.x);
    const bool normalAbove = !(g.normal.direction.y > g.seismic.direction.y);
    addWedge(b, g.normal, Style::WedgeNormal, "常時", "NORMAL", 11 * b.s, normalLeft, normalAbove);
    addWedge(b, g.seismic, Style::WedgeSeismic, "地震時", "SEISMIC", 8 * b.s, !normalLeft, !normalAbove);
  }
  for (std::size_t i = 0; i < g.problems.size(); ++i)
    b.label(Layer::Dimension, Style::Note,
            {g.frontX, top + 12 * b.s + 1.5 * b.pen.text * double(g.problems.size() - i)}, g.problems[i], "",
            Anchor::Start);

  Box box = contentBox(b.d);
  const double margin = 3 * b.s;
  b.d.frame = {box.left - margin, box.bottom - margin, box.right + margin, box.top + margin};
  return b.d;
}

}  // namespace gw::drawing
