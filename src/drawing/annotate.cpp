/*
 * Adds labels, arrows and dimension lines to a Drawing as plain paths and labels. Where a
 * dimension's text stands is worked out apart from drawing it: a TextPlace gives row, anchor and
 * perhaps x, and the text functions turn it into a Label. freeHorizontalPlace tests the very label
 * that addHorizontalDimension draws for the same place, so the two must be given the same
 * arguments. It and addFirstClear see only what the drawing already holds, so the order of calls
 * matters; chainPlaces looks at no drawing and only keeps the texts of one chain apart.
 */
#include "drawing/annotate.h"

#include <algorithm>
#include <cmath>

namespace gw::drawing {

namespace {

void line(Drawing& d, Point a, Point b, Layer layer, Style style) { d.paths.push_back({layer, style, {a, b}, false}); }

// An oblique tick through p, the mark of a dimension's end.
void tick(Drawing& d, Point p, double size) {
  // The size is the tick's extent along each axis: 2 gives a stroke from (-1, -1) to (1, 1) about
  // p.
  const double h = size / 2;
  line(d, {p.x - h, p.y - h}, {p.x + h, p.y + h}, Layer::Dimension, Style::Dimension);
}

// The anchor set here is a default; both callers replace it with that of their TextPlace.
Label dimensionText(Point at, const std::string& text, const Pen& pen, double angle) {
  Label l;
  l.layer = Layer::Dimension;
  l.style = Style::Dimension;
  l.at = at;
  l.text = text;
  l.height = pen.text;
  l.anchor = Anchor::Middle;
  l.angle = angle;
  return l;
}

}  // namespace

// Adds one of the tries and returns its index, the earlier try winning within each pass. An empty
// list adds nothing and also returns 0, so the result alone does not tell the two apart.
std::size_t addFirstClear(Drawing& d, const std::vector<Label>& tries, double margin) {
  if (tries.empty()) return 0;
  std::size_t chosen = tries.size();
  for (std::size_t i = 0; i < tries.size() && chosen == tries.size(); ++i)
    if (isClear(d, grown(labelBox(tries[i]), margin))) chosen = i;
  // Runs only when no try passed isClear, and asks meetsNoLabel alone; if that fails for each try
  // as well, the first is used wherever it falls.
  for (std::size_t i = 0; i < tries.size() && chosen == tries.size(); ++i)
    if (meetsNoLabel(d, grown(labelBox(tries[i]), margin))) chosen = i;
  if (chosen == tries.size()) chosen = 0;
  d.labels.push_back(tries[chosen]);
  return chosen;
}

// Draws the shaft only as far as the head's base, then the head as a closed triangle. Nothing is
// added for points that are not finite or have no direction between them.
void addArrow(Drawing& d, Point tail, Point tip, double head, Layer layer, Style style) {
  if (!finite(tail) || !finite(tip)) return;
  Point u;
  if (!unitVector(tail, tip, u)) return;
  const double ux = u.x, uy = u.y;
  const double length = (tip.x - tail.x) * ux + (tip.y - tail.y) * uy;
  // An arrow shorter than its head becomes all head: a length of 3 with a head of 5 gives h = 3,
  // and the base falls on the tail.
  const double h = std::fmin(head, length);
  const Point base{tip.x - ux * h, tip.y - uy * h};
  const double w = h / 3.5;
  d.paths.push_back({layer, style, {tail, base}, false});
  d.paths.push_back(
      {layer, style, {tip, {base.x - uy * w, base.y + ux * w}, {base.x + uy * w, base.y - ux * w}}, true});
}

Label horizontalDimensionText(double x1, double x2, double lineY, const std::string& text, const Pen& pen,
                              bool textBelow, TextPlace place) {
  const double side = textBelow ? -1 : 1;
  // The label's y is its baseline, so text below the line goes down by its own height too. With
  // lineY 0, gap 1 and text height 10, row 0 gives 1 above and -11 below; each further row adds 14
  // outwards.
  double y = textBelow ? lineY - pen.gap - pen.text : lineY + pen.gap;
  y += side * 1.4 * pen.text * place.row;
  double x = (x1 + x2) / 2;
  if (place.anchor == Anchor::Start) x = std::max(x1, x2) + 2 * pen.gap;
  if (place.anchor == Anchor::End) x = std::min(x1, x2) - 2 * pen.gap;
  if (place.x) x = *place.x;
  Label l = dimensionText({x, y}, text, pen, 0);
  l.anchor = place.anchor;
  return l;
}

TextPlace freeHorizontalPlace(const Drawing& d, double x1, double x2, double lineY, const std::string& text,
                              const Pen& pen, bool textBelow) {
  // Text that fits between the ends with a gap to spare stays there without a look at the drawing.
  if (textWidth(text, pen.text) + pen.gap < std::fabs(x2 - x1)) return {0, Anchor::Middle, {}};
  // In order of preference: beside the left end, beside the right end, then one and two rows out.
  // The first is also the answer when none is clear.
  const std::vector<TextPlace> tries{
      {0, Anchor::End, {}}, {0, Anchor::Start, {}}, {1, Anchor::Middle, {}}, {2, Anchor::Middle, {}}};
  for (const TextPlace& t : tries)
    if (isClear(d, grown(labelBox(horizontalDimensionText(x1, x2, lineY, text, pen, textBelow, t)), 0.5 * pen.gap)))
      return t;
  return tries.front();
}

void addHorizontalDimension(Drawing& d, double x1, double x2, double y1, double y2, double lineY,
                            const std::string& text, const Pen& pen, bool textBelow, TextPlace place) {
  if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(lineY)) return;
  // Judged by y1 alone and used for both ends. With y1 = 0, lineY = -10 and a gap of 1, the
  // extension line runs from -1 to -11: it starts clear of the object and passes the dimension
  // line. An end whose y is not finite only loses its extension line.
  const double out = lineY >= y1 ? 1 : -1;  // the side of the line away from the object
  for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}})
    if (std::isfinite(y))
      line(d, {x, y + out * pen.gap}, {x, lineY + out * pen.gap}, Layer::Dimension, Style::Dimension);
  line(d, {x1, lineY}, {x2, lineY}, Layer::Dimension, Style::Dimension);
  tick(d, {x1, lineY}, pen.arrow);
  tick(d, {x2, lineY}, pen.arrow);
  const Label l = horizontalDimensionText(x1, x2, lineY, text, pen, textBelow, place);
  const double mid = (x1 + x2) / 2, y = l.at.y;
  if (place.row > 0) {
    // Down (or up) from the middle of the span to the text's near edge,
    // or to its near end where the text stands beside the middle.
    const Box box = labelBox(l);
    // Text below the line has its near edge a text height above the baseline; text above has it at
    // the baseline itself.
    const double edge = textBelow ? y + pen.text + 0.3 * pen.gap : y - 0.3 * pen.gap;
    if (mid >= box.left && mid <= box.right) line(d, {mid, lineY}, {mid, edge}, Layer::Dimension, Style::Dimension);
    else
      line(d, {mid, lineY},
           {mid < box.left ? box.left - 0.5 * pen.gap : box.right + 0.5 * pen.gap, y + 0.35 * pen.text},
           Layer::Dimension, Style::Dimension);
  }
  d.labels.push_back(l);
}

