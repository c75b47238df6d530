#include "drawing/body_stress_drawing.h"

#include <algorithm>
#include <cmath>

#include "drawing/annotate.h"
#include "model/condition_words.h"
#include "textio/number_text.h"

namespace gw::drawing {

namespace {

constexpr double kHeightMm = 80;  // the wall's height on paper, at most
constexpr double kWidthMm = 60;   // its base, at most
// The largest stress drawn, as a share of the distance between sections:
// compression below one section and tension above the next stay apart.
constexpr double kDepthShare = 0.45;

std::string stress(float v) { return fixedText(v, 3); }

struct Builder {
  Drawing d;
  double s = 1;  // metres per millimetre of paper
  Pen pen;

  void path(Style style, std::vector<Point> points, bool closed) {
    d.paths.push_back({Layer::Dimension, style, std::move(points), closed});
  }
  void label(Point at, std::string text, Anchor anchor, Style style = Style::Dimension) {
    d.labels.push_back({Layer::Dimension, style, at, std::move(text), "", pen.text, anchor, 0});
  }
};

// The stress across a section from its front edge xf (stress f) to its back
// edge xb (stress g), compression drawn below the line at y0 and tension
// above it, `k` drawing units per kN/m2.
void addDiagram(Builder& b, double xf, double xb, double y0, double f, double g, double k) {
  auto at = [&](double x, double sigma) { return Point{x, y0 - sigma * k}; };
  auto part = [&](double x1, double s1, double x2, double s2) {
    const bool compression = s1 + s2 > 0;
    b.path(compression ? Style::Pressure : Style::Tension, {{x1, y0}, at(x1, s1), at(x2, s2), {x2, y0}}, true);
  };
  if ((f >= 0) == (g >= 0)) {
    part(xf, f, xb, g);
  } else {
    const double x0 = xf + (xb - xf) * f / (f - g);
    part(xf, f, x0, 0);
    part(x0, 0, xb, g);
  }
}

}  // namespace

std::string bodyStressId(const PracticeCondition& pc, bool waterCases) {
  std::string id = "body-" + std::string(conditionKey(pc.limits->condition));
  id += waterCaseIdSuffix(pc.water, waterCases);
  return id;
}

Drawing bodyStressDrawing(const Calculation& calc, std::size_t index) {
  const PracticeCondition& pc = calc.practice.conditions[index];
  const DesignConditions& dc = calc.conditions;
  const double H = dc.H, B1 = dc.B1, B2 = dc.B2, B = dc.B;
  Builder b;
  const bool waterCases = checksWaterCases(dc, calc.practice.inputs);
  b.d.id = bodyStressId(pc, waterCases);
  b.d.title = "躯体の応力度 (" + std::string(conditionWords(pc.limits->condition).japanese) +
              (waterCases ? "、" + std::string(waterCaseJapanese(pc.water)) + ")" : std::string(")"));
  const bool wallDrawn = std::isfinite(H) && H > 0 && std::isfinite(B) && B > 0 && std::isfinite(B1) &&
                         std::isfinite(B2) && B1 >= 0 && B2 >= 0 && B1 + B2 <= B;
  b.s = wallDrawn ? std::max(H / kHeightMm, B / kWidthMm) : 0.05;
  const double s = b.s;
  b.d.unitsPerMm = s;
  b.pen = {2.4 * s, 2.0 * s, 1.0 * s};
  const Pen& pen = b.pen;

  bool finiteStresses = true;
  for (const SectionStress& st : pc.sections)
    finiteStresses = finiteStresses && std::isfinite(st.front) && std::isfinite(st.back);
  if (!wallDrawn || !finiteStresses) {
    b.label({0, 0}, wallDrawn ? "応力度が有限でないため描けません" : "壁の寸法が描ける値でないため描けません",
            Anchor::Start, Style::Note);
    const Box box = contentBox(b.d);
    b.d.frame = {box.left - 3 * s, box.bottom - 3 * s, box.right + 3 * s, box.top + 3 * s};
    return b.d;
  }

  // The wall, and the dimension-free outline of the crest and the faces.
  const std::vector<Point> outline{{0, 0}, {B1, H}, {B1 + B2, H}, {B, 0}};
  b.d.paths.push_back({Layer::Wall, Style::Outline, outline, true});
  b.label({B1 + B2 / 2, H + pen.gap}, "天端", Anchor::Middle);

  // The scale: the largest stress fills its share of the distance between
  // sections, or the allowable tension where a section is in tension and
  // that is larger. An allowable is marked over a section where the scale
  // reaches it: the tension's over a section in tension.
  const double tensionLimit = pc.allowable.tensionLimit, compressionLimit = pc.allowable.compressionLimit;
  bool anyTension = false;
  double largest = 0;
  for (const SectionStress& st : pc.sections) {
    largest = std::max({largest, std::fabs(double(st.front)), std::fabs(double(st.back))});
    anyTension = anyTension || st.front < 0 || st.back < 0;
  }
  if (anyTension && std::isfinite(tensionLimit)) largest = std::max(largest, tensionLimit);
  if (!(largest > 0)) largest = 1;
  const double room = kDepthShare * H / kBodySections;
  const double k = room / largest;
  const bool compressionMarked = std::isfinite(compressionLimit) && compressionLimit * k <= 1.5 * room;

  const double labelX = B + 4 * s;
  for (const SectionStress& st : pc.sections) {
    const double y0 = H - double(st.part.h);
    const double xf = B1 - double(st.part.B1), xb = xf + double(st.part.b);
    b.path(Style::Construction, {{xf - 2 * s, y0}, {labelX - s, y0}}, false);
    addDiagram(b, xf, xb, y0, st.front, st.back, k);
    if ((st.front < 0 || st.back < 0) && std::isfinite(tensionLimit))
      b.path(Style::Limit, {{xf, y0 + tensionLimit * k}, {xb, y0 + tensionLimit * k}}, false);
    if (compressionMarked)
      b.path(Style::Limit, {{xf, y0 - compressionLimit * k}, {xb, y0 - compressionLimit * k}}, false);
    b.label({labelX, y0 + 0.4 * pen.text},
            "h = " + fixedText(st.part.h, 3) + " m（b = " + fixedText(st.part.b, 3) + " m）", Anchor::Start);
    b.label({labelX, y0 - 1.4 * pen.text}, "前面 " + stress(st.front) + " / 背面 " + stress(st.back) + " kN/m²",
            Anchor::Start, st.front < 0 || st.back < 0 ? Style::Tension : Style::Pressure);
  }

  // The key, above the crest.
  const double line = 1.5 * pen.text, keyY = H + 3 * pen.text;
  b.label({0, keyY + 2 * line}, "圧縮：断面の下側　引張り：断面の上側（縁応力度、圧縮を正）", Anchor::Start);
  b.label({0, keyY + line},
          "許容引張応力度 σta = " + stress(tensionLimit) + " kN/m²" +
              (anyTension ? "（破線）" : "（引張りの生じる断面なし）"),
          Anchor::Start, Style::Limit);
  b.label({0, keyY},
          "許容圧縮応力度 σca = " + stress(compressionLimit) + " kN/m²" +
              (compressionMarked ? "（破線）" : "（この尺度では図の外）"),
          Anchor::Start, Style::Limit);

  const Box box = contentBox(b.d);
  b.d.frame = {box.left - 3 * s, box.bottom - 3 * s, box.right + 3 * s, box.top + 3 * s};
  return b.d;
}

}  // namespace gw::drawing
