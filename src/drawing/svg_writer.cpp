/*
 * Writes a drawing as SVG text whose size on paper is in millimetres while its coordinates stay in
 * drawing units. The number of decimals is chosen first from the paper scale, and the style block,
 * the fill patterns and the geometry all use it. A path or label carries only a class name; its
 * look comes from the style rules, which are scoped by the drawing's id. Paths are written in y-up
 * coordinates inside a flipped group, and labels follow outside it with y negated by hand. The
 * caller can take the bare element or a whole document with an XML declaration.
 */
#include "drawing/svg_writer.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "textio/number_text.h"
#include "textio/utf8.h"

namespace gw::drawing {

// A viewer takes the first family it has, so the order is the preference, with the generic
// sans-serif as the last resort.
const char* const kFontFamilies =
    "'Noto Sans CJK JP', 'Noto Sans JP', 'Source Han Sans JP', 'IPAexGothic', 'Yu Gothic', 'YuGothic', "
    "'Meiryo', 'MS Gothic', 'Hiragino Sans', 'Hiragino Kaku Gothic ProN', sans-serif";

namespace {

// These names must match the selectors in styleBlock. A path whose class has no rule there keeps
// only the base path rule, and so shows neither stroke nor fill.
const char* className(Style s) {
  switch (s) {
    case Style::Concrete: return "concrete";
    case Style::Outline: return "outline";
    case Style::PieceLine: return "piece-line";
    case Style::Soil: return "soil";
    case Style::Foundation: return "foundation";
    case Style::Surface: return "surface";
    case Style::Construction: return "construction";
    case Style::Water: return "water";
    case Style::WaterLine: return "water-line";
    case Style::Load: return "load";
    case Style::WedgeNormal: return "wedge-normal";
    case Style::WedgeSeismic: return "wedge-seismic";
    case Style::Dimension: return "dimension";
    case Style::CurveNormal: return "curve-normal";
    case Style::CurveSeismic: return "curve-seismic";
    case Style::ClosedNormal: return "closed-normal";
    case Style::ClosedSeismic: return "closed-seismic";
    case Style::Axis: return "axis";
    case Style::Grid: return "grid";
    case Style::Pressure: return "pressure";
    case Style::Tension: return "tension";
    case Style::Kern: return "kern";
    case Style::Limit: return "limit";
    case Style::Note: return "note";
    case Style::Series1: return "series1";
    case Style::Series2: return "series2";
    case Style::Series3: return "series3";
    case Style::Series4: return "series4";
    case Style::Series5: return "series5";
    case Style::Series6: return "series6";
    case Style::SlipCircle: return "slip-circle";
    case Style::SliceLine: return "slice-line";
    case Style::FsBand0: return "fs-band0";
    case Style::FsBand1: return "fs-band1";
    case Style::FsBand2: return "fs-band2";
    case Style::FsBand3: return "fs-band3";
    case Style::FsBand4: return "fs-band4";
  }
  return "note";
}

// Coordinates to a tenth of a millimetre of paper at least.
struct Numbers {
  int decimals;
  std::string operator()(double v) const { return fixedText(v, decimals); }
};

// Starts at two decimals and adds one until the last digit is worth at most 0.1 mm of paper. At
// 0.016 units per mm the step is 0.0016, so one is added and the last digit is worth 0.0625 mm.
// The limit of 8 also ends the loop when unitsPerMm is 0 and the step never grows.
Numbers numbersFor(const Drawing& d) {
  int decimals = 2;
  for (double step = d.unitsPerMm / 10; step < 0.01 && decimals < 8; step *= 10) ++decimals;
  return {decimals};
}

// The style block; every length is in drawing units, from millimetres of paper.
std::string styleBlock(const Drawing& d, const Numbers& n) {
  // Style rules in an SVG placed inside a web page apply to the whole page, so each selector
  // starts with the drawing's id to keep several drawings from restyling one another.
  const std::string id = "#" + d.id + " ";
  auto mm = [&](double v) { return n(v * d.unitsPerMm); };
  auto rule = [&](const char* cls, const std::string& body) { return id + "path." + cls + "{" + body + "}\n"; };
  std::string css;
  // Texts over lines and hatching keep a white halo.
  css += id + "text{font-family:" + std::string(kFontFamilies) + ";fill:#222;stroke:#fff;stroke-width:" + mm(0.7) +
         ";stroke-linejoin:round;paint-order:stroke;}\n";
  // SVG fills paths in black by default, which would turn open lines into solid shapes. The class
  // rules below are more specific and override this where a fill is wanted.
  css += id + "path{fill:none;stroke-linejoin:round;stroke-linecap:round;}\n";
  css += rule("concrete", "fill:url(#" + d.id + "-concrete);stroke:none;");
  css += rule("outline", "stroke:#111;stroke-width:" + mm(0.5) + ";");
  css +=
      rule("piece-line", "stroke:#555;stroke-width:" + mm(0.18) + ";stroke-dasharray:" + mm(1.5) + " " + mm(1) + ";");
  css += rule("soil", "fill:url(#" + d.id + "-soil);stroke:none;");
  css += rule("foundation", "fill:url(#" + d.id + "-ground);stroke:none;");
  css += rule("surface", "stroke:#333;stroke-width:" + mm(0.35) + ";");
  css += rule("construction", "stroke:#777;stroke-width:" + mm(0.18) + ";stroke-dasharray:" + mm(3) + " " + mm(1) +
                                  " " + mm(0.5) + " " + mm(1) + ";");
  css += rule("water", "fill:#d8eaf8;stroke:none;");
  css += rule("water-line", "stroke:#1f5f9f;stroke-width:" + mm(0.3) + ";");
  // Closed paths of a line style are solid marks such as arrowheads, while open ones stay lines.
  // The same pairing recurs for the styles below.
  css += id + "path.water-line[data-closed]{fill:#1f5f9f;}\n";
  css += rule("load", "stroke:#444;stroke-width:" + mm(0.25) + ";");
  css += id + "path.load[data-closed]{fill:#444;}\n";
  css += rule("wedge-normal", "stroke:#1b4f9c;stroke-width:" + mm(0.4) + ";");
  css += id + "path.wedge-normal[data-closed]{fill:#1b4f9c;}\n";
  css += id + "text.wedge-normal{fill:#1b4f9c;}\n";
  css += rule("wedge-seismic",
              "stroke:#b23a1e;stroke-width:" + mm(0.4) + ";stroke-dasharray:" + mm(2.5) + " " + mm(1) + ";");
  // The dashes are switched off for closed marks, whose short edges would otherwise look broken.
  css += id + "path.wedge-seismic[data-closed]{fill:#b23a1e;stroke-dasharray:none;}\n";
  css += id + "text.wedge-seismic{fill:#b23a1e;}\n";
  css += rule("curve-normal", "stroke:#1b4f9c;stroke-width:" + mm(0.45) + ";");
  css += rule("curve-seismic", "stroke:#b23a1e;stroke-width:" + mm(0.45) + ";");
  css += id + "path.curve-normal[data-closed]{fill:#1b4f9c;}\n";
  css += id + "path.curve-seismic[data-closed]{fill:#b23a1e;}\n";
  css += rule("closed-normal",
              "stroke:#1b4f9c;stroke-width:" + mm(0.3) + ";stroke-dasharray:" + mm(2) + " " + mm(1.2) + ";");
  css += rule("closed-seismic",
              "stroke:#b23a1e;stroke-width:" + mm(0.3) + ";stroke-dasharray:" + mm(2) + " " + mm(1.2) + ";");
  css += rule("dimension", "stroke:#333;stroke-width:" + mm(0.18) + ";");
  css += rule("axis", "stroke:#222;stroke-width:" + mm(0.3) + ";");
  // The attribute makes this selector more specific than the plain grid rule after it, so its
  // stroke colour wins in spite of the order.
  css += id + "path.grid[data-closed]{fill:#fff;stroke:#999;}\n";
  css += rule("grid", "stroke:#ccc;stroke-width:" + mm(0.15) + ";");
  css += rule("pressure", "fill:#e9d9b8;stroke:#6b5528;stroke-width:" + mm(0.3) + ";");
  css += rule("tension", "fill:#f6d0c8;stroke:#b23a1e;stroke-width:" + mm(0.3) + ";");
  css += id + "text.tension{fill:#b23a1e;}\n";
  css += id + "text.pressure{fill:#4a3a18;}\n";
  css += rule("kern", "stroke:#2e7d32;stroke-width:" + mm(1.2) + ";");
  css += id + "text.kern{fill:#2e7d32;}\n";
  css += rule("limit", "stroke:#b23a1e;stroke-width:" + mm(0.3) + ";stroke-dasharray:" + mm(2) + " " + mm(1) + ";");
  css += id + "text.limit{fill:#b23a1e;}\n";
  css += id + "text.note{fill:#b23a1e;}\n";
  // Six curves told apart in colour and, printed in grey, by their dashes
  // (millimetres of paper: line, gap, ...; none: solid).
  struct Series {
    const char* colour;
    // The list only refers to an array that lives as long as the series table, so a Series must
    // not be kept beyond this function.
    std::initializer_list<double> dashes;
  };
  const Series series[] = {{"#1b4f9c", {}},         {"#00838f", {2, 1}},
                           {"#2e7d32", {0.6, 0.9}}, {"#7b3f9e", {3, 1, 0.6, 1}},
                           {"#c77800", {1.2, 1.2}}, {"#444", {4, 1.5}}};
  // The count must agree with the table above and with the names series1 to series6 in className.
  for (int i = 0; i < 6; ++i) {
    const std::string cls = "series" + std::to_string(i + 1);
    std::string dash;
    // Joins the lengths with spaces: {0.6, 0.9} at 0.1 units per mm becomes "0.06 0.09". An empty
    // list leaves dash empty, and the line solid.
    for (double v : series[i].dashes) {
      if (!dash.empty()) dash += ' ';
      dash += mm(v);
    }
    std::string body = "stroke:";
    body += series[i].colour;
    body += ";stroke-width:" + mm(0.4) + ";";
    if (!dash.empty()) body += "stroke-dasharray:" + dash + ";";
    css += rule(cls.c_str(), body);
    css += id + "path." + cls + "[data-closed]{fill:" + series[i].colour + ";stroke-dasharray:none;}\n";
  }
  css += rule("slip-circle", "stroke:#b23a1e;stroke-width:" + mm(0.45) + ";");
  css += id + "path.slip-circle[data-closed]{fill:#b23a1e;}\n";
  css += id + "text.slip-circle{fill:#b23a1e;}\n";
  // The thinnest stroke here, 0.12 mm. Since numbersFor keeps at least 0.1 mm of resolution below
  // its limit of decimals, it does not round to zero.
  css += rule("slice-line", "stroke:#b23a1e;stroke-width:" + mm(0.12) + ";");
  css += rule("fs-band0", "fill:#e8846f;stroke:none;");
  css += rule("fs-band1", "fill:#f4b183;stroke:none;");
  css += rule("fs-band2", "fill:#fbe3a6;stroke:none;");
  css += rule("fs-band3", "fill:#dbeacb;stroke:none;");
  css += rule("fs-band4", "fill:#f2f2f2;stroke:none;");
  return css;
}

// Hatching for concrete, stippling for soil, ground hatching: tiles in
// drawing units.
std::string patterns(const Drawing& d, const Numbers& n) {
  // Tile sizes follow the paper scale and not the filled shape, so hatching looks equally dense on
  // large and small areas.
  auto mm = [&](double v) { return n(v * d.unitsPerMm); };
  std::string p = "<defs>\n";
  // The diagonal runs from corner to corner, so neighbouring tiles join into unbroken hatch lines.
  // Its stroke comes from its own attributes, which the base path rule does not touch.
  p += "<pattern id=\"" + d.id + "-concrete\" patternUnits=\"userSpaceOnUse\" width=\"" + mm(2) + "\" height=\"" +
       mm(2) + "\"><rect width=\"" + mm(2) + "\" height=\"" + mm(2) + "\" fill=\"#ececec\"/><path d=\"M0 0L" + mm(2) +
       " " + mm(2) + "\" stroke=\"#9a9a9a\" stroke-width=\"" + mm(0.15) + "\"/></pattern>\n";
  // Two dots, at a quarter and three quarters of the tile, give staggered rows when repeated.
  p += "<pattern id=\"" + d.id + "-soil\" patternUnits=\"userSpaceOnUse\" width=\"" + mm(3) + "\" height=\"" + mm(3) +
       "\"><rect width=\"" + mm(3) + "\" height=\"" + mm(3) + "\" fill=\"#f4ecdc\"/><circle cx=\"" + mm(0.75) +
       "\" cy=\"" + mm(0.75) + "\" r=\"" + mm(0.22) + "\" fill=\"#a8926a\"/><circle cx=\"" + mm(2.25) + "\" cy=\"" +
       mm(2.25) + "\" r=\"" + mm(0.18) + "\" fill=\"#a8926a\"/></pattern>\n";
  // Has no background rectangle, so whatever lies beneath shows between the lines, which lean the
  // other way from the concrete hatching.
  p += "<pattern id=\"" + d.id + "-ground\" patternUnits=\"userSpaceOnUse\" width=\"" + mm(1.5) + "\" height=\"" +
       mm(1.5) + "\"><path d=\"M0 " + mm(1.5) + "L" + mm(1.5) + " 0\" stroke=\"#555\" stroke-width=\"" + mm(0.18) +
       "\"/></pattern>\n";
  p += "</defs>\n";
  return p;
}

// The views may point into temporary strings such as the results of n(...), which last only until
// the end of the calling statement. They are therefore copied here at once and must not be stored.
void append(std::string& out, std::initializer_list<std::string_view> pieces) {
  for (std::string_view p : pieces) out += p;
}

}  // namespace

// Works byte by byte, which cannot split a character, because the bytes of a multi-byte UTF-8
// character never equal one of these ASCII signs. Single quotes pass unchanged, so an attribute
// holding the result must use double quotes.
std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (char c : validUtf8(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// d.id is written as it is into the id attribute, the selectors and the pattern references, so it
// must be a name valid in all three, and unique within a page.
std::string svgElement(const Drawing& d) {
  const Numbers n = numbersFor(d);
  Box f = d.frame;
  // Written as "not greater than 0" so that NaN is caught along with zero and negative sizes. The
  // replacement is a blank sheet of 100 by 20 mm.
  if (!(f.width() > 0) || !(f.height() > 0) || !std::isfinite(f.width()) || !std::isfinite(f.height()))
    f = {0, 0, 100 * d.unitsPerMm, 20 * d.unitsPerMm};
  const Numbers mmText{1};
  // SVG counts y downwards, so the view starts at -top. A frame from y = -1 to 6 gives a start of
  // -6 and a height of 7, which at 0.1 units per mm is 70 mm on paper.
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + d.id + "\" width=\"" +
                    mmText(f.width() / d.unitsPerMm) + "mm\" height=\"" + mmText(f.height() / d.unitsPerMm) +
                    "mm\" viewBox=\"" + n(f.left) + " " + n(-f.top) + " " + n(f.width()) + " " + n(f.height()) +
                    "\" role=\"img\">\n";
  svg += "<title>" + xmlEscaped(d.title) + "</title>\n";
  svg += "<style>\n" + styleBlock(d, n) + "</style>\n";
  svg += patterns(d, n);
  svg += "<g transform=\"scale(1,-1)\">\n";
  // Painted in list order, later paths over earlier ones; the layer plays no part here.
  for (const Path& p : d.paths) {
    std::string data;
    for (Point q : p.points) {
      // A point that is not finite is dropped and its neighbours are joined directly. The first
      // point kept starts the path with M, and a path with none left is omitted.
      if (!finite(q)) continue;
      data += data.empty() ? 'M' : 'L';
      data += n(q.x);
      data += ' ';
      data += n(q.y);
    }
    if (data.empty()) continue;
    if (p.closed) data += "Z";
    svg += "<path class=\"";
    svg += className(p.style);
    // The empty attribute exists for the [data-closed] selectors of the style block.
    svg += p.closed ? "\" data-closed=\"\" d=\"" : "\" d=\"";
    svg += data;
    svg += "\"/>\n";
  }
  svg += "</g>\n";
  // Outside the flipped group, where the letters would be mirrored. Coming after the paths, the
  // texts also lie on top of them.
  for (const Label& l : d.labels) {
    if (!finite(l.at) || l.text.empty()) continue;
    const char* anchor = l.anchor == Anchor::Start ? "start" : l.anchor == Anchor::Middle ? "middle" : "end";
    append(svg, {"<text class=\"", className(l.style), "\" x=\"", n(l.at.x), "\" y=\"", n(-l.at.y), "\" font-size=\"",
                 n(l.height), "\""});
    // "start" is the SVG default and need not be written.
    if (l.anchor != Anchor::Start) append(svg, {" text-anchor=\"", anchor, "\""});
    // Angles count anticlockwise in the drawing but clockwise in SVG, hence the sign: 90 becomes
    // rotate(-90) about the label's own point, and the text reads upwards.
    if (l.angle != 0) append(svg, {" transform=\"rotate(", n(-l.angle), " ", n(l.at.x), " ", n(-l.at.y), ")\""});
    append(svg, {">", xmlEscaped(l.text), "</text>\n"});
  }
  svg += "</svg>\n";
  return svg;
}

// The declaration may stand only at the very start of a file, so markup that embeds the drawing
// needs svgElement instead.
std::string svgDocument(const Drawing& d) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svgElement(d); }

}  // namespace gw::drawing
