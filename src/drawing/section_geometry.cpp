#include "drawing/section_geometry.h"

#include <algorithm>
#include <cmath>

namespace gw::drawing {

namespace {

bool finite(double v) { return std::isfinite(v); }

// Where the plane of the recorded row meets the backfill surface, from the
// widths the search computed: on the level stretch (l2 < 0), on the slope
// (l3 = 0: lh above the wall-top level) or on the embankment top.
Point planeTop(const SectionGeometry& g, const WedgeRow& r) {
  const double crest = double(g.B1) + g.B2;
  if (r.l2 < 0) return {crest + r.l1, g.H};
  if (r.l3 == 0) return {g.slopeToeX + double(g.N) * r.lh, double(g.H) + r.lh};
  return {g.slopeTopX + r.l3, double(g.H) + g.Ho};
}

WedgePlane wedgePlane(const SectionGeometry& g, const WedgeSearch& search, const char* name,
                      std::vector<std::string>& problems) {
  WedgePlane p;
  const WedgeResult& res = search.result;
  p.omega = res.omega;
  p.Pa = res.Pa;
  p.heel = {g.B, 0};
  if (res.omega >= kFirstOmega && res.omega <= kLastOmega) {
    p.top = planeTop(g, search.rows[static_cast<std::size_t>(res.omega - kFirstOmega)]);
    p.planeDrawn = g.wallDrawn && finite(p.heel) && finite(p.top);
  }
  if (!p.planeDrawn) problems.push_back(std::string(name) + "のすべり面は描けません");
  p.action = {res.x, res.y};
  const bool direction = unitVector({res.Pah, res.Pav}, {0, 0}, p.direction);
  p.thrustDrawn = g.wallDrawn && finite(p.action) && direction;
  if (!p.thrustDrawn) problems.push_back(std::string(name) + "の土圧は描けません");
  return p;
}

}  // namespace

SectionGeometry sectionGeometry(const Calculation& calc) {
  const DesignConditions& dc = calc.conditions;
  SectionGeometry g;
  g.H = dc.H, g.B1 = dc.B1, g.B2 = dc.B2, g.B3 = dc.B3, g.B = dc.B, g.Hw = dc.Hw;
  g.L = dc.L, g.N = dc.N, g.Ho = dc.Ho, g.q = dc.q;

  const double H = g.H, B1 = g.B1, crest = double(g.B1) + g.B2, B = g.B;
  const bool widths = finite(B1) && finite(double(g.B2)) && finite(double(g.B3)) && finite(B);
  g.wallDrawn = finite(H) && H > 0 && widths;
  if (!widths) g.problems.push_back("幅が有限でないため壁体は描けません");
  else if (!g.wallDrawn) g.problems.push_back("壁高 H が 0 以下のため壁体は描けません");

  const double largest = std::max({finite(H) ? std::fabs(H) : 0.0, finite(B) ? std::fabs(B) : 0.0, 1.0});
  g.scale = largest;
  const bool backfill = finite(double(g.L)) && finite(double(g.Ho)) && finite(double(g.N) * g.Ho);
  g.slopeToeX = crest + (backfill ? double(g.L) : 0);
  g.slopeTopX = g.slopeToeX + (backfill ? double(g.N) * g.Ho : 0);
  if (!backfill) g.problems.push_back("盛土の形状が有限でないため盛土は描けません");

  if (g.wallDrawn) {
    if (B1 != 0) g.pieces[0] = {{0, 0}, {B1, 0}, {B1, H}};
    if (g.B2 != 0) g.pieces[1] = {{B1, 0}, {crest, 0}, {crest, H}, {B1, H}};
    if (g.B3 != 0) g.pieces[2] = {{crest, 0}, {B, 0}, {crest, H}};
    for (std::size_t i = 0; i < 3; ++i) g.centroids[i] = {calc.wall.pieces[i].X, calc.wall.pieces[i].Y};
  }

  g.normal = wedgePlane(g, calc.normal.wedge, "常時", g.problems);
  g.seismic = wedgePlane(g, calc.seismic.wedge, "地震時", g.problems);

  // The backfill shown: past the embankment top and both planes, with room.
  double far = std::max({B + 0.8 * largest, g.slopeTopX + 0.4 * largest, crest + 0.6 * largest});
  for (const WedgePlane* p : {&g.normal, &g.seismic})
    if (p->planeDrawn) far = std::max(far, p->top.x + 0.3 * largest);
  // A plane far out (a flat omega on a high wall) is cut at ten times the scale.
  g.farX = finite(far) ? std::min(far, 10 * largest) : 10 * largest;
  g.frontX = -std::max(0.35 * largest, 1.0);

  if (g.wallDrawn) {
    const double top = backfill ? double(g.H) + g.Ho : H;
    g.surface = {{crest, H}, {g.slopeToeX, H}, {g.slopeTopX, top}, {std::max(g.farX, g.slopeTopX), top}};
    g.farX = std::max(g.farX, g.slopeTopX);
  }
  return g;
}

}  // namespace gw::drawing
