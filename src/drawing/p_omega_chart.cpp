/*
 * Plots the thrust of the trial wedges against the slip angle for the normal and the seismic
 * condition, with the closed-form thrusts as level lines. pOmegaChart collects the values of both
 * conditions first, so that valueRange can give them one common scale. Curves are clipped to that
 * range and broken at poles, then each recorded maximum is marked. The legend comes last because
 * its place depends on the curves already in the drawing.
 */
#include "drawing/p_omega_chart.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "drawing/annotate.h"
#include "drawing/chart_scale.h"
#include "drawing/closed_form.h"
#include "textio/number_text.h"

namespace gw::drawing {

namespace {

// The plot area on paper (mm).
constexpr double kLeft = 20, kRight = 150, kBottom = 16, kTop = 86;
constexpr double kText = 2.6;

// After valueRange has seen a finite value, lo and hi are multiples of step; the defaults serve a
// chart without any.
struct Range {
  double lo = 0, hi = 1, step = 0.2;
  bool cut = false;  // values below lo are left out
};

Range valueRange(const std::vector<double>& values) {
  double lo = 0, hi = 0;
  bool any = false;
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
  }
  Range r;
  if (!any) return r;
  // The negative thrusts of flat planes would squeeze the peak: show a
  // quarter of the peak below zero at most.
  if (hi > 0 && lo < -0.25 * hi) {
    // With a peak of 100 and a lowest value of -400, lo becomes -25. The rounding below may widen
    // that again, to -40 for a step of 20.
    lo = -0.25 * hi;
    r.cut = true;
  }
  // A single value, or all values equal, would give a range of no height, by which Plot would
  // divide.
  if (!(hi > lo)) {
    lo -= 1;
    hi += 1;
  }
  r.step = niceStep((hi - lo) / 6);
  // Rounds outwards to whole steps, so the grid lines start and end on the plot's edges.
  r.lo = std::floor(lo / r.step) * r.step;
  r.hi = std::ceil(hi / r.step) * r.step;
  return r;
}

struct Plot {
  Range y;
  double x(double omega) const { return kLeft + (omega - kFirstOmega) * (kRight - kLeft) / (kLastOmega - kFirstOmega); }
  double yOf(double P) const { return kBottom + (P - y.lo) * (kTop - kBottom) / (y.hi - y.lo); }
};

// Whether the denominator factors of two rows lie on either side of zero:
// the thrust passes a pole between them.
bool acrossPole(float a, float b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

// The thrusts of the rows as polylines inside the plot, cut where a value
// is not finite, where it passes a pole or where it leaves the range.
void addCurve(Drawing& d, const Plot& plot, const WedgeSearch& search, Style style) {
  std::vector<Point> run;
  auto flush = [&] {
    if (run.size() >= 2) d.paths.push_back({Layer::Chart, style, run, false});
    run.clear();
  };
  // Adding to i rather than subtracting from the unsigned size keeps an empty search from wrapping
  // round.
  for (std::size_t i = 0; i + 1 < search.rows.size(); ++i) {
    const double w0 = search.rows[i].omega, w1 = search.rows[i + 1].omega;
    const double p0 = search.rows[i].pa, p1 = search.rows[i + 1].pa;
    if (!std::isfinite(p0) || !std::isfinite(p1) || acrossPole(search.rows[i].pa2, search.rows[i + 1].pa2)) {
      flush();
      continue;
    }
    // The part of the segment with lo <= P <= hi.
    double t0 = 0, t1 = 1;
    // Here t is the fraction of the way from one row to the next, and a and b are the distances
    // inside the bound, negative outside it. For thrusts -10 and 30, a lower bound of 0 gives t0 =
    // -10 / -40 = 0.25 and an upper bound of 20 gives t1 = 30 / 40 = 0.75.
    for (double bound : {plot.y.lo, plot.y.hi}) {
      const bool below = bound == plot.y.lo;
      const double a = below ? p0 - bound : bound - p0, b = below ? p1 - bound : bound - p1;
      // Both ends lie beyond the same bound. Since t1 is at most 1, a t0 of 2 makes the test below
      // drop the segment.
      if (a < 0 && b < 0) t0 = 2;
      else if (a < 0) t0 = std::max(t0, a / (a - b));
      else if (b < 0) t1 = std::min(t1, a / (a - b));
    }
    if (t0 > t1) {
      flush();
      continue;
    }
    const Point from{plot.x(w0 + t0 * (w1 - w0)), plot.yOf(p0 + t0 * (p1 - p0))};
    const Point to{plot.x(w0 + t1 * (w1 - w0)), plot.yOf(p0 + t1 * (p1 - p0))};
    // A segment that enters the range part-way starts a new run. Otherwise its start is the end of
    // the previous segment and is not added twice.
    if (run.empty() || t0 > 0) {
      flush();
      run.push_back(from);
    }
    run.push_back(to);
    // The curve leaves the range inside this segment, so the next piece must not be joined to it.
    if (t1 < 1) flush();
  }
  flush();
}

Label text(Point at, std::string t, Anchor anchor, Style style = Style::Axis, double angle = 0) {
  return {Layer::Chart, style, at, std::move(t), "", kText, anchor, angle};
}

void addAxes(Drawing& d, const Plot& plot) {
  for (int omega = kFirstOmega; omega <= kLastOmega; omega += 10) {
    const double x = plot.x(omega);
    d.paths.push_back({Layer::Chart, Style::Grid, {{x, kBottom}, {x, kTop}}, false});
    d.paths.push_back({Layer::Chart, Style::Axis, {{x, kBottom}, {x, kBottom - 1.5}}, false});
    d.labels.push_back(text({x, kBottom - 1.5 - kText}, std::to_string(omega), Anchor::Middle));
  }
  const int decimals = plot.y.step >= 1 ? 0 : plot.y.step >= 0.1 ? 1 : 2;
  // The range is a whole number of steps, and rounding to the nearest absorbs the error of the
  // division.
  const int ticks = static_cast<int>(std::lround((plot.y.hi - plot.y.lo) / plot.y.step));
  for (int i = 0; i <= ticks && i <= 40; ++i) {
    const double v = plot.y.lo + i * plot.y.step;
    const double y = plot.yOf(v);
    d.paths.push_back({Layer::Chart, v == 0 ? Style::Axis : Style::Grid, {{kLeft, y}, {kRight, y}}, false});
    d.paths.push_back({Layer::Chart, Style::Axis, {{kLeft - 1.5, y}, {kLeft, y}}, false});
    d.labels.push_back(text({kLeft - 2.5, y - kText / 3}, fixedText(v, decimals), Anchor::End));
  }
  d.paths.push_back(
      {Layer::Chart, Style::Axis, {{kLeft, kBottom}, {kRight, kBottom}, {kRight, kTop}, {kLeft, kTop}}, true});
  d.labels.push_back(text({(kLeft + kRight) / 2, kBottom - 3 - 2 * kText}, "すべり角 ω (°)", Anchor::Middle));
  d.labels.push_back(text({kLeft - 12, (kBottom + kTop) / 2}, "土圧 P (kN/m)", Anchor::Middle, Style::Axis, 90));
}

// A filled mark at the recorded maximum: a diamond (normal) or a square.
void addMark(Drawing& d, const Plot& plot, const WedgeResult& r, Style style) {
  // A maximum outside the plot gets no mark, rather than one moved to the edge where it would show
  // a false value.
  if (!std::isfinite(r.Pa) || r.Pa < plot.y.lo || r.Pa > plot.y.hi || r.omega < kFirstOmega || r.omega > kLastOmega)
    return;
  const Point c{plot.x(r.omega), plot.yOf(r.Pa)};
  const double h = 1.2;
  if (style == Style::CurveNormal)
    d.paths.push_back({Layer::Chart, style, {{c.x - h, c.y}, {c.x, c.y + h}, {c.x + h, c.y}, {c.x, c.y - h}}, true});
  else
    d.paths.push_back(
        {Layer::Chart, style, {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}}, true});
}

}  // namespace

