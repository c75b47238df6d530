/*
 * Builds a whole DXF file in memory as one string of group pairs, a code on one line and its value
 * on the next. dxfDocument drives a Writer through the sections in file order, header, tables and
 * entities, so that the line types, layers and text style stand in the tables before the entities
 * use them. Paths come first, as filled triangles, lines or polylines, and labels follow as texts.
 * The Writer's string is the only state, and the order of the calls is the order of the file.
 */
#include "drawing/dxf_writer.h"

#include <cmath>

#include "textio/number_text.h"

namespace gw::drawing {

namespace {

// The layers declared in the LAYER table, whose count is taken from this array. Chart is absent
// because dxfDocument skips the paths of that layer.
constexpr Layer kLayers[] = {Layer::Wall, Layer::Ground, Layer::Water, Layer::Load, Layer::Wedge, Layer::Dimension};

// AutoCAD colour index of each layer.
int layerColour(Layer layer) {
  switch (layer) {
    case Layer::Wall: return 7;
    case Layer::Ground: return 32;
    case Layer::Water: return 4;
    case Layer::Load: return 6;
    case Layer::Wedge: return 1;
    case Layer::Dimension: return 3;
    case Layer::Chart: return 7;
  }
  return 7;
}

// Entities that differ from their layer: the two conditions' wedges, and
// the reference lines drawn dashed.
int entityColour(Style s) {
  // Colour 1 is the Wedge layer's own colour as well, yet it is still written on the entity: only
  // 256 leaves the pair out.
  if (s == Style::WedgeNormal) return 5;
  if (s == Style::WedgeSeismic) return 1;
  return 256;  // by layer
}
// These styles name the DASHED line type, which the LTYPE table must declare. The others write no
// line type and take their layer's CONTINUOUS.
bool dashed(Style s) {
  return s == Style::PieceLine || s == Style::Construction || s == Style::WedgeSeismic || s == Style::Limit;
}

struct Writer {
  std::string out;
  void pair(int code, const std::string& value) {
    out += std::to_string(code);
    out += "\r\n";
    out += value;
    out += "\r\n";
  }
  // Four decimals of a metre resolve a tenth of a millimetre.
  void number(int code, double v) { pair(code, fixedText(v, 4)); }
  // Must come before the entity's geometry, since code 0 ends the previous entity and opens a new
  // one.
  void entity(const char* type, Layer layer, Style style) {
    pair(0, type);
    pair(8, dxfLayerName(layer));
    if (dashed(style)) pair(6, "DASHED");
    if (int colour = entityColour(style); colour != 256) pair(62, std::to_string(colour));
  }
  // The codes of y and z follow from that of x: point(11, p) writes 11, 21 and 31, with z at zero.
  void point(int code, Point p) {
    number(code, p.x);
    number(code + 10, p.y);
    number(code + 20, 0);
  }
};

// Arrowheads: the small closed triangles of the load and wedge styles.
bool isArrowhead(const Path& p) {
  return p.closed && p.points.size() == 3 &&
         (p.style == Style::Load || p.style == Style::WedgeNormal || p.style == Style::WedgeSeismic ||
          p.style == Style::Outline);
}

}  // namespace

const char* dxfLayerName(Layer layer) {
  switch (layer) {
    case Layer::Wall: return "WALL";
    case Layer::Ground: return "GROUND";
    case Layer::Water: return "WATER";
    case Layer::Load: return "LOAD";
    case Layer::Wedge: return "WEDGE";
    case Layer::Dimension: return "DIMENSION";
    case Layer::Chart: return "CHART";
  }
  // DXF's default layer, for a value outside the enumeration.
  return "0";
}

std::string dxfDocument(const Drawing& d) {
  Writer w;
  w.pair(0, "SECTION");
  w.pair(2, "HEADER");
  w.pair(9, "$ACADVER");
  w.pair(1, "AC1009");
  w.pair(9, "$INSUNITS");
  w.pair(70, "6");  // metres
  w.pair(9, "$EXTMIN");
  w.point(10, {d.frame.left, d.frame.bottom});
  w.pair(9, "$EXTMAX");
  w.point(10, {d.frame.right, d.frame.top});
  w.pair(9, "$LTSCALE");
  // Scales the dash pattern to paper: with unitsPerMm 0.05 the scale is 0.1, so the 0.5 dash is
  // 0.05 m long, 1 mm on paper, and its gap half that.
  w.number(40, 2 * d.unitsPerMm);
  w.pair(0, "ENDSEC");

  w.pair(0, "SECTION");
  w.pair(2, "TABLES");
  w.pair(0, "TABLE");
  w.pair(2, "LTYPE");
  w.pair(70, "2");
  w.pair(0, "LTYPE");
  w.pair(2, "CONTINUOUS");
  w.pair(70, "0");
  w.pair(3, "Solid line");
  w.pair(72, "65");
  w.pair(73, "0");
  w.number(40, 0);
  w.pair(0, "LTYPE");
  w.pair(2, "DASHED");
  w.pair(70, "0");
  w.pair(3, "Dashed __ __ __");
  w.pair(72, "65");
  // Two pattern elements follow, a dash (positive) and a gap (negative); their lengths add up to
  // the 0.75 under code 40.
  w.pair(73, "2");
  w.number(40, 0.75);
  w.number(49, 0.5);
  w.number(49, -0.25);
  w.pair(0, "ENDTAB");
  w.pair(0, "TABLE");
  w.pair(2, "LAYER");
  w.pair(70, std::to_string(std::size(kLayers)));
  for (Layer layer : kLayers) {
    w.pair(0, "LAYER");
    w.pair(2, dxfLayerName(layer));
    w.pair(70, "0");
    w.pair(62, std::to_string(layerColour(layer)));
    w.pair(6, "CONTINUOUS");
  }
  w.pair(0, "ENDTAB");
  w.pair(0, "TABLE");
  w.pair(2, "STYLE");
  w.pair(70, "1");
  w.pair(0, "STYLE");
  w.pair(2, "STANDARD");
  w.pair(70, "0");
  // Height 0 leaves the style without a fixed height, so each TEXT sets its own.
  w.number(40, 0);
  w.number(41, 1);
  w.number(50, 0);
  w.pair(71, "0");
  w.number(42, 2.5 * d.unitsPerMm);
  w.pair(3, "txt");
  w.pair(4, "");
  w.pair(0, "ENDTAB");
  w.pair(0, "ENDSEC");

  w.pair(0, "SECTION");
  w.pair(2, "ENTITIES");
  for (const Path& p : d.paths) {
    if (p.layer == Layer::Chart) continue;
    std::vector<Point> points;
    for (Point q : p.points)
      if (finite(q)) points.push_back(q);
    if (points.size() < 2) continue;
    if (isArrowhead(p)) {
      w.entity("SOLID", p.layer, p.style);
      w.point(10, points[0]);
      w.point(11, points[1]);
      w.point(12, points[2]);
      // SOLID takes four corners; repeating the third makes it a triangle.
      w.point(13, points[2]);
    } else if (points.size() == 2 && !p.closed) {
      w.entity("LINE", p.layer, p.style);
      w.point(10, points[0]);
      w.point(11, points[1]);
    } else {
      w.entity("POLYLINE", p.layer, p.style);
      // Announces that VERTEX entities follow, up to SEQEND. The point after it is a placeholder,
      // and flag 70 draws the closing edge, so the first vertex is not repeated.
      w.pair(66, "1");
      w.point(10, {0, 0});
      w.pair(70, p.closed ? "1" : "0");
      for (Point q : points) {
        w.pair(0, "VERTEX");
        w.pair(8, dxfLayerName(p.layer));
        w.point(10, q);
      }
      w.pair(0, "SEQEND");
      w.pair(8, dxfLayerName(p.layer));
    }
  }
  for (const Label& l : d.labels) {
    if (l.style == Style::Note || !finite(l.at)) continue;
    const std::string text = dxfText(l);
    if (text.empty()) continue;
    w.entity("TEXT", l.layer, l.style);
    w.point(10, l.at);
    w.number(40, l.height);
    w.pair(1, text);
    if (l.angle != 0) w.number(50, l.angle);
    // A centred or right-aligned text is placed by its second point, code 11; one that starts at
    // its point needs neither pair.
    if (l.anchor != Anchor::Start) {
      w.pair(72, l.anchor == Anchor::Middle ? "1" : "2");
      w.point(11, l.at);
    }
  }
  w.pair(0, "ENDSEC");
  w.pair(0, "EOF");
  return w.out;
}

}  // namespace gw::drawing
