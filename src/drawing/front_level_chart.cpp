/*
 * Draws the ratios of one condition's checks as curves over the front water level. frontLevelChart
 * first fixes the scales from the levels and ratios, and Plot then maps both onto a fixed plot
 * area in millimetres. The axes and the limit line follow, then one pass over the curves draws
 * each line, its mark and its legend row in the same style. The frame is taken last, from all that
 * was drawn.
 */
#include "drawing/front_level_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "drawing/annotate.h"
#include "drawing/chart_scale.h"
#include "textio/number_text.h"

namespace gw::drawing {

namespace {

// The plot area on paper (mm); the legend stands to its right.
constexpr double kLeft = 16, kRight = 96, kBottom = 14, kTop = 64;
constexpr double kText = 2.4;
// Ratios above this are drawn at the top edge: a check far beyond its
// limit would flatten the others.
constexpr double kMostShown = 3;

constexpr std::array<Style, 6> kSeries = {Style::Series1, Style::Series2, Style::Series3,
                                          Style::Series4, Style::Series5, Style::Series6};

Label text(Point at, std::string t, Anchor anchor, Style style = Style::Axis, double angle = 0) {
  return {Layer::Chart, style, at, std::move(t), "", kText, anchor, angle};
}

// Maps level 0 to hw and ratio 0 to top onto the plot area; both must be above zero, as they
// divide. With hw = 4, level 1 lies at 16 + 80 / 4 = 36 mm.
struct Plot {
  double hw = 1, top = 1.2;
  double x(double level) const { return kLeft + level * (kRight - kLeft) / hw; }
  // Ratios above top, infinite ones too, are held at the upper edge. Callers sort out NaN first,
  // which the minimum would let through.
  double y(double ratio) const { return kBottom + std::min(ratio, top) * (kTop - kBottom) / top; }
};

void addAxes(Drawing& d, const Plot& plot) {
  const double xStep = niceStep(plot.hw / 5);
  // The small tolerance keeps the last grid line when rounding puts it just past the end, and the
  // cap on i bounds the loop.
  for (int i = 0; i * xStep <= plot.hw * (1 + 1e-9) && i <= 50; ++i) {
    const double x = plot.x(i * xStep);
    d.paths.push_back({Layer::Chart, Style::Grid, {{x, kBottom}, {x, kTop}}, false});
    d.labels.push_back(text({x, kBottom - 1.5 - kText}, fixedText(i * xStep, decimalsOf(xStep)), Anchor::Middle));
  }
  const double yStep = niceStep(plot.top / 6);
  for (int i = 0; i * yStep <= plot.top * (1 + 1e-9) && i <= 40; ++i) {
    const double y = plot.y(i * yStep);
    d.paths.push_back({Layer::Chart, i == 0 ? Style::Axis : Style::Grid, {{kLeft, y}, {kRight, y}}, false});
    d.labels.push_back(text({kLeft - 1.5, y - kText / 3}, fixedText(i * yStep, decimalsOf(yStep)), Anchor::End));
  }
  d.paths.push_back(
      {Layer::Chart, Style::Axis, {{kLeft, kBottom}, {kRight, kBottom}, {kRight, kTop}, {kLeft, kTop}}, true});
  d.labels.push_back(text({(kLeft + kRight) / 2, kBottom - 3 - 2 * kText}, "前面水位 hf (m)", Anchor::Middle));
  d.labels.push_back(text({kLeft - 9, (kBottom + kTop) / 2}, "照査比", Anchor::Middle, Style::Axis, 90));
}

// The ratios as a polyline, broken where a level has none.
void addCurve(Drawing& d, const Plot& plot, const std::vector<float>& levels, const LevelCurve& curve, Style style) {
  std::vector<Point> run;
  // Ends the current run; a single point between two gaps makes no line and is dropped.
  const auto flush = [&] {
    if (run.size() >= 2) d.paths.push_back({Layer::Chart, style, run, false});
    run.clear();
  };
  for (std::size_t i = 0; i < levels.size() && i < curve.ratio.size(); ++i) {
    const double r = curve.ratio[i];
    if (std::isnan(r)) {
      flush();
      continue;
    }
    // Negative ratios are drawn on the base line, as the plot starts at zero.
    run.push_back({plot.x(levels[i]), plot.y(std::max(r, 0.0))});
  }
  flush();
}

// A filled square at the level the check was decided at.
void addMark(Drawing& d, const Plot& plot, const LevelCurve& curve, Style style) {
  // The level must be finite to have a place, but an infinite ratio still gets its mark, at the
  // upper edge.
  if (!std::isfinite(curve.decidedLevel) || std::isnan(curve.decidedRatio)) return;
  const Point c{plot.x(curve.decidedLevel), plot.y(std::max<double>(curve.decidedRatio, 0))};
  const double h = 0.9;
  d.paths.push_back(
      {Layer::Chart, style, {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}}, true});
}

}  // namespace