Drawing pOmegaChart(const Calculation& calc) {
  Drawing d;
  d.id = "p-omega";
  d.title = "P–ω 試行くさびの土圧";
  d.unitsPerMm = 1;

  // Index 0 is the normal condition and 1 the seismic one in all the paired arrays below.
  const ConditionResult* conditions[] = {&calc.normal, &calc.seismic};
  std::optional<float> closed[2];
  std::vector<double> values;
  for (int i = 0; i < 2; ++i) {
    for (const WedgeRow& r : conditions[i]->wedge.rows) values.push_back(r.pa);
    closed[i] = closedFormThrust(calc.conditions, conditions[i]->sc, conditions[i]->wedge.angles);
    // The closed-form thrust takes part in the scale too; where there is none, its line and its
    // legend row are left out.
    if (closed[i]) values.push_back(*closed[i]);
  }
  Plot plot{valueRange(values)};
  addAxes(d, plot);

  const Style curves[] = {Style::CurveNormal, Style::CurveSeismic};
  const Style dashed[] = {Style::ClosedNormal, Style::ClosedSeismic};
  for (int i = 0; i < 2; ++i) {
    if (closed[i]) {
      const double y = plot.yOf(*closed[i]);
      d.paths.push_back({Layer::Chart, dashed[i], {{kLeft, y}, {kRight, y}}, false});
    }
    addCurve(d, plot, conditions[i]->wedge, curves[i]);
    addMark(d, plot, conditions[i]->wedge.result, curves[i]);
  }

  // The legend: in the first inner corner of the plot (lower right, where
  // the curves of a usual design have already risen, then upper right,
  // upper left, lower left) that no curve, mark or closed-form line passes
  // through; else one only a closed-form line passes; else under the plot.
  std::vector<std::pair<Style, std::string>> legend;
  const char* names[] = {"常時 Pa", "地震時 Pae"};
  const char* theory[] = {"クーロン土圧", "物部・岡部土圧"};
  for (int i = 0; i < 2; ++i) {
    const WedgeResult& r = conditions[i]->wedge.result;
    legend.push_back({curves[i], std::string(names[i]) + " 最大 " + reportNumber(r.Pa, 10, 4) +
                                     " kN/m (ω = " + std::to_string(r.omega) + "°)"});
  }
  for (int i = 0; i < 2; ++i)
    if (closed[i])
      legend.push_back({dashed[i], std::string(theory[i]) + " " + reportNumber(*closed[i], 10, 4) + " kN/m"});
  if (plot.y.cut) legend.push_back({Style::Note, "グラフ範囲より小さい値は省略"});
  double widest = 0;
  for (const auto& entry : legend) widest = std::max(widest, textWidth(entry.second, kText));
  // The texts start 12 mm from the left edge and rows are 4.2 mm apart, so four rows need 4.2 * 3
  // + 6.3 = 18.9 mm. The first loop above has added two rows, so the size less one cannot wrap.
  const double width = 12 + widest + 2, height = 4.2 * double(legend.size() - 1) + 6.3, inset = 0.8;
  const Box corners[] = {
      {kRight - inset - width, kBottom + inset, kRight - inset, kBottom + inset + height},
      {kRight - inset - width, kTop - inset - height, kRight - inset, kTop - inset},
      {kLeft + inset, kTop - inset - height, kLeft + inset + width, kTop - inset},
      {kLeft + inset, kBottom + inset, kLeft + inset + width, kBottom + inset + height},
  };
  // Looks through the paths drawn so far, so the curves must already be there. The marks share the
  // curves' styles and count with them; grid and axes do not.
  auto covers = [&](const Box& box, bool closedLines) {
    for (const Path& p : d.paths) {
      const bool curve = p.style == Style::CurveNormal || p.style == Style::CurveSeismic;
      const bool closedLine = p.style == Style::ClosedNormal || p.style == Style::ClosedSeismic;
      if ((curve || (closedLines && closedLine)) && pathMeetsBox(p, box)) return true;
    }
    return false;
  };
  // Under the plot, below the title of the ω axis.
  const double below = kBottom - 3 - 2 * kText - 0.25 * kText - 1.5;
  Box place{kLeft, below - height, kLeft + width, below};
  bool found = false;
  // The first round also avoids the closed-form lines, the second accepts them; the first corner
  // found is kept.
  for (bool closedLines : {true, false})
    for (const Box& corner : corners)
      if (!found && !covers(corner, closedLines)) {
        place = corner;
        found = true;
      }
  d.paths.push_back(
      {Layer::Chart,
       Style::Grid,
       {{place.left, place.bottom}, {place.right, place.bottom}, {place.right, place.top}, {place.left, place.top}},
       true});
  const double x = place.left + 2;
  double y = place.top - 4.6;
  for (const auto& [style, words] : legend) {
    // A note describes no line, so it gets no sample stroke.
    if (style != Style::Note) d.paths.push_back({Layer::Chart, style, {{x, y + 0.9}, {x + 8, y + 0.9}}, false});
    d.labels.push_back(text({x + 10, y}, words, Anchor::Start, style == Style::Note ? Style::Note : Style::Axis));
    y -= 4.2;
  }

  // Taken after the legend, which may lie under the plot and must still be inside the frame.
  const Box box = contentBox(d);
  d.frame = {box.left - 3, box.bottom - 3, box.right + 3, box.top + 3};
  return d;
}

}  // namespace gw::drawing
