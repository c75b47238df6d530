/*
 * Draws the base of the wall with the toe at x = 0 and the heel at x = B, the resultant and its
 * permitted band above it and the pressure diagram below. All sizes on paper are multiples of one
 * scale s, derived from B. Input that is not finite, or a base without width, leaves out the part
 * that needs it and adds a sentence to a list, which is written as notes above the figure. Values
 * are placed after the lines they must avoid, and the frame is taken at the end.
 */
#include "drawing/ground_reaction_drawing.h"

#include <algorithm>
#include <cmath>

#include "drawing/annotate.h"
#include "model/numeric_model.h"
#include "textio/number_text.h"

namespace gw::drawing {

namespace {

// The base fills this width on paper whatever its real size, so the scale changes with B.
constexpr double kWidthMm = 110;
constexpr double kDepthMm = 32;  // the largest pressure drawn

// A reaction as the check line of the report prints it (F10.3).
std::string reaction(float v) { return reportNumber(v, 10, 3); }

}  // namespace

std::optional<NoTension> noTensionTriangle(const Calculation& calc, StabilityCase sc) {
  const ConditionResult& r = calc.of(sc);
  const NoTensionReaction& q = r.reaction;
  // Written as a negation so that a NaN heel reaction gives no triangle either.
  if (!(r.checks.Qheel < 0) || !q.exists || !q.triangle) return std::nullopt;
  return NoTension{q.qmax, q.width};
}

Drawing groundReactionDrawing(const Calculation& calc, StabilityCase sc) {
  const ConditionResult& r = calc.of(sc);
  const StabilityChecks& c = r.checks;
  const bool normal = sc == StabilityCase::Normal;
  const double B = calc.conditions.B;
  Drawing d;
  d.id = normal ? "ground-reaction-normal" : "ground-reaction-seismic";
  d.title = normal ? "地盤反力 (常時)" : "地盤反力 (地震時)";
  const bool baseDrawn = std::isfinite(B) && B > 0;
  // Drawing units per millimetre of paper: B = 5.5 gives 0.05. The fallback has the same value and
  // only gives the notes a size when there is no base to draw.
  const double s = baseDrawn ? B / kWidthMm : 0.05;
  d.unitsPerMm = s;
  const Pen pen{2.4 * s, 2.0 * s, 1.0 * s};
  auto label = [&](Point at, std::string text, Anchor anchor, Style style = Style::Dimension) {
    d.labels.push_back({Layer::Dimension, style, at, text, "", pen.text, anchor, 0});
  };
  std::vector<std::string> problems;

  if (baseDrawn) {
    // The slab's 3 mm are a symbol, not its real thickness.
    const double t = 3 * s;
    d.paths.push_back({Layer::Wall, Style::Concrete, {{0, 0}, {B, 0}, {B, t}, {0, t}}, true});
    d.paths.push_back({Layer::Wall, Style::Outline, {{0, 0}, {B, 0}, {B, t}, {0, t}}, true});
    label({0, t + 2 * pen.text + 2 * pen.gap}, "つま先", Anchor::Start);
    label({B, t + 2 * pen.text + 2 * pen.gap}, "かかと", Anchor::End);

    // The band |e| < eLimit of the overturning check (the middle third or
    // two thirds), and the resultant at B/2 - e from the toe.
    const double eLimit = calc.checkTable.find({checkCondition(sc), CheckKind::Overturning})->limit;
    const double k0 = B / 2 - eLimit, k1 = B / 2 + eLimit;
    d.paths.push_back({Layer::Dimension, Style::Kern, {{k0, t + 0.6 * s}, {k1, t + 0.6 * s}}, false});
    // A positive e moves the resultant towards the toe: B = 6 and e = 0.5 put it at 2.5, left of
    // the middle at 3.
    const double xr = B / 2 - double(c.e);
    if (std::isfinite(xr)) {
      const double top = t + 16 * s;
      addArrow(d, {xr, top}, {xr, t}, 2.5 * s, Layer::Dimension, Style::Load);
      d.paths.push_back({Layer::Dimension, Style::Construction, {{B / 2, -1 * s}, {B / 2, top}}, false});
      // The text goes on the side of the arrow that faces away from the middle line.
      const bool toRight = xr > B / 2;
      label({xr + (toRight ? 1 : -1) * pen.gap, top - pen.text}, "合力 R (e = " + reaction(c.e) + " m)",
            toRight ? Anchor::Start : Anchor::End);
    } else {
      problems.push_back("合力の位置 e が有限でないため描けません");
    }
    // The name of the band on the side away from the resultant's arrow: at
    // the band's end, else beside the middle line where that crosses it.
    const bool atRight = !(xr > B / 2);
    const std::string band = normal ? "中央 1/3 (e < B/6)" : "中央 2/3 (e < B/3)";
    auto bandAt = [&](double x, Anchor anchor) {
      return Label{Layer::Dimension, Style::Kern, {x, t + 2.2 * s}, band, "", pen.text, anchor, 0};
    };
    const Label ends[] = {bandAt(k1, Anchor::End), bandAt(k0, Anchor::Start)};
    const Label middle[] = {bandAt(B / 2 + pen.gap, Anchor::Start), bandAt(B / 2 - pen.gap, Anchor::End)};
    // Tries the end of the band on the preferred side, then beside the middle line on that side,
    // then the same two places on the other side in reverse.
    addFirstClear(d, {ends[atRight ? 0 : 1], middle[atRight ? 0 : 1], middle[atRight ? 1 : 0], ends[atRight ? 1 : 0]},
                  0.5 * pen.gap);
  } else {
    problems.push_back("底版幅 B が 0 以下または有限でないため描けません");
  }

  const bool reactionsDrawn = baseDrawn && std::isfinite(c.Qtoe) && std::isfinite(c.Qheel);
  if (baseDrawn && !reactionsDrawn) problems.push_back("地盤反力が有限でないため分布は描けません");
  if (reactionsDrawn) {
    const std::optional<NoTension> triangle = noTensionTriangle(calc, sc);
    double largest = std::max({std::fabs(double(c.Qtoe)), std::fabs(double(c.Qheel)),
                               std::isfinite(c.Qallow) ? std::fabs(double(c.Qallow)) : 0.0,
                               triangle ? std::fabs(double(triangle->qmax)) : 0.0});
    // With all values zero any scale will do; 1 avoids a division by zero.
    if (!(largest > 0)) largest = 1;
    // The largest magnitude gets the full 32 mm: with s = 0.05 and 200 kN/m², k is 0.008, so 150
    // kN/m² reaches 1.2 units, or 24 mm.
    const double k = kDepthMm * s / largest;  // drawing units per kN/m2
    // Negative reactions rise above the zero line, so that line is lowered by their height. For k
    // = 0.008 and a heel value of -50 the rise is 0.4 and y0 is -0.5, and the tip ends at -0.1,
    // still 2 mm below the slab.
    const double tension = std::max({0.0, -double(c.Qtoe), -double(c.Qheel)}) * k;
    const double y0 = -2 * s - tension;  // the zero line of the diagram
    auto at = [&](double x, double Q) { return Point{x, y0 - Q * k}; };
    d.paths.push_back({Layer::Dimension, Style::Construction, {{0, y0}, {B, y0}}, false});
    // Two reactions of zero also land here, as a flat outline.
    if (c.Qtoe >= 0 && c.Qheel >= 0) {
      d.paths.push_back({Layer::Dimension, Style::Pressure, {at(0, 0), at(0, c.Qtoe), at(B, c.Qheel), at(B, 0)}, true});
    } else if (c.Qtoe <= 0 && c.Qheel <= 0) {
      d.paths.push_back({Layer::Dimension, Style::Tension, {at(0, 0), at(0, c.Qtoe), at(B, c.Qheel), at(B, 0)}, true});
    } else {
      // The signs are strictly opposite here, so the divisor cannot be zero. By similar triangles,
      // 150 at the toe and -50 at the heel with B = 6 cross zero at 6 * 150 / 200 = 4.5.
      const double x0 = B * double(c.Qtoe) / (double(c.Qtoe) - double(c.Qheel));
      const Style toeStyle = c.Qtoe > 0 ? Style::Pressure : Style::Tension;
      const Style heelStyle = c.Qheel > 0 ? Style::Pressure : Style::Tension;
      d.paths.push_back({Layer::Dimension, toeStyle, {at(0, 0), at(0, c.Qtoe), at(x0, 0)}, true});
      d.paths.push_back({Layer::Dimension, heelStyle, {at(x0, 0), at(B, c.Qheel), at(B, 0)}, true});
    }
    // Stays NaN when there is no finite allowable value, which later suppresses its label as well.
    double limitY = NAN;
    if (std::isfinite(c.Qallow)) {
      limitY = at(0, c.Qallow).y;
      d.paths.push_back({Layer::Dimension, Style::Limit, {{-4 * s, limitY}, {B + 4 * s, limitY}}, false});
    }
    Point apex{NAN, NAN};
    if (triangle) {
      // The peak lies under the toe, and the pressure falls to zero at the end of the contact
      // width.
      apex = at(0, triangle->qmax);
      d.paths.push_back({Layer::Dimension, Style::Limit, {at(0, 0), apex, at(triangle->length, 0)}, true});
    }

    // The values, each at the first of its places that no line crosses and
    // no value covers: the reactions beside the toe and the heel, the
    // allowable value beyond an end of its line, the no-tension pressure
    // under the triangle's apex.
    const double margin = 0.5 * pen.gap, step = 1.3 * pen.text;
    auto value = [&](Point at, std::string text, Anchor anchor, Style style) {
      return Label{Layer::Dimension, style, at, std::move(text), "", pen.text, anchor, 0};
    };
    // Tries the height of the value itself, then one step lower, then one step higher.
    auto beside = [&](double x, double y, const std::string& text, Anchor anchor, Style style) {
      std::vector<Label> tries;
      for (double shift : {0.0, -step, step})
        tries.push_back(value({x, y - pen.text / 3 + shift}, text, anchor, style));
      addFirstClear(d, tries, margin);
    };
    beside(-pen.gap, at(0, c.Qtoe).y, "Q = " + reaction(c.Qtoe) + " kN/m²", Anchor::End,
           c.Qtoe < 0 ? Style::Tension : Style::Pressure);
    beside(B + pen.gap, at(B, c.Qheel).y, "Q = " + reaction(c.Qheel) + " kN/m²", Anchor::Start,
           c.Qheel < 0 ? Style::Tension : Style::Pressure);
    if (std::isfinite(limitY)) {
      const std::string t = std::string(normal ? "Qa" : "Qae") + " = " + reaction(c.Qallow) + " kN/m²";
      const double ends = 4 * s + pen.gap, mid = limitY - pen.text / 3;
      // The places beyond the ends come first, as they keep the text out of the diagram; the
      // middle of the line is the last resort.
      addFirstClear(
          d,
          {value({B + ends, mid}, t, Anchor::Start, Style::Limit), value({-ends, mid}, t, Anchor::End, Style::Limit),
           value({B + ends, mid + step}, t, Anchor::Start, Style::Limit),
           value({B + ends, mid - step}, t, Anchor::Start, Style::Limit),
           value({B / 2, limitY + pen.gap}, t, Anchor::Middle, Style::Limit),
           value({B / 2, limitY - pen.gap - pen.text}, t, Anchor::Middle, Style::Limit)},
          margin);
    }
    if (triangle) {
      const std::string t = "引張りを受けない分布 q = " + reaction(triangle->qmax) + " kN/m²";
      addFirstClear(
          d,
          {value({pen.gap, apex.y - pen.gap - pen.text}, t, Anchor::Start, Style::Limit),
           value({-pen.gap, apex.y - pen.text / 3}, t, Anchor::End, Style::Limit),
           value({-pen.gap, apex.y - pen.gap - pen.text}, t, Anchor::End, Style::Limit),
           value({triangle->length / 2 + pen.gap, at(0, triangle->qmax / 2).y}, t, Anchor::Start, Style::Limit)},
          margin);
    }
  }
  // Starts above the resultant's arrow, whose tail is at 19 s, and stacks further notes upwards.
  double y = 3 * s + 16 * s + 4 * pen.text;
  for (const std::string& p : problems) {
    label({0, y}, p, Anchor::Start, Style::Note);
    y += 1.5 * pen.text;
  }
  const Box box = contentBox(d);
  d.frame = {box.left - 3 * s, box.bottom - 3 * s, box.right + 3 * s, box.top + 3 * s};
  return d;
}

}  // namespace gw::drawing
