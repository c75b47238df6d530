/*
 * Lays out wall sections side by side, moving a running x from one to the next, and hangs each
 * section's dimensions, name and area around it. A first pass finds the tallest wall so that all
 * names stand on one row. Under each base, the depth of the width chain decides where the row for
 * B goes, and that row decides where the area goes. Sections whose wall cannot be drawn are
 * skipped and take no space. The reading note and the frame are measured from the finished
 * content, so they come last.
 */
#include "drawing/standard_sections_drawing.h"

#include <algorithm>

#include "drawing/annotate.h"
#include "textio/number_text.h"
#include "textio/shortest_decimal.h"

namespace gw::drawing {

namespace {

// Metres per millimetre of paper: a 6 m wall stands 60 mm high.
constexpr double kScale = 0.1;

// A width as the table of sections writes it: "0.45", "1.2".
std::string widthText(float v) { return reportNumber(v, 6, 2); }

}  // namespace

// Sections are placed in the order given; nothing here sorts them.
Drawing standardSectionsDrawing(const std::vector<StandardSectionFigure>& sections) {
  Drawing d;
  d.id = "standard-sections";
  d.title = "標準断面図";
  d.unitsPerMm = kScale;
  const double s = kScale;
  const Pen pen{2.4 * s, 2.0 * s, 1.0 * s};
  // Room for H's dimension on the left of each section and for texts that
  // go beyond a narrow chain's ends.
  const double left = 14 * s, right = 10 * s;
  // Stays 0 if no section can be drawn, in which case no name is placed either.
  double tallest = 0;
  for (const StandardSectionFigure& f : sections)
    if (f.geometry.wallDrawn) tallest = std::max(tallest, double(f.geometry.H));

  // Within the loop x is the toe of the current section. With s = 0.1 the first toe is at 1.4; if
  // B = 2 is wider than the area text, x ends at 4.4 and the next toe is at 5.8.
  double x = 0;
  for (const StandardSectionFigure& f : sections) {
    const SectionGeometry& g = f.geometry;
    if (!g.wallDrawn) continue;
    x += left;
    const double B1 = g.B1, crest = B1 + g.B2, B = g.B, H = g.H;
    const auto at = [&](Point p) { return Point{x + p.x, p.y}; };
    d.paths.push_back({Layer::Ground, Style::Surface, {{x - 4 * s, 0}, {x + B + 4 * s, 0}}, false});
    for (const std::vector<Point>& piece : g.pieces) {
      if (piece.empty()) continue;
      Path p{Layer::Wall, Style::Concrete, {}, true};
      for (Point q : piece) p.points.push_back(at(q));
      d.paths.push_back(std::move(p));
    }
    // With B1 = 0 this line would only repeat the front face of the outline.
    if (g.B1 != 0) d.paths.push_back({Layer::Wall, Style::PieceLine, {at({B1, 0}), at({B1, H})}, false});
    if (g.B3 != 0) d.paths.push_back({Layer::Wall, Style::PieceLine, {at({crest, 0}), at({crest, H})}, false});
    d.paths.push_back({Layer::Wall, Style::Outline, {at({0, 0}), at({B1, H}), at({crest, H}), at({B, 0})}, true});

    // H on the left; B1, B2, B3 in a chain under the base, B under them.
    addVerticalDimension(d, 0, H, x, x + B1, x - 5 * s, widthText(g.H), pen);
    // Zero widths are left out of both lists together, since spans, texts and places share one
    // index below.
    std::vector<std::pair<double, double>> spans;
    std::vector<std::string> texts;
    const std::pair<double, double> all[] = {{x, x + B1}, {x + B1, x + crest}, {x + crest, x + B}};
    const float widths[] = {g.B1, g.B2, g.B3};
    for (std::size_t i = 0; i < 3; ++i)
      if (widths[i] != 0) {
        spans.push_back(all[i]);
        texts.push_back(widthText(widths[i]));
      }
    const std::vector<TextPlace> places = chainPlaces(spans, texts, pen);
    const double row1 = -5 * s;
    int deepest = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      addHorizontalDimension(d, spans[i].first, spans[i].second, 0, 0, row1, texts[i], pen, true, places[i]);
      deepest = std::max(deepest, places[i].row);
    }
    // The row for B moves down as the chain's texts do: 2.8 text heights below the chain when all
    // texts are in row 0, 4.2 when one had to go to row 1.
    const double row2 = row1 - (2.8 + 1.4 * deepest) * pen.text;
    addHorizontalDimension(d, x, x + B, 0, 0, row2, "B = " + widthText(g.B), pen, true);

    // The name above the section, the area under the dimensions.
    const double middle = x + B / 2;
    d.labels.push_back({Layer::Dimension,
                        Style::Outline,
                        {middle, tallest + 8 * s},
                        f.name,
                        f.name,
                        1.2 * pen.text,
                        Anchor::Middle,
                        0});
    // The note takes the free strip between the tallest wall and the row of names, 4 mm of paper
    // below the names.
    if (!f.passed)
      d.labels.push_back({Layer::Dimension,
                          Style::Note,
                          {middle, tallest + 4 * s},
                          "不合格（最も近い断面）",
                          "NG (closest)",
                          pen.text,
                          Anchor::Middle,
                          0});
    const std::string area = "A = " + reportNumber(f.area, 7, 3) + " m²";
    d.labels.push_back({Layer::Dimension,
                        Style::Dimension,
                        {middle, row2 - 4 * pen.text},
                        area,
                        "A = " + reportNumber(f.area, 7, 3) + " m2",
                        pen.text,
                        Anchor::Middle,
                        0});
    // A narrow wall can be slimmer than its area text, so the wider of the two sets the advance
    // and neighbouring texts stay apart.
    x += std::max(B, textWidth(area, pen.text)) + right;
  }
  // How to read the dimensions, under the first section.
  if (!d.labels.empty()) {
    // Needs all sections in place, because the note goes below the lowest of them.
    const Box drawn = contentBox(d);
    d.labels.push_back({Layer::Dimension,
                        Style::Dimension,
                        {drawn.left, drawn.bottom - 2 * pen.text},
                        "寸法 (m)：壁高 H、底面の寸法線の上段 B1・B2・B3、下段 B；A は断面積",
                        "Dimensions (m): H; above the base B1, B2, B3, below them B; A the area",
                        pen.text,
                        Anchor::Start,
                        0});
  }
  // Measured again, as the note has enlarged the content since the last box.
  const Box box = contentBox(d);
  const double margin = 4 * s;
  d.frame = {box.left - margin, box.bottom - margin, box.right + margin, box.top + margin};
  return d;
}

}  // namespace gw::drawing
