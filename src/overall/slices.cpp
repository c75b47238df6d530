/*
 * Cuts the ground above a slip arc into vertical slices and sums their forces into a safety
 * factor. sliceCircle finds the two exits, rejects circles that do not pass below the whole body,
 * places the breaks and fills the slices from columnAt and soilAt. fellenius sums them, and bishop
 * iterates from its result. Both need the circle the slices were cut with, and `valid` checked
 * first: without slices the sums are zero and Fs is NaN.
 */
#include "overall/slices.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/numeric_model.h"

namespace gw::overall {
namespace {

// The x of the points where the lower half of the circle meets the segment.
void segmentCrossings(const Point& a, const Point& b, const Circle& c, std::array<long double, 32>& xs,
                      std::size_t& n) {
  // Puts a + t(b − a) into the circle's equation and solves the quadratic in t; t from 0 to 1 lies
  // on the segment. A tangent gives the same x twice, which sliceCircle takes as one.
  const long double dx = ext(b.x) - ext(a.x), dy = ext(b.y) - ext(a.y);
  const long double fx = ext(a.x) - ext(c.x), fy = ext(a.y) - ext(c.y);
  const long double A = dx * dx + dy * dy;
  if (A == 0) return;
  const long double B = 2 * (fx * dx + fy * dy);
  const long double C = fx * fx + fy * fy - ext(c.radius) * ext(c.radius);
  const long double disc = B * B - 4 * A * C;
  if (disc < 0) return;
  const long double root = std::sqrt(disc);
  for (const long double t : {(-B - root) / (2 * A), (-B + root) / (2 * A)}) {
    if (t < 0 || t > 1) continue;
    const long double y = ext(a.y) + t * dy;
    if (y > ext(c.y)) continue;
    if (n < xs.size()) xs[n++] = ext(a.x) + t * dx;
  }
}

long double arcAt(const Circle& c, long double x) {
  const long double d = x - ext(c.x);
  const long double q = ext(c.radius) * ext(c.radius) - d * d;
  // Rounding can put x a hair outside the radius; the clamp then gives the centre's height instead
  // of NaN.
  return ext(c.y) - std::sqrt(q > 0 ? q : 0);
}

float tanDegrees(float phi) { return store(tanOf(store(ext(phi) * ext(kDegToRad)))); }

}  // namespace

SlicedCircle sliceCircle(const GroundSection& s, const Circle& c, int sliceCount) {
  SlicedCircle out;
  if (!(c.radius > 0)) return out;
  std::array<long double, 32> xs{};
  std::size_t n = 0;
  for (std::size_t i = 0; i + 1 < s.surface.size(); ++i) segmentCrossings(s.surface[i], s.surface[i + 1], c, xs, n);
  std::sort(xs.begin(), xs.begin() + n, std::greater<long double>());
  if (n < 2) return out;
  const long double xb = xs[0];
  // The next crossing towards the front: the first point where the arc
  // reaches the surface again (a crossing found twice, at a vertex, is one).
  long double xf = xb;
  for (std::size_t i = 1; i < n; ++i)
    if (xs[i] < xb - 1e-9L * (1 + std::fabs(xb))) {
      xf = xs[i];
      break;
    }
  if (!(xf < xb)) return out;
  // Between neighbouring crossings the arc stays on one side of the surface, so the middle
  // decides.
  if (!(arcAt(c, (xf + xb) / 2) < surfaceAt(s, (xf + xb) / 2))) return out;
  if (!s.bodyTop.empty()) {
    const long double left = s.bodyTop.front().x, right = s.bodyRight();
    // The tolerance lets a circle through the toe itself pass despite rounding. The lower arc sags
    // below its chord, so with both ends below the base everything between them is too.
    const long double tol = 1e-6L * (1 + ext(s.H));
    if (xf > left + tol || xb < right - tol || arcAt(c, left) > tol || arcAt(c, right) > tol) return out;
  }
  out.xFront = store(xf);
  out.xBack = store(xb);

  // The breaks within the mass: the surface's and the body's vertices, the
  // surcharge's start, and where the arc crosses the layers and the water.
  std::array<long double, 40> breaks{};
  std::size_t nb = 0;
  auto addBreak = [&](long double x) {
    if (x > xf && x < xb && nb < breaks.size()) breaks[nb++] = x;
  };
  for (const Point& p : s.surface) addBreak(p.x);
  for (const Point& p : s.bodyTop) addBreak(p.x);
  if (s.surcharge > 0) addBreak(s.surchargeFrom);
  auto addLevel = [&](long double y) {
    // The arc reaches height y at xc ± sqrt(r² − dy²): a centre at y = 3 with r = 5 meets level 0
    // at xc ± 4. A level at or above the centre, or below the arc's lowest point, gives no break.
    const long double dy = ext(c.y) - y;
    const long double q = ext(c.radius) * ext(c.radius) - dy * dy;
    if (dy <= 0 || q <= 0) return;
    addBreak(ext(c.x) - std::sqrt(q));
    addBreak(ext(c.x) + std::sqrt(q));
  };
  addLevel(0);
  if (s.layer2Top) addLevel(*s.layer2Top);
  if (s.waterLevel) addLevel(*s.waterLevel);
  breaks[nb++] = xf;
  breaks[nb++] = xb;
  std::sort(breaks.begin(), breaks.begin() + nb);

  const long double width = (xb - xf) / sliceCount;
  const long double r = c.radius;
  for (std::size_t i = 0; i + 1 < nb; ++i) {
    const long double span = breaks[i + 1] - breaks[i];
    if (!(span > 0)) continue;
    // A mass 10 m wide in 40 slices has width 0.25, so a span of 1.1 m becomes 5 slices of 0.22.
    // The small subtraction keeps rounding from adding a slice where the span is a whole multiple.
    const int parts = std::max(1, static_cast<int>(std::ceil(span / width - 1e-9L)));
    const long double b = span / parts;
    if (out.count + static_cast<std::size_t>(parts) > kMostSlices) return SlicedCircle{};
    for (int k = 0; k < parts; ++k) {
      const long double x = breaks[i] + (k + 0.5L) * b;
      const long double base = arcAt(c, x);
      const Column col = columnAt(s, x, base);
      const Soil& soil = soilAt(s, x, base);
      Slice& sl = out.slices[out.count++];
      sl.x = store(x);
      sl.b = store(b);
      sl.base = store(base);
      sl.sinA = store((x - ext(c.x)) / r);
      sl.cosA = store((ext(c.y) - base) / r);
      sl.Wi = store(col.inertial * b);
      sl.W = store((col.inertial + col.carried) * b);
      // moment / inertial is the centroid's height above y = 0. A weightless slice takes 0, which
      // has no effect as its Wi is 0 too.
      sl.h = store(col.inertial > 0 ? ext(c.y) - col.moment / col.inertial : 0);
      sl.u = s.waterLevel && ext(*s.waterLevel) > base ? store(ext(s.gammaW) * (ext(*s.waterLevel) - base)) : 0.0f;
      sl.c = soil.c;
      sl.phi = soil.phi;
      sl.l = store(b * r / (ext(c.y) - base));
    }
  }
  out.valid = out.count > 0;
  return out;
}

namespace {

struct Terms {
  long double resisting = 0, driving = 0;
};

// tanPhi: tan φ of the slice's soil, as tanDegrees gives it.
Terms termsOf(const Slice& s, const Circle& c, float kh, float tanPhi) {
  // For W = 100, Wi = 90, u·b = 20, sin α = 0.6, cos α = 0.8 and kh = 0.2 the normal force is 64 −
  // 10.8 = 53.2; with h = 6 and r = 10 the driving term is 60 + 10.8 = 70.8.
  const long double normal = (ext(s.W) - ext(s.u) * ext(s.b)) * ext(s.cosA) - ext(kh) * ext(s.Wi) * ext(s.sinA);
  return {ext(s.c) * ext(s.l) + std::max<long double>(normal, 0) * ext(tanPhi),
          ext(s.W) * ext(s.sinA) + ext(kh) * ext(s.Wi) * ext(s.h) / ext(c.radius)};
}

}  // namespace

SliceTerms sliceTerms(const Slice& s, const Circle& c, float kh) {
  const Terms t = termsOf(s, c, kh, tanDegrees(s.phi));
  return {store(t.resisting), store(t.driving)};
}

SliceSums fellenius(const SlicedCircle& sc, const Circle& c, float kh) {
  long double resisting = 0, driving = 0;
  // Neighbouring slices mostly stand in the same soil: its tan φ is kept.
  float keptPhi = std::numeric_limits<float>::quiet_NaN(), keptTan = 0;
  for (std::size_t i = 0; i < sc.count; ++i) {
    // NaN equals nothing, so the first slice always computes its tangent.
    if (!(sc.slices[i].phi == keptPhi)) {
      keptPhi = sc.slices[i].phi;
      keptTan = tanDegrees(keptPhi);
    }
    const Terms t = termsOf(sc.slices[i], c, kh, keptTan);
    resisting += t.resisting;
    driving += t.driving;
  }
  SliceSums out;
  out.resisting = store(resisting);
  out.driving = store(driving);
  out.Fs = store(resisting / driving);
  return out;
}

SliceSums bishop(const SlicedCircle& sc, const Circle& c, float kh) {
  SliceSums out = fellenius(sc, c, kh);
  long double F = out.Fs;
  long double driving = out.driving;
  long double resisting = out.resisting;
  // Only the resisting sum depends on Fs, so the driving sum stays as fellenius gave it. A start
  // that is not finite and positive skips the loop and is returned as it is; after 200 rounds the
  // last value stands.
  for (int iteration = 0; iteration < 200 && std::isfinite(F) && F > 0; ++iteration) {
    resisting = 0;
    for (std::size_t i = 0; i < sc.count; ++i) {
      const Slice& s = sc.slices[i];
      const long double t = tanDegrees(s.phi);
      const long double m = ext(s.cosA) + ext(s.sinA) * t / F;
      const long double effective = std::max<long double>(ext(s.W) - ext(s.u) * ext(s.b), 0);
      resisting += (ext(s.c) * ext(s.b) + effective * t) / m;
    }
    const long double next = resisting / driving;
    const bool settled = std::fabs(next - F) < 1e-6L * std::fabs(F);
    F = next;
    if (settled) break;
  }
  out.resisting = store(resisting);
  out.Fs = store(F);
  return out;
}

}  // namespace gw::overall