Drawing frontLevelChart(const FrontLevelCurves& set) {
  Drawing d;
  d.id = "front-levels-" + std::string(conditionKey(set.condition));
  d.title = "前面水位と照査比";
  d.unitsPerMm = 1;

  Plot plot;
  // Takes the last level as the greatest, so the levels must ascend. An empty list, or a last
  // level that is zero or NaN, falls back to 1 to keep the scale from dividing by zero.
  plot.hw = set.levels.empty() || !(set.levels.back() > 0) ? 1 : set.levels.back();
  // Starting at 1 keeps the limit line inside the plot even when all ratios are small.
  double most = 1;
  for (const LevelCurve& c : set.curves)
    for (float r : c.ratio)
      if (std::isfinite(r)) most = std::max<double>(most, r);
  const double step = niceStep(std::min(most, kMostShown) * 1.1 / 6);
  // Leaves a tenth of headroom and rounds up to a whole step: for most = 1 and a step of 0.2, 1.1
  // / 0.2 = 5.5 becomes 6 steps, so top is 1.2.
  plot.top = std::ceil(std::min(most, kMostShown) * 1.1 / step) * step;
  addAxes(d, plot);

  const double limit = plot.y(1);
  d.paths.push_back({Layer::Chart, Style::Limit, {{kLeft, limit}, {kRight, limit}}, false});

  double y = kTop - kText;
  const double x = kRight + 4;
  for (std::size_t i = 0; i < set.curves.size(); ++i) {
    const LevelCurve& curve = set.curves[i];
    // From the seventh curve on, the styles repeat.
    const Style style = kSeries[i % kSeries.size()];
    addCurve(d, plot, set.levels, curve, style);
    addMark(d, plot, curve, style);
    std::string words(checkWords(curve.kind).japanese);
    // A NaN ratio marks a check that was not made; the legend says so instead of giving a level.
    if (!std::isnan(curve.decidedRatio)) words += "（決定 hf = " + fixedText(curve.decidedLevel, 3) + " m）";
    else words += "（未照査）";
    d.paths.push_back({Layer::Chart, style, {{x, y + 0.8}, {x + 7, y + 0.8}}, false});
    d.labels.push_back(text({x + 9, y}, words, Anchor::Start));
    y -= 4;
  }
  d.paths.push_back({Layer::Chart, Style::Limit, {{x, y + 0.8}, {x + 7, y + 0.8}}, false});
  d.labels.push_back(text({x + 9, y}, "許容値（照査比 1）", Anchor::Start, Style::Limit));
  y -= 4;
  d.labels.push_back(text({x, y}, "■ 各照査の決定水位", Anchor::Start));
  if (most > kMostShown)
    d.labels.push_back(
        text({x, y - 4}, "照査比 " + fixedText(kMostShown, 0) + " を超える値は上端に描く", Anchor::Start, Style::Note));

  // Must follow the last path and label, or they could fall outside the frame.
  const Box box = contentBox(d);
  d.frame = {box.left - 3, box.bottom - 3, box.right + 3, box.top + 3};
  return d;
}

}  // namespace gw::drawing
