/*
 * Draws one condition's ground reaction under the wall base, in metres, with x running from the
 * toe at 0 to the heel at B. One scale, drawing units per millimetre of paper, sizes every pen,
 * gap and offset, so it is settled before anything is added. Paths and labels then pile up in a
 * single Drawing: base and resultant, pressure shape, allowable line, width dimensions. The frame
 * is measured last, from whatever was drawn, and a condition that cannot be drawn still returns a
 * framed note.
 */
#include "drawing/practice_reaction_drawing.h"

#include <algorithm>
#include <cmath>

#include "checks/limit_label.h"
#include "drawing/annotate.h"
#include "model/condition_words.h"
#include "textio/number_text.h"

namespace gw::drawing {

namespace {

constexpr double kWidthMm = 110;
constexpr double kDepthMm = 30;  // the largest pressure drawn

std::string pressure(float v) { return fixedText(v, 3); }

// The value the profile holds the peak against: Qa, Qae, or the bearing
// capacity's allowed pressure (residential); none where neither is a row.
struct Allowed {
  // NaN stands for "no allowable value"; users test it with isfinite before scaling or drawing.
  float value = std::numeric_limits<float>::quiet_NaN();
  std::string name;
};

// The first row matching criteria, condition and water case wins, in table order. A ground
// reaction row counts whether evaluated or not, a bearing capacity row only when it is evaluated
// and the profile judges bearing by peak pressure.
Allowed allowedPeak(const Calculation& calc, const PracticeCondition& pc) {
  for (const CheckRow& row : calc.checkTable) {
    if (row.criteria != calc.criteria || row.condition != pc.limits->condition || row.water != pc.water) continue;
    if (row.kind == CheckKind::GroundReaction) return {row.limit, limitLabel(row)};
    if (row.kind == CheckKind::BearingCapacity && calc.practice.profile->bearing == BearingForm::PeakPressure &&
        row.evaluated)
      return {row.limit, limitLabel(row)};
  }
  return {};
}

}  // namespace

std::string practiceReactionId(const PracticeCondition& pc, bool waterCases) {
  std::string id = "practice-" + std::string(conditionKey(pc.limits->condition));
  id += waterCaseIdSuffix(pc.water, waterCases);
  return id;
}

// The index must lie within calc.practice.conditions; it is not checked here.
Drawing practiceReactionDrawing(const Calculation& calc, std::size_t index) {
  const PracticeCondition& pc = calc.practice.conditions[index];
  const ToeMoments& m = pc.loads;
  const NoTensionReaction& q = m.reaction;
  const double B = calc.conditions.B;
  Drawing d;
  d.id = practiceReactionId(pc, checksWaterCases(calc.conditions, calc.practice.inputs));
  d.title = std::string("引張りを考えない地盤反力 (") + std::string(conditionWords(pc.limits->condition).japanese) +
            (pc.water != WaterCase::None ? "、" + std::string(waterCaseJapanese(pc.water)) + ")" : std::string(")"));
  const bool baseDrawn = std::isfinite(B) && B > 0;
  // The base always spans 110 mm of paper: B = 2.2 m gives 0.02 m per mm. Without a usable B the
  // fixed 0.05 keeps the note's text at a positive size.
  const double s = baseDrawn ? B / kWidthMm : 0.05;
  d.unitsPerMm = s;
  const Pen pen{2.4 * s, 2.0 * s, 1.0 * s};
  auto label = [&](Point at, std::string text, Anchor anchor, Style style = Style::Dimension) {
    d.labels.push_back({Layer::Dimension, style, at, std::move(text), "", pen.text, anchor, 0});
  };

  if (!baseDrawn || !q.exists) {
    label({0, 0}, baseDrawn ? "底版に圧縮を受ける部分がないため描けません" : "底版幅 B が 0 以下のため描けません",
          Anchor::Start, Style::Note);
    const Box box = contentBox(d);
    d.frame = {box.left - 3 * s, box.bottom - 3 * s, box.right + 3 * s, box.top + 3 * s};
    return d;
  }

  const double t = 3 * s;
  d.paths.push_back({Layer::Wall, Style::Concrete, {{0, 0}, {B, 0}, {B, t}, {0, t}}, true});
  d.paths.push_back({Layer::Wall, Style::Outline, {{0, 0}, {B, 0}, {B, t}, {0, t}}, true});
  label({0, t + 2 * pen.text + 2 * pen.gap}, "つま先", Anchor::Start);
  label({B, t + 2 * pen.text + 2 * pen.gap}, "かかと", Anchor::End);

  // The resultant at B/2 - e from the toe.
  const double xr = B / 2 - double(m.e);
  const double top = t + 16 * s;
  addArrow(d, {xr, top}, {xr, t}, 2.5 * s, Layer::Dimension, Style::Load);
  d.paths.push_back({Layer::Dimension, Style::Construction, {{B / 2, -1 * s}, {B / 2, top}}, false});
  // The text goes on the side away from the middle line, so it does not run across it; a resultant
  // exactly at the middle has it on the left.
  const bool toRight = xr > B / 2;
  label({xr + (toRight ? 1 : -1) * pen.gap, top - pen.text},
        "合力 V = " + fixedText(m.V, 3) + " kN/m (e = " + fixedText(m.e, 3) + " m)",
        toRight ? Anchor::Start : Anchor::End);

  // The pressure below the base, its peak on the side of the resultant.
  const Allowed allowed = allowedPeak(calc, pc);
  double largest = std::max(double(q.qmax), std::isfinite(allowed.value) ? double(allowed.value) : 0.0);
  // Written as a negation so that NaN is caught as well as zero, keeping the division below valid.
  if (!(largest > 0)) largest = 1;
  // The larger of peak and allowable value reaches 30 mm: with a peak of 150 and an allowable
  // value of 300, the peak is drawn 15 mm deep.
  const double k = kDepthMm * s / largest;
  const double y0 = -2 * s;
  auto at = [&](double x, double Q) { return Point{x, y0 - Q * k}; };
  // A positive e moves the resultant towards the toe, since it stands at B/2 - e.
  const bool peakAtToe = m.e >= 0;
  const double peakX = peakAtToe ? 0 : B;
  std::vector<Point> shape;
  if (q.triangle) {
    const double end = peakAtToe ? double(q.width) : B - double(q.width);
    shape = {at(peakX, 0), at(peakX, q.qmax), at(end, 0)};
  } else {
    // The trapezoid: its ends add up to 2V/B.
    const double low = 2 * double(m.V) / B - double(q.qmax);
    // V = 200, B = 2 and a peak of 130 give 200 - 130 = 70 at the other end.
    shape = {at(0, 0), at(0, peakAtToe ? q.qmax : low), at(B, peakAtToe ? low : q.qmax), at(B, 0)};
  }
  d.paths.push_back({Layer::Dimension, Style::Construction, {{0, y0}, {B, y0}}, false});
  d.paths.push_back({Layer::Dimension, Style::Pressure, shape, true});
  const Point peak = at(peakX, q.qmax);
  label({peakX + (peakAtToe ? -1 : 1) * pen.gap, peak.y - pen.text / 3},
        "q_max = " + pressure(q.qmax) + " kN/m²" + (q.triangle ? "（三角形）" : "（台形）"),
        peakAtToe ? Anchor::End : Anchor::Start, Style::Pressure);

  if (std::isfinite(allowed.value)) {
    const double y = at(0, allowed.value).y;
    d.paths.push_back({Layer::Dimension, Style::Limit, {{-4 * s, y}, {B + 4 * s, y}}, false});
    // Two candidate places for the same text, beyond the right end of the line first, then beyond
    // the left.
    addFirstClear(d,
                  {Label{Layer::Dimension,
                         Style::Limit,
                         {B + 4 * s + pen.gap, y - pen.text / 3},
                         allowed.name + " = " + pressure(allowed.value) + " kN/m²",
                         "",
                         pen.text,
                         Anchor::Start,
                         0},
                   Label{Layer::Dimension,
                         Style::Limit,
                         {-4 * s - pen.gap, y - pen.text / 3},
                         allowed.name + " = " + pressure(allowed.value) + " kN/m²",
                         "",
                         pen.text,
                         Anchor::End,
                         0}},
                  0.5 * pen.gap);
  }

  // The contact width, and the effective width centred on the resultant.
  const double lowest = std::min(at(0, q.qmax).y, std::isfinite(allowed.value) ? at(0, allowed.value).y : y0);
  // Measured from the deeper of peak and allowable line, so the dimensions stay below both.
  const double widthY = lowest - 4 * pen.text;
  if (q.triangle) {
    const double a = peakAtToe ? 0 : B - double(q.width), b = peakAtToe ? double(q.width) : B;
    addHorizontalDimension(d, a, b, y0, y0, widthY, "接地幅 " + fixedText(q.width, 3) + " m", pen, true);
  }
  // With B = 2 and e = 0.2 the resultant is at 0.8, and B' = 1.6 spans 0 to 1.6, reaching the edge
  // nearer the resultant.
  const double half = double(m.Bprime) / 2;
  addHorizontalDimension(d, xr - half, xr + half, y0, y0, widthY - 4 * pen.text,
                         "有効幅 B' = " + fixedText(m.Bprime, 3) + " m", pen, true);

  const Box box = contentBox(d);
  d.frame = {box.left - 3 * s, box.bottom - 3 * s, box.right + 3 * s, box.top + 3 * s};
  return d;
}

}  // namespace gw::drawing
