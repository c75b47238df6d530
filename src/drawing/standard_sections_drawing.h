// The figure of a table of standard sections: every section drawn to one
// scale side by side, lowest first, each on its base line with its height
// H, the widths B1, B2, B3 in a chain under the base and the base width B
// under them, its name above it and its concrete area below; a section
// that does not pass is named so.
#pragma once

#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/section_geometry.h"

namespace gw::drawing {

struct StandardSectionFigure {
  SectionGeometry geometry;  // from the section's calculation
  std::string name;          // "H=1.5"
  float area = 0;            // concrete area (m2)
  bool passed = true;        // false: no design passed, this one is the closest
};

Drawing standardSectionsDrawing(const std::vector<StandardSectionFigure>& sections);

}  // namespace gw::drawing
