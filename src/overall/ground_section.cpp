/*
 * Builds the wall's section and answers what stands at a given x. wallSection turns the design
 * inputs into polylines and soils; afterwards the queries only read them. columnAt stacks a strip
 * from its base upwards: the layers below y = 0, the body, the soil over it, then free water and
 * surcharge. Sums run in long double, while the section keeps floats.
 */
#include "overall/ground_section.h"

#include <algorithm>
#include <cstddef>

#include "model/numeric_model.h"

namespace gw::overall {
namespace {

// The height of a polyline at x, the higher side at a vertical step; the
// ends continue level. `found` is false where x is beyond a polyline that
// does not continue (the body).
long double heightOf(const std::vector<Point>& line, long double x, bool extend, bool& found) {
  found = false;
  if (line.empty()) return 0;
  if (x < line.front().x) {
    found = extend;
    return line.front().y;
  }
  if (x > line.back().x) {
    found = extend;
    return line.back().y;
  }
  long double best = 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Point& a = line[i];
    const Point& b = line[i + 1];
    // At a vertex or a vertical step several segments hold x, and the highest value wins. `found`
    // doubles as the mark that `best` is set, so the initial 0 cannot beat a height below zero.
    if (x < a.x || x > b.x) continue;
    long double y;
    if (a.x == b.x) y = std::max(ext(a.y), ext(b.y));
    else y = ext(a.y) + (ext(b.y) - ext(a.y)) * (x - ext(a.x)) / (ext(b.x) - ext(a.x));
    if (!found || y > best) best = y;
    found = true;
  }
  return best;
}

// A soil's weight between y1 and y2 (y1 < y2), saturated below the water.
void addSoil(Column& col, const Soil& soil, long double y1, long double y2, const std::optional<float>& water) {
  // A reversed interval adds nothing; columnAt relies on this when the base lies above the second
  // layer's top.
  if (!(y2 > y1)) return;
  auto piece = [&col](long double gamma, long double lo, long double hi) {
    if (!(hi > lo)) return;
    const long double w = gamma * (hi - lo);
    col.inertial += w;
    col.moment += w * (lo + hi) / 2;
  };
  if (!water) {
    piece(soil.gamma, y1, y2);
    return;
  }
  const long double wl = *water;
  // With y1 = 0, y2 = 4 and water at 1 this adds 1 m at gammaSat and 3 m at gamma. Water outside
  // the interval reverses one of the pieces, which is then dropped.
  piece(soil.gammaSat, y1, std::min(y2, wl));
  piece(soil.gamma, std::max(y1, wl), y2);
}

}  // namespace

long double surfaceAt(const GroundSection& s, long double x) {
  bool found = false;
  return heightOf(s.surface, x, true, found);
}

const Soil& soilAt(const GroundSection& s, long double x, long double y) {
  // The deepest layer goes first, as its points are below y = 0 too. A point exactly on a level
  // belongs to the soil above it. The reference points into `s`.
  if (s.layer2Top && y < ext(*s.layer2Top)) return s.layer2;
  if (y < 0) return s.layer1;
  return x < ext(s.split) ? s.front : s.back;
}

Column columnAt(const GroundSection& s, long double x, long double base) {
  Column col;
  const long double top = surfaceAt(s, x);
  if (base < 0) {
    const long double below = std::min<long double>(0, top);
    if (s.layer2Top) {
      const long double l2 = *s.layer2Top;
      addSoil(col, s.layer2, base, std::min(below, l2), s.waterLevel);
      addSoil(col, s.layer1, std::max(base, l2), below, s.waterLevel);
    } else {
      addSoil(col, s.layer1, base, below, s.waterLevel);
    }
  }
  long double from = std::max<long double>(base, 0);
  bool inBody = false;
  const long double bodyTop = heightOf(s.bodyTop, x, false, inBody);
  if (inBody && bodyTop > from) {
    const long double w = ext(s.gammaBody) * (bodyTop - from);
    col.inertial += w;
    col.moment += w * (from + bodyTop) / 2;
    // Soil starts again on the body's top, so the body's volume is not weighed twice.
    from = bodyTop;
  }
  addSoil(col, x < ext(s.split) ? s.front : s.back, from, top, s.waterLevel);
  if (s.waterLevel && ext(*s.waterLevel) > top) col.carried += ext(s.gammaW) * (ext(*s.waterLevel) - top);
  if (s.surcharge > 0 && x >= ext(s.surchargeFrom)) col.carried += s.surcharge;
  return col;
}

GroundSection wallSection(const DesignConditions& dc, const PracticeInputs& in, SectionCase sc) {
  GroundSection s;
  const float H = dc.H;
  const float Df = std::min(in.D_f.value_or(0.0f), H);
  const float crest = store(ext(dc.B1) + ext(dc.B2));
  // The front ground meets the sloping face here: B1 = 0.4, Df = 0.5 and H = 2 give xF = 0.1.
  // Capping Df at H keeps the point on the face.
  const float xF = H > 0 ? store(ext(dc.B1) * ext(Df) / ext(H)) : 0.0f;
  const float levelEnd = store(ext(crest) + ext(dc.L));
  const float slopeTop = store(ext(levelEnd) + ext(dc.N) * ext(dc.Ho));
  const float top = store(ext(H) + ext(dc.Ho));
  const float far = store(50 * (ext(H) + ext(dc.B) + ext(dc.Ho) + 10));
  // sliceCircle intersects only the segments listed here, so the level ground at both ends needs
  // long segments of its own, although heightOf would extend it.
  s.surface = {{-far, Df},
               {xF, Df},
               {dc.B1, H},
               {crest, H},
               {levelEnd, H},
               {slopeTop, top},
               {std::max(store(ext(slopeTop) + ext(far)), far), top}};
  s.bodyTop = {{0, 0}, {dc.B1, H}, {crest, H}, {dc.B, 0}};
  s.gammaBody = dc.gamma_c;
  s.split = store(ext(dc.B1) + ext(dc.B2) / 2);
  const float phiF = in.phi_f.value_or(0.0f);
  const float cF = in.c_f.value_or(0.0f);
  const float g2 = in.gamma_f2.value_or(0.0f);
  const float g1 = in.gamma_f1.value_or(0.0f);
  s.front = {g2, g2, phiF, cF};
  s.back = {dc.gamma_d, saturatedUnitWeight(in, dc.gamma_d), dc.phi, 0.0f};
  s.layer1 = {g1, g1, phiF, cF};
  if (layer2Given(in)) {
    s.layer2Top = store(-ext(*in.layer2_depth));
    s.layer2 = {*in.layer2_gamma, *in.layer2_gamma, *in.layer2_phi, *in.layer2_c};
  }
  s.waterLevel = sc.waterLevel;
  s.gammaW = gammaW(in);
  s.surcharge = sc.surcharge ? dc.q : 0.0f;
  s.surchargeFrom = slopeTop;
  s.H = H;
  return s;
}

}  // namespace gw::overall
