#include "drawing/section_drawing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "drawing/annotate.h"
#include "textio/number_text.h"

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
  for (std::size_t i = 0; i < 3; ++i)
    if (!g.pieces[i].empty()) b.path(Layer::Wall, Style::Concrete, g.pieces[i], true);
  const double crest = double(g.B1) + g.B2;
  if (g.B1 != 0) b.path(Layer::Wall, Style::PieceLine, {{g.B1, 0}, {g.B1, g.H}});
  if (g.B3 != 0) b.path(Layer::Wall, Style::PieceLine, {{crest, 0}, {crest, g.H}});
  b.path(Layer::Wall, Style::Outline, {{0, 0}, {g.B1, g.H}, {crest, g.H}, {g.B, 0}}, true);
}

// The horizontal extent of a convex polygon at the height y; false where
// the level misses it.
bool extentAt(const std::vector<Point>& polygon, double y, double& lo, double& hi) {
  bool any = false;
  auto include = [&](double x) {
    lo = any ? std::min(lo, x) : x;
    hi = any ? std::max(hi, x) : x;
    any = true;
  };
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    if ((y < a.y && y < b.y) || (y > a.y && y > b.y)) continue;
    if (a.y == b.y) {
      include(a.x);
      include(b.x);
    } else {
      include(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
    }
  }
  return any;
}

// The names ① ② ③ of the pieces: at the centroid, or where the centroid
// is taken (an arrowhead of the wedges figure ends on the back face at the
// height of ③'s centroid, or the name of another piece is there) at the
// nearest level up or down the piece where the name fits inside it and
// keeps clear of the wedges and the other names. A piece too narrow for
// its name anywhere has it above the wall with a leader, at the first place
// clear of them, or else of the other texts.
void addPieceLabels(Builder& b) {
  const SectionGeometry& g = b.g;
  if (!g.wallDrawn) return;
  const char* names[] = {"①", "②", "③"};
  const char* ascii[] = {"(1)", "(2)", "(3)"};
  const double h = b.pen.text, margin = 0.5 * b.pen.gap;
  auto clear = [&](const Label& l) {
    const Box box = grown(labelBox(l), margin);
    for (const Path& p : b.d.paths)
      if (p.layer == Layer::Wedge && pathMeetsBox(p, box)) return false;
    return meetsNoLabel(b.d, box);
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const std::vector<Point>& piece = g.pieces[i];
    const Point c = g.centroids[i];
    if (piece.empty() || !std::isfinite(c.x) || !std::isfinite(c.y)) continue;
    auto name = [&](Point centre) {
      return Label{
          Layer::Wall, Style::Outline, {centre.x, centre.y - 0.4 * h}, names[i], ascii[i], h, Anchor::Middle, 0};
    };
    auto inside = [&](const Label& l) {
      const Box box = labelBox(l);
      for (double y : {box.bottom, box.top}) {
        double lo = 0, hi = 0;
        if (!extentAt(piece, y, lo, hi) || box.left - margin < lo || box.right + margin > hi) return false;
      }
      return true;
    };
    std::vector<Label> tries{name(c)};
    for (int k = 1; k <= 12; ++k)
      for (double side : {-1.0, 1.0}) {
        const double y = c.y + side * k * 0.6 * h;
        double lo = 0, hi = 0;
        if (extentAt(piece, y, lo, hi)) tries.push_back(name({(lo + hi) / 2, y}));
      }
    // Above the wall, a leader from the centroid, where the wall is too
    // small for its names at the scale of the drawing.
    const std::size_t above = tries.size();
    const double w = labelBox(tries.front()).width();
    for (int row = 0; row < 8; ++row)
      for (double shift : {0.0, -1.2, 1.2})
        tries.push_back(name({c.x + shift * w, double(g.H) + 2 * b.pen.gap + (row + 0.5) * 1.4 * h}));
    // Inside and clear of the wedges and the texts; in the piece's height
    // and clear of them; above the wall and clear of every line and text;
    // anywhere clear of the texts.
    const std::vector<std::function<bool(std::size_t)>> passes = {
        [&](std::size_t k) { return k < above && inside(tries[k]) && clear(tries[k]); },
        [&](std::size_t k) { return k < above && clear(tries[k]); },
        [&](std::size_t k) { return k >= above && isClear(b.d, grown(labelBox(tries[k]), margin)); },
        [&](std::size_t k) { return meetsNoLabel(b.d, grown(labelBox(tries[k]), margin)); },
    };
    const Label* chosen = nullptr;
    for (const auto& pass : passes)
      for (std::size_t k = 0; k < tries.size() && !chosen; ++k)
        if (pass(k)) chosen = &tries[k];
    if (!chosen) chosen = &tries.front();
    b.d.labels.push_back(*chosen);
    if (chosen >= &tries[above]) {
      const Box box = labelBox(*chosen);
      b.path(Layer::Dimension, Style::Dimension,
             {c, {std::clamp(c.x, box.left, box.right), box.bottom - 0.3 * b.pen.gap}});
    }
  }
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

  // Left of the ground in front: Hw, then H. Hw's text, where it does not
  // fit between the ends, goes beyond an end or a row further out, at the
  // first place that H's lines and text and the texts below leave free.
  const double hwColumn = g.frontX - 3 * b.s;
  const bool water = g.Hw > 0 && std::isfinite(g.Hw);
  addVerticalDimension(b.d, 0, g.H, g.frontX, g.B1, water ? hwColumn - 2.8 * pen.text : hwColumn, shapeValue("H", g.H),
                       pen);
  if (water) {
    const std::string text = shapeValue("Hw", g.Hw);
    std::optional<TextPlace> place;
    if (!fitsVertically(0, g.Hw, text, pen)) {
      std::vector<TextPlace> tries{{0, Anchor::Start, {}}, {0, Anchor::End, {}}};
      for (int row = 1; row <= 6; ++row) tries.push_back({row, Anchor::Middle, {}});
      place = tries[2];
      for (const TextPlace& t : tries)
        if (isClear(b.d,
                    grown(labelBox(verticalDimensionText(0, g.Hw, hwColumn, text, pen, false, t)), 0.5 * pen.gap))) {
          place = t;
          break;
        }
    }
    addVerticalDimension(b.d, 0, g.Hw, g.frontX, g.frontX, hwColumn, text, pen, false, place);
  }

  // Above the level stretch: L; right of the embankment: Ho; on the slope: 1 : N.
  if (g.L != 0 && std::isfinite(g.L)) {
    const double lineY = double(g.H) + 4 * b.s;
    const std::string text = shapeValue("L", g.L);
    addHorizontalDimension(b.d, crest, g.slopeToeX, g.H, g.H, lineY, text, pen, false,
                           freeHorizontalPlace(b.d, crest, g.slopeToeX, lineY, text, pen));
  }
  if (g.Ho != 0 && std::isfinite(g.Ho)) {
    const double x = g.farX + 3 * b.s;
    addVerticalDimension(b.d, g.H, double(g.H) + g.Ho, g.farX, g.farX, x, shapeValue("Ho", g.Ho), pen, true);
    // The slope's name above its middle on the left (a row higher at a time
    // where L's dimension is in the way), or right of it above the top;
    // else under the wall-top level.
    const Point mid{(g.slopeToeX + g.slopeTopX) / 2, double(g.H) + g.Ho / 2.0};
    const std::string slope = "1 : " + reportNumber(g.N, 6, 3) + " (N)";
    auto at = [&](Point p, Anchor anchor) {
      return Label{Layer::Dimension, Style::Dimension, p, slope, slope, pen.text, anchor, 0};
    };
    std::vector<Label> tries;
    for (int row = 0; row < 3; ++row)
      tries.push_back(at({mid.x - 1.5 * pen.gap, mid.y + pen.gap + row * 1.3 * pen.text}, Anchor::End));
    tries.push_back(at({mid.x + 1.5 * pen.gap, std::max(mid.y, double(g.H) + g.Ho) + pen.gap}, Anchor::Start));
    tries.push_back(at({mid.x - 1.5 * pen.gap, double(g.H) - pen.gap - pen.text}, Anchor::End));
    addFirstClear(b.d, tries, 0.5 * pen.gap);
  }
}

