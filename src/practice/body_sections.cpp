/*
 * Cuts the wall into the parts above its horizontal sections and weighs each as a wall of its own,
 * so the whole wall's weight computation serves them unchanged.
 */
#include "practice/body_sections.h"

#include "model/numeric_model.h"

namespace gw {

BodyPart bodyPart(const DesignConditions& dc, std::size_t k) {
  BodyPart p;
  const Extended quarters = static_cast<Extended>(k + 1);
  // With H = 6, k = 1 gives 6 * 2 / 4 = 3.
  p.h = store(ext(dc.H) * quarters / 4);
  p.B1 = store(ext(dc.B1) * ext(p.h) / ext(dc.H));
  p.B2 = dc.B2;
  p.B3 = store(ext(dc.B3) * ext(p.h) / ext(dc.H));
  p.b = store(ext(p.B1) + ext(p.B2) + ext(p.B3));  // as baseWidth forms B
  return p;
}

DesignConditions partConditions(const DesignConditions& dc, const BodyPart& part) {
  // B2 stays as copied, since bodyPart takes it from the wall.
  DesignConditions p = dc;
  p.H = part.h;
  p.B1 = part.B1;
  p.B3 = part.B3;
  p.B = part.b;
  return p;
}

WedgeInputs partWedgeInputs(const WedgeInputs& wall, const BodyPart& part) {
  WedgeInputs in = wall;
  in.H = part.h;
  in.B3 = part.B3;
  return in;
}

BodyParts bodyParts(const DesignConditions& dc) {
  BodyParts parts;
  for (std::size_t k = 0; k < kBodySections; ++k) {
    parts.part[k] = bodyPart(dc, k);
    parts.weight[k] = computeWallWeight(partConditions(dc, parts.part[k]));
  }
  return parts;
}

}  // namespace gw
