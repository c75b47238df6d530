// One drawing as a record: paths and labels in drawing units (metres for
// the section, millimetres of paper for a chart), each on a layer and in a
// style. Built from the calculation record by the figure builders; the SVG
// and the DXF writer render it and nothing else.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace gw::drawing {

struct Point {
  double x = 0;
  double y = 0;
};

// Both coordinates finite: a point a writer can place.
inline bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// What a DXF layer holds; the SVG ignores it.
enum class Layer : std::uint8_t { Wall, Ground, Water, Load, Wedge, Dimension, Chart };

// How an element looks: one class of the SVG's style block each.
enum class Style : std::uint8_t {
  Concrete,       // a wall piece: hatched
  Outline,        // the outline of the wall body
  PieceLine,      // the division between two pieces
  Soil,           // backfill: stippled area
  Foundation,     // the ground under and in front of the wall
  Surface,        // a ground or backfill surface line
  Construction,   // a thin dashed reference line
  Water,          // the water area
  WaterLine,      // the water level
  Load,           // surcharge arrows
  WedgeNormal,    // failure plane and thrust, normal condition
  WedgeSeismic,   // the same, seismic condition
  Dimension,      // dimension and extension lines
  CurveNormal,    // the thrust of every row, normal condition
  CurveSeismic,   // the same, seismic condition
  ClosedNormal,   // Coulomb's closed form
  ClosedSeismic,  // Mononobe-Okabe's closed form
  Axis,           // chart axes and ticks
  Grid,           // chart grid
  Pressure,       // ground reaction in compression
  Tension,        // ground reaction in tension
  Kern,           // the middle third (two thirds) of the base
  Limit,          // an allowable value
  Note,           // a text saying what could not be drawn
  // The curves of a chart of several checks, each its own colour and dash.
  Series1,
  Series2,
  Series3,
  Series4,
  Series5,
  Series6,
  SlipCircle,  // the critical slip circle and its centre
  SliceLine,   // the boundaries of its slices
  FsBand0,     // a centre of the slip circles' grid by its least Fs: below the limit
  FsBand1,     // up to 1.1 times the limit
  FsBand2,     // up to 1.25 times
  FsBand3,     // up to 1.5 times
  FsBand4,     // beyond, or no valid circle
};

// An open polyline or a closed polygon. A filled style fills a closed path.
struct Path {
  Layer layer = Layer::Wall;
  Style style = Style::Concrete;
  std::vector<Point> points;
  bool closed = false;
};

enum class Anchor : std::uint8_t { Start, Middle, End };

// A text whose baseline starts, centres or ends at `at`; `height` in
// drawing units; `ascii` is the text for the DXF when `text` is not ASCII.
struct Label {
  Layer layer = Layer::Dimension;
  Style style = Style::Dimension;
  Point at;
  std::string text;
  std::string ascii;
  double height = 0;
  Anchor anchor = Anchor::Start;
  double angle = 0;  // degrees, counter-clockwise
};

struct Box {
  double left = 0, bottom = 0, right = 0, top = 0;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
};

struct Drawing {
  std::string id;             // "section": names the SVG and scopes its styles in a page
  std::string title;          // the figure's name, also the SVG's <title>
  std::vector<Path> paths;    // in drawing order
  std::vector<Label> labels;  // drawn over the paths
  Box frame;                  // the area shown, margins included
  double unitsPerMm = 1;      // drawing units per millimetre of paper
};

// The unit vector along b - a by correctly rounded operations only (no
// hypot: its last bit differs between C runtimes); nothing when a = b.
bool unitVector(Point a, Point b, Point& u);

// Rough width of a text in drawing units: ASCII at 0.6 of the height,
// anything else (Japanese, Greek, circled digits) at 1.
double textWidth(const std::string& utf8, double height);

// The box that holds every path point and every label (estimated).
Box contentBox(const Drawing& d);

// The text of a label in the DXF: `ascii` where given, else `text`, with
// any other character as "?" ("%%d" is the DXF's code for the degree sign).
std::string dxfText(const Label& l);

// The estimated box of a label's text as either writer draws it: its width
// by textWidth, or in the DXF 0.6 of the height a character (about the
// standard DXF font's), whichever is wider, from a quarter of the height
// below the baseline to the height above it. Labels placed clear of each
// other's boxes overlap neither in the SVG nor in the DXF.
Box labelBox(const Label& l);

// The box grown by `margin` on every side.
Box grown(const Box& b, double margin);

bool overlaps(const Box& a, const Box& b);

// Whether any part of the segment a–b lies in the box (edges included).
bool segmentMeetsBox(Point a, Point b, const Box& box);

// Whether a stroke of the path passes through the box: a filled area
// without an outline (concrete, soil, ground, water) has none.
bool pathMeetsBox(const Path& p, const Box& box);

// Whether the box keeps clear of every label of the drawing.
bool meetsNoLabel(const Drawing& d, const Box& box);

// Whether the box keeps clear of every stroke and every label of the
// drawing: where a label can go without a line through it.
bool isClear(const Drawing& d, const Box& box);

}  // namespace gw::drawing