// The plane, its angle at the heel (an arc drawn by halving angles, with
// square roots only) and its name above the surface.
void addPlane(Builder& b, const WedgePlane& p, Style style, const char* name, const char* asciiName, double radius,
              bool labelLeft) {
  const Pen& pen = b.pen;
  if (!p.planeDrawn) return;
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
  // The name above the plane's top, a row higher at a time where another
  // text (the surcharge's, the other plane's) is in the way.
  const std::string omega = std::to_string(p.omega);
  std::vector<Label> tries;
  for (int row = 0; row < 6; ++row)
    tries.push_back({Layer::Wedge,
                     style,
                     {p.top.x + (labelLeft ? -1 : 1) * pen.gap, b.surfaceTop + 6.5 * b.s + row * 1.4 * pen.text},
                     std::string(name) + " ω = " + omega + "°",
                     std::string(asciiName) + " omega = " + omega + "%%d",
                     pen.text,
                     labelLeft ? Anchor::End : Anchor::Start,
                     0});
  const double textY = tries[addFirstClear(b.d, tries, 0.3 * pen.gap)].at.y;
  b.path(Layer::Wedge, style, {p.top, {p.top.x, textY - 0.3 * pen.text}});
}

// The tail of the thrust's arrow, 16 mm of paper before its point of action.
Point thrustTail(const Builder& b, const WedgePlane& p) {
  const double length = 16 * b.s;
  return {p.action.x - p.direction.x * length, p.action.y - p.direction.y * length};
}

void addThrust(Builder& b, const WedgePlane& p, Style style) {
  if (p.thrustDrawn) addArrow(b.d, thrustTail(b, p), p.action, 2.5 * b.s, Layer::Wedge, style);
}