// Gives one place for each span, in the same order, so texts must hold at least as many entries as
// spans. Each span takes its first free candidate and keeps it: earlier spans have the first
// choice.
std::vector<TextPlace> chainPlaces(const std::vector<std::pair<double, double>>& spans,
                                   const std::vector<std::string>& texts, const Pen& pen) {
  std::vector<TextPlace> places;
  std::vector<std::vector<std::pair<double, double>>> taken;  // text extents on each row
  auto isFree = [&](int row, std::pair<double, double> extent) {
    // Makes the row exist even when nothing is on it yet; the push_back to taken[place.row] below
    // relies on this call having come first.
    if (taken.size() <= static_cast<std::size_t>(row)) taken.resize(row + 1);
    for (const auto& [a, b] : taken[row])
      if (extent.second > a && extent.first < b) return false;
    return true;
  };
  double first = spans.empty() ? 0 : spans[0].first, last = first;  // the chain's outer ends
  for (const auto& [a, b] : spans) {
    first = std::min({first, a, b});
    last = std::max({last, a, b});
  }
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const double w = textWidth(texts[i], pen.text) + pen.gap;
    const double lo = std::min(spans[i].first, spans[i].second), hi = std::max(spans[i].first, spans[i].second);
    const double mid = (lo + hi) / 2;
    std::vector<std::pair<TextPlace, std::pair<double, double>>> candidates;
    // Row 0 first: inside the span if the text fits, else beyond the chain's end, which is open
    // only to the last span (right) and the first (left). A single span may use both.
    if (w < hi - lo) candidates.push_back({{0, Anchor::Middle, {}}, {mid - w / 2, mid + w / 2}});
    if (i + 1 == spans.size()) candidates.push_back({{0, Anchor::Start, {}}, {hi, hi + w + 2 * pen.gap}});
    if (i == 0) candidates.push_back({{0, Anchor::End, {}}, {lo - w - 2 * pen.gap, lo}});
    // Further out: clear of the outer ends by a gap.
    const double inLo = first + pen.gap, inHi = last - pen.gap;
    std::vector<std::pair<TextPlace, std::pair<double, double>>> outer;
    if (mid - w / 2 >= inLo && mid + w / 2 <= inHi) {
      outer.push_back({{0, Anchor::Middle, {}}, {mid - w / 2, mid + w / 2}});
    } else if (w <= inHi - inLo) {
      // Shifts the text inwards by as little as needed. For a chain from 0 to 10 with gap 1, w = 4
      // and mid = 1, the centre is held between 3 and 7 and becomes 3. The test above keeps the
      // lower bound from exceeding the upper, which std::clamp requires.
      const double centre = std::clamp(mid, inLo + w / 2, inHi - w / 2);
      outer.push_back({{0, Anchor::Middle, centre}, {centre - w / 2, centre + w / 2}});
    } else {
      const std::pair<TextPlace, std::pair<double, double>> right{{0, Anchor::Start, last + 2 * pen.gap},
                                                                  {last, last + w + 2 * pen.gap}};
      const std::pair<TextPlace, std::pair<double, double>> left{{0, Anchor::End, first - 2 * pen.gap},
                                                                 {first - w - 2 * pen.gap, first}};
      // Text wider than the chain goes beside it, the nearer side tried first; a tie goes to the
      // right.
      outer.push_back(last - mid <= mid - first ? right : left);
      outer.push_back(last - mid <= mid - first ? left : right);
    }
    for (int row = 1; row < 8; ++row)
      for (auto candidate : outer) {
        candidate.first.row = row;
        candidates.push_back(candidate);
      }
    for (const auto& [place, extent] : candidates) {
      if (!isFree(place.row, extent)) continue;
      taken[place.row].push_back(extent);
      places.push_back(place);
      break;
    }
    // Keeps places in step with spans when rows 1 to 7 have no room either.
    if (places.size() == i) places.push_back({8, Anchor::Middle, {}});
  }
  return places;
}

