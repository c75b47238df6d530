/*
 * Estimates how much room texts take and tests boxes against what is already drawn. Text widths
 * feed textBox, which turns the box about the label's anchor; contentBox joins those boxes with
 * the path points into the drawing's extent. For placing labels, isClear tries the paths first,
 * segment by segment, then the labels through labelBox. Nothing here changes a drawing, so results
 * depend on what has been added before the call.
 */
#include "drawing/drawing.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace gw::drawing {

double textWidth(const std::string& utf8, double height) {
  double width = 0;
  // Continuation bytes (0x80 to 0xBF) add nothing, so a three-byte character counts once.
  for (unsigned char c : utf8) {
    if (c < 0x80) width += 0.6 * height;
    else if (c >= 0xC0) width += height;  // the first byte of a character
  }
  return width;
}

bool unitVector(Point a, Point b, Point& u) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // The negated test also catches a NaN length; u is then left as it was.
  if (!(length > 0) || !std::isfinite(length)) return false;
  u = {dx / length, dy / length};
  return true;
}

namespace {

void include(Box& box, bool& any, Point p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  // The first finite point replaces the default box, which would otherwise pull the origin into
  // every extent.
  if (!any) {
    box = {p.x, p.y, p.x, p.y};
    any = true;
    return;
  }
  box.left = std::min(box.left, p.x);
  box.right = std::max(box.right, p.x);
  box.bottom = std::min(box.bottom, p.y);
  box.top = std::max(box.top, p.y);
}

// The DXF text's width: "%%d" and the like are one character.
double dxfTextWidth(const Label& l) {
  const std::string text = dxfText(l);
  std::size_t characters = 0;
  // Skips two bytes here and one in the loop header: "45%%d" counts as 3 characters.
  for (std::size_t i = 0; i < text.size(); ++i, ++characters)
    if (text.compare(i, 2, "%%") == 0 && i + 2 < text.size()) i += 2;
  return 0.6 * l.height * static_cast<double>(characters);
}

// The box of a label's text `w` wide.
Box textBox(const Label& l, double w) {
  const double start = l.anchor == Anchor::Start ? 0 : l.anchor == Anchor::Middle ? -w / 2 : -w;
  // The corners of the text's box, turned about the anchor point.
  const double a = l.angle * 3.14159265358979323846 / 180;
  // Exact values at 0 and 90 degrees, where the rounded pi would leave a tiny nonzero cosine.
  const double c = l.angle == 0 ? 1 : l.angle == 90 ? 0 : std::cos(a);
  const double s = l.angle == 0 ? 0 : l.angle == 90 ? 1 : std::sin(a);
  Box box;
  bool any = false;
  for (double u : {start, start + w})
    for (double v : {-0.25 * l.height, l.height}) include(box, any, {l.at.x + u * c - v * s, l.at.y + u * s + v * c});
  return box;
}

}  // namespace

std::string dxfText(const Label& l) {
  std::string out;
  for (unsigned char c : l.ascii.empty() ? l.text : l.ascii) {
    if (c < 0x80) out += static_cast<char>(c);
    else if (c >= 0xC0) out += '?';
  }
  return out;
}

Box labelBox(const Label& l) { return textBox(l, std::max(textWidth(l.text, l.height), dxfTextWidth(l))); }

Box contentBox(const Drawing& d) {
  Box box;
  bool any = false;
  for (const Path& p : d.paths)
    for (Point q : p.points) include(box, any, q);
  for (const Label& l : d.labels) {
    // With no finite corner textBox returns its all-zero box, which would stretch the extent to
    // the origin.
    if (!std::isfinite(l.at.x) || !std::isfinite(l.at.y)) continue;
    // The figure as the SVG shows it: a longer DXF text may reach beyond.
    const Box b = textBox(l, textWidth(l.text, l.height));
    include(box, any, {b.left, b.bottom});
    include(box, any, {b.right, b.top});
  }
  return box;
}

Box grown(const Box& b, double margin) {
  return {b.left - margin, b.bottom - margin, b.right + margin, b.top + margin};
}

// Boxes that only touch count as overlapping.
bool overlaps(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

bool segmentMeetsBox(Point a, Point b, const Box& box) {
  // The part of the segment inside each pair of edges, as a range of t.
  double t0 = 0, t1 = 1;
  // A segment from x = 0 to 4 against a box from 1 to 2 is inside for t = 0.25 to 0.5; it meets
  // the box if the ranges of both axes share some t.
  for (const auto& [from, step, lo, hi] :
       {std::tuple{a.x, b.x - a.x, box.left, box.right}, std::tuple{a.y, b.y - a.y, box.bottom, box.top}}) {
    if (!std::isfinite(from) || !std::isfinite(step)) return false;
    // Parallel to these edges: dividing by step is impossible, and the segment is inside for all t
    // or none.
    if (step == 0) {
      if (from < lo || from > hi) return false;
      continue;
    }
    double enter = (lo - from) / step, leave = (hi - from) / step;
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
  }
  return t0 <= t1;
}

bool pathMeetsBox(const Path& p, const Box& box) {
  switch (p.style) {
    case Style::Concrete:
    case Style::Soil:
    case Style::Foundation:
    case Style::Water: return false;
    default: break;
  }
  const std::size_t n = p.points.size();
  if (n == 1) return segmentMeetsBox(p.points[0], p.points[0], box);
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (segmentMeetsBox(p.points[i], p.points[i + 1], box)) return true;
  // The closing edge is not in the points; with two points it would only retrace the first.
  return p.closed && n > 2 && segmentMeetsBox(p.points[n - 1], p.points[0], box);
}

bool meetsNoLabel(const Drawing& d, const Box& box) {
  for (const Label& l : d.labels)
    if (!l.text.empty() && overlaps(box, labelBox(l))) return false;
  return true;
}

bool isClear(const Drawing& d, const Box& box) {
  for (const Path& p : d.paths)
    if (pathMeetsBox(p, box)) return false;
  return meetsNoLabel(d, box);
}

}  // namespace gw::drawing
