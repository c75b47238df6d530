// Drawing aids shared by the figure builders: arrows and dimension lines,
// expanded into plain paths and labels of the record.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "drawing/drawing.h"

namespace gw::drawing {

// Sizes on paper, in drawing units.
struct Pen {
  double text = 0;   // text height
  double arrow = 0;  // arrowhead length
  double gap = 0;    // between an object and an extension line, or a text and its line
};

// A line from `tail` to `tip` with a filled head at the tip. Nothing when a
// point is not finite or the two coincide.
void addArrow(Drawing& d, Point tail, Point tip, double head, Layer layer, Style style);

// Where the text of a horizontal dimension goes: centred on its span in
// row 0 (beside the line), or beyond an end of the line, or centred in a
// row further out with a leader to the line.
struct TextPlace {
  int row = 0;
  Anchor anchor = Anchor::Middle;  // Start: right of the span; End: left of it
};

// A horizontal dimension of x1..x2 at the height `lineY`, its extension
// lines from y1 (above x1) and y2 (above x2); the text above the line, or
// below it (`textBelow`).
void addHorizontalDimension(Drawing& d, double x1, double x2, double y1, double y2, double lineY,
                            const std::string& text, const Pen& pen, bool textBelow = false, TextPlace place = {});

// Places for the texts of a chain of horizontal dimensions, in order: in
// the span where the text fits; beyond the chain's first or last end; else
// the first row further out where it overlaps no text placed before it.
std::vector<TextPlace> chainPlaces(const std::vector<std::pair<double, double>>& spans,
                                   const std::vector<std::string>& texts, const Pen& pen);

// A vertical dimension of y1..y2 at `lineX`, its extension lines from x1
// (beside y1) and x2 (beside y2); the text turned to read upwards, left of
// the line (or right of it, `textRight`).
void addVerticalDimension(Drawing& d, double y1, double y2, double x1, double x2, double lineX, const std::string& text,
                          const Pen& pen, bool textRight = false);

}  // namespace gw::drawing
