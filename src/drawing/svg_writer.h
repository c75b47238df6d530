// A drawing as a standalone SVG document: a viewBox in drawing units, the
// paths under one transform that turns the y axis up, one <style> block of
// classes scoped by the drawing's id (so that several figures can share a
// page), texts as text. The size on paper follows unitsPerMm.
#pragma once

#include <string>

#include "drawing/drawing.h"

namespace gw::drawing {

// The <svg> element and everything in it, ending with a line end.
std::string svgElement(const Drawing& d);

// svgElement behind an XML declaration: the bytes of an .svg file.
std::string svgDocument(const Drawing& d);

// Text for XML character data and attribute values: & < > " escaped, and
// bytes that are not UTF-8 (a title or a file name typed in another code)
// replaced by U+FFFD as the JSON result replaces them.
std::string xmlEscaped(const std::string& text);

// The font families tried for every text of the figures and the report:
// Japanese fonts of Linux, Windows and macOS, then any sans-serif.
extern const char* const kFontFamilies;

}  // namespace gw::drawing
