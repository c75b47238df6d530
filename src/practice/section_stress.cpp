/*
 * Treats the wall above a horizontal section as a smaller wall without uplift, takes its forces
 * and moments from momentsAboutToe, and turns them into a normal force, a centre moment and two
 * edge stresses.
 */
#include "practice/section_stress.h"

namespace gw {

float waterAboveSection(float Hw, float H, float h) {
  // Hw = 3, H = 5 and h = 2.5 give 0.5 m above the section.
  const float hw = store(ext(Hw) - (ext(H) - ext(h)));
  return hw > 0.0f ? hw : 0.0f;
}

SectionStress sectionStress(const SectionLoads& in) {
  SectionStress s;
  s.part = in.part;
  s.thrust = in.thrust;
  const DesignConditions part = partConditions(in.dc, in.part);
  const float hw = waterAboveSection(in.Hw, in.dc.H, in.part.h);
  const float hb = waterAboveSection(in.Hb, in.dc.H, in.part.h);
  s.loads = momentsAboutToe({part, in.weight, in.thrust, in.KH, hw, in.gamma_w, false, hb});
  const Extended b = ext(in.part.b);
  s.N = s.loads.V;
  s.M = store(ext(s.N) * b / 2 - (ext(s.loads.Mr) - ext(s.loads.Mo)));
  s.front = store(ext(s.N) / b + 6 * ext(s.M) / (b * b));
  s.back = store(ext(s.N) / b - 6 * ext(s.M) / (b * b));
  return s;
}

}  // namespace gw
