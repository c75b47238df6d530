#include "drawing/drawing.h"

#include <algorithm>
#include <cmath>

namespace gw::drawing {

double textWidth(const std::string& utf8, double height) {
  double width = 0;
  for (unsigned char c : utf8) {
    if (c < 0x80) width += 0.6 * height;
    else if (c >= 0xC0) width += height;  // the first byte of a character
  }
  return width;
}

bool unitVector(Point a, Point b, Point& u) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0) || !std::isfinite(length)) return false;
  u = {dx / length, dy / length};
  return true;
}

namespace {

void include(Box& box, bool& any, Point p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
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

}  // namespace

Box contentBox(const Drawing& d) {
  Box box;
  bool any = false;
  for (const Path& p : d.paths)
    for (Point q : p.points) include(box, any, q);
  for (const Label& l : d.labels) {
    const double w = textWidth(l.text, l.height);
    const double start = l.anchor == Anchor::Start ? 0 : l.anchor == Anchor::Middle ? -w / 2 : -w;
    // The corners of the text's box, turned about the anchor point.
    const double a = l.angle * 3.14159265358979323846 / 180;
    const double c = l.angle == 0 ? 1 : l.angle == 90 ? 0 : std::cos(a);
    const double s = l.angle == 0 ? 0 : l.angle == 90 ? 1 : std::sin(a);
    for (double u : {start, start + w})
      for (double v : {-0.25 * l.height, l.height}) include(box, any, {l.at.x + u * c - v * s, l.at.y + u * s + v * c});
  }
  return box;
}

}  // namespace gw::drawing
