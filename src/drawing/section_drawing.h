// The section figures: 断面図 (the section with its dimensions) and くさび図
// (the section with the critical failure planes and the thrusts), and the
// drawing for CAD, which holds both.
#pragma once

#include "drawing/drawing.h"
#include "drawing/section_geometry.h"

namespace gw::drawing {

struct SectionContent {
  bool dimensions = true;  // H, B1, B2, B3, B, Hw, L, Ho, the slope 1 : N and q
  bool wedges = false;     // failure planes, angles and thrusts
};

Drawing sectionDrawing(const SectionGeometry& g, SectionContent content);

}  // namespace gw::drawing