bool fitsVertically(double y1, double y2, const std::string& text, const Pen& pen) {
  return textWidth(text, pen.text) + pen.gap < std::fabs(y2 - y1);
}

Label verticalDimensionText(double y1, double y2, double lineX, const std::string& text, const Pen& pen, bool textRight,
                            TextPlace place) {
  // Text turned by 90 degrees: its baseline runs upwards, its top to the left.
  const double x =
      (textRight ? lineX + pen.gap + pen.text : lineX - pen.gap) + (textRight ? 1 : -1) * 1.4 * pen.text * place.row;
  // The anchor works along the line here: Start puts the text above the upper end, End below the
  // lower one. Unlike the horizontal case, place.x is not read.
  double y = (y1 + y2) / 2;
  if (place.anchor == Anchor::Start) y = std::max(y1, y2) + 2 * pen.gap;
  if (place.anchor == Anchor::End) y = std::min(y1, y2) - 2 * pen.gap;
  Label l = dimensionText({x, y}, text, pen, 90);
  l.anchor = place.anchor;
  return l;
}

void addVerticalDimension(Drawing& d, double y1, double y2, double x1, double x2, double lineX, const std::string& text,
                          const Pen& pen, bool textRight, std::optional<TextPlace> place) {
  if (!std::isfinite(y1) || !std::isfinite(y2) || !std::isfinite(lineX)) return;
  const double out = lineX >= x1 ? 1 : -1;
  for (auto [y, x] : {std::pair{y1, x1}, std::pair{y2, x2}})
    if (std::isfinite(x))
      line(d, {x + out * pen.gap, y}, {lineX + out * pen.gap, y}, Layer::Dimension, Style::Dimension);
  line(d, {lineX, y1}, {lineX, y2}, Layer::Dimension, Style::Dimension);
  tick(d, {lineX, y1}, pen.arrow);
  tick(d, {lineX, y2}, pen.arrow);
  // Without a place from the caller, text too long for the span moves one row out, still centred;
  // the drawing is not searched for free room.
  if (!place) place = TextPlace{fitsVertically(y1, y2, text, pen) ? 0 : 1, Anchor::Middle, std::nullopt};
  d.labels.push_back(verticalDimensionText(y1, y2, lineX, text, pen, textRight, *place));
}

}  // namespace gw::drawing
