// Drawing aids shared by the figure builders: arrows and dimension lines,
// expanded into plain paths and labels of the record.
#pragma once

#include <optional>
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

// Adds the first of `tries` (one text at different places) whose box, grown
// by `margin`, no stroke and no label of the drawing meets; else the first
// that no label meets; the first when every place is taken. Returns the
// index of the one added.
std::size_t addFirstClear(Drawing& d, const std::vector<Label>& tries, double margin);

// A line from `tail` to `tip` with a filled head at the tip. Nothing when a
// point is not finite or the two coincide.
void addArrow(Drawing& d, Point tail, Point tip, double head, Layer layer, Style style);

// Where the text of a dimension goes: row 0 beside the line, or a row
// further out; centred on the span, or beyond an end of it (Start: right
// of a horizontal span, above a vertical one; End: left of it, below it).
// A horizontal text in a row further out has a leader to the middle of
// its span; `x`, where given, moves it along its row (its anchor point).
struct TextPlace {
  int row = 0;
  Anchor anchor = Anchor::Middle;
  std::optional<double> x;
};

// A horizontal dimension of x1..x2 at the height `lineY`, its extension
// lines from y1 (above x1) and y2 (above x2); the text above the line, or
// below it (`textBelow`).
void addHorizontalDimension(Drawing& d, double x1, double x2, double y1, double y2, double lineY,
                            const std::string& text, const Pen& pen, bool textBelow = false, TextPlace place = {});

// The text of a horizontal dimension of x1..x2 at the height `lineY`, at
// its place.
Label horizontalDimensionText(double x1, double x2, double lineY, const std::string& text, const Pen& pen,
                              bool textBelow, TextPlace place);

// The place for the text of a lone horizontal dimension: in its span where
// it fits; else left or right of it, or a row further out, the first place
// that no line of the drawing crosses and no text covers.
TextPlace freeHorizontalPlace(const Drawing& d, double x1, double x2, double lineY, const std::string& text,
                              const Pen& pen, bool textBelow = false);

// Places for the texts of a chain of horizontal dimensions, in order: in
// the span where the text fits; beyond the chain's first or last end; else
// the first row further out where it overlaps no text placed before it.
// A text further out keeps clear of the chain's two outer ends, where the
// extension lines of a dimension over the whole chain run on: centred on
// its span, else moved inside the chain, else beyond its nearer end.
std::vector<TextPlace> chainPlaces(const std::vector<std::pair<double, double>>& spans,
                                   const std::vector<std::string>& texts, const Pen& pen);

// Whether the text of a vertical dimension fits between its ends.
bool fitsVertically(double y1, double y2, const std::string& text, const Pen& pen);

// The text of a vertical dimension of y1..y2 at `lineX`, turned to read
// upwards, left of the line (or right of it, `textRight`).
Label verticalDimensionText(double y1, double y2, double lineX, const std::string& text, const Pen& pen, bool textRight,
                            TextPlace place);

// A vertical dimension of y1..y2 at `lineX`, its extension lines from x1
// (beside y1) and x2 (beside y2); the text as verticalDimensionText puts
// it, by default centred beside the line, a row further out where it does
// not fit.
void addVerticalDimension(Drawing& d, double y1, double y2, double x1, double x2, double lineX, const std::string& text,
                          const Pen& pen, bool textRight = false, std::optional<TextPlace> place = std::nullopt);

}  // namespace gw::drawing