// Whether the segments a–b and c–d cross or touch.
bool segmentsMeet(Point a, Point b, Point c, Point d) {
  auto side = [](Point p, Point q, Point r) {
    const double cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
  };
  const int d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  auto within = [](Point p, Point q, Point r) {  // r on the line p–q: between them?
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  return (d1 == 0 && within(a, b, c)) || (d2 == 0 && within(a, b, d)) || (d3 == 0 && within(c, d, a)) ||
         (d4 == 0 && within(c, d, b));
}

bool segmentMeetsStrokes(const Drawing& d, Point a, Point b) {
  for (const Path& p : d.paths) {
    if (!pathMeetsBox(p, {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)})) continue;
    const std::size_t n = p.points.size();
    for (std::size_t i = 0; i + 1 < n + (p.closed ? 1 : 0); ++i)
      if (segmentsMeet(a, b, p.points[i], p.points[(i + 1) % n])) return true;
  }
  return false;
}

// The thrust's value by the tail of its arrow: at the place nearest the
// tail (above or below it, slid along it) that no line crosses and no text
// covers, with a thin leader from the tail where the value stands apart;
// a place whose leader crosses no line first.
void addThrustLabel(Builder& b, const WedgePlane& p, Style style, bool above) {
  if (!p.thrustDrawn) return;
  const Pen& pen = b.pen;
  const Point tail = thrustTail(b, p);
  const std::string symbol = style == Style::WedgeNormal ? "Pa" : "Pae";
  const std::string text = symbol + " = " + reportNumber(p.Pa, 10, 4) + " kN/m";
  const double w = textWidth(text, pen.text), row = 1.3 * pen.text, margin = 0.5 * pen.gap;
  struct Try {
    Label label;
    double distance2;  // from the tail to the text's box, squared
  };
  std::vector<Try> tries;
  for (int k = 0; k < 8; ++k)
    for (bool up : {above, !above})
      for (int j = 0; j <= 12; ++j) {
        const double y = up ? tail.y + pen.gap + k * row : tail.y - pen.gap - pen.text - k * row;
        const Label l{Layer::Wedge,  style, {tail.x + pen.gap + (j <= 4 ? -j : j - 4) * w / 4, y}, text, text, pen.text,
                      Anchor::Start, 0};
        const Box box = labelBox(l);
        const double dx = std::max({box.left - tail.x, 0.0, tail.x - box.right});
        const double dy = std::max({box.bottom - tail.y, 0.0, tail.y - box.top});
        tries.push_back({l, dx * dx + dy * dy});
      }
  std::stable_sort(tries.begin(), tries.end(), [](const Try& a, const Try& b) { return a.distance2 < b.distance2; });
  // The leader of a place: from the tail to the nearest point of the text's
  // box; none beside the tail.
  auto leader = [&](const Label& l, Point& from, Point& to) {
    const Box box = grown(labelBox(l), 0.3 * pen.gap);
    to = {std::clamp(tail.x, box.left, box.right), std::clamp(tail.y, box.bottom, box.top)};
    Point u;
    if (!unitVector(tail, to, u)) return false;
    const double length = (to.x - tail.x) * u.x + (to.y - tail.y) * u.y;
    if (length <= 1.5 * pen.gap) return false;
    from = {tail.x + u.x * 0.5 * pen.gap, tail.y + u.y * 0.5 * pen.gap};
    return true;
  };
  auto leaderMeetsLabels = [&](Point from, Point to) {
    for (const Label& l : b.d.labels)
      if (segmentMeetsBox(from, to, labelBox(l))) return true;
    return false;
  };
  // First a place whose leader crosses nothing, then one whose leader
  // crosses no text, then any free place.
  const Try* chosen = nullptr;
  for (int pass = 0; pass < 3; ++pass)
    for (const Try& t : tries) {
      if (chosen || !isClear(b.d, grown(labelBox(t.label), margin))) continue;
      Point from, to;
      if (pass < 2 && leader(t.label, from, to) &&
          (leaderMeetsLabels(from, to) || (pass == 0 && segmentMeetsStrokes(b.d, from, to))))
        continue;
      chosen = &t;
    }
  if (!chosen) {
    // Nowhere free: beside the tail, as the arrow's direction puts it.
    b.d.labels.push_back(tries.front().label);
    return;
  }
  b.d.labels.push_back(chosen->label);
  Point from, to;
  if (leader(chosen->label, from, to)) b.path(Layer::Wedge, Style::Dimension, {tail, to});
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
    addPlane(b, g.normal, Style::WedgeNormal, "常時", "NORMAL", 11 * b.s, normalLeft);
    addPlane(b, g.seismic, Style::WedgeSeismic, "地震時", "SEISMIC", 8 * b.s, !normalLeft);
    addThrust(b, g.normal, Style::WedgeNormal);
    addThrust(b, g.seismic, Style::WedgeSeismic);
  }
  // The texts that find a free place last, when every line is drawn.
  addPieceLabels(b);
  if (content.wedges) {
    const bool normalAbove = !(g.normal.direction.y > g.seismic.direction.y);
    addThrustLabel(b, g.normal, Style::WedgeNormal, normalAbove);
    addThrustLabel(b, g.seismic, Style::WedgeSeismic, !normalAbove);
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
