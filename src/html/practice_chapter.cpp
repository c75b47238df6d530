#include "html/practice_chapter.h"

#include <cmath>
#include <initializer_list>

#include "drawing/number_text.h"
#include "drawing/practice_reaction_drawing.h"
#include "html/report_chapters.h"
#include "model/condition_words.h"
#include "model/practice_inputs.h"

namespace gw::html {

namespace {

using drawing::fixedText;

std::string n3(float v) { return fixedText(v, 3); }

std::string td(const std::string& text, bool number = false) {
  return std::string(number ? "<td class=\"n\">" : "<td>") + escaped(text) + "</td>";
}

std::string tr(std::initializer_list<std::string> cells) {
  std::string h = "<tr>";
  for (const std::string& c : cells) h += c;
  return h + "</tr>\n";
}

std::string conditionName(const PracticeCondition& pc, const DesignConditions& dc) {
  std::string name(conditionWords(pc.limits->condition).japanese);
  if (dc.Hw > 0.0f) name += pc.water ? "（水位あり）" : "（水位なし）";
  return name;
}

// The limits of the profile, a column per condition.
std::string limitsTable(const CriteriaProfile& p) {
  std::string h = "<table class=\"grid\">\n<caption>照査の基準</caption>\n<thead><tr><th>照査項目</th>";
  for (const ProfileCondition& c : p.conditions)
    h += "<th>" + escaped(std::string(conditionWords(c.condition).japanese)) + "</th>";
  h += "</tr></thead>\n<tbody>\n";
  const auto rowOf = [&](const std::string& name, auto text) {
    h += "<tr>" + td(name);
    for (const ProfileCondition& c : p.conditions) h += td(text(c));
    h += "</tr>\n";
  };
  rowOf("偏心量 |e|", [](const ProfileCondition& c) { return "≤ B/" + fixedText(c.eDivisor, 0); });
  rowOf("転倒 Mr/Mo", [](const ProfileCondition& c) {
    return c.overturningFactor > 0 ? "≥ " + fixedText(c.overturningFactor, 1) : std::string("—");
  });
  rowOf("滑動 Fs", [](const ProfileCondition& c) { return "≥ " + fixedText(c.slidingFactor, 1); });
  rowOf("地盤反力 q_max（引張りなし）", [](const ProfileCondition& c) {
    if (c.Qallow == nullptr) return std::string("—");
    return "≤ " + std::string(conditionWords(c.condition).Qallow);
  });
  const bool total = p.bearing == BearingForm::TotalLoad;
  rowOf("支持力", [&](const ProfileCondition& c) {
    return std::string(total ? "V ≤ Qu/" : "q_max ≤ qu/") + fixedText(c.bearingFactor, 0);
  });
  return h + "</tbody>\n</table>\n";
}

std::string inputsTable(const PracticeInputs& in) {
  std::string h = "<table class=\"values\">\n<caption>入力</caption>\n";
  for (const PracticeValue& v : kPracticeValues) {
    const float value = effective(in, v);
    const bool given = (in.*v.field).has_value();
    std::string text = std::isnan(value) ? "未入力" : n3(value);
    if (!given && !std::isnan(value)) text += "（既定値）";
    h += tr({td(std::string(v.japanese) + unitSuffix(v.unit) + "  " + std::string(v.name)), td(text, true)});
  }
  return h + "</table>\n";
}

std::string assumptions(const CriteriaProfile& p) {
  std::string h = "<ul>\n";
  h += "<li>外水位 Hw の水は擁壁の前面と底版の下に同じ高さで立ち、背面土は排水されているものとする。"
       "揚圧力 U = γw·hw·B を底版中央に、前面の静水圧 Ps = γw·hw²/2 を背面側へ向けて hw/3 の高さに、"
       "前面勾配上の水の重さ Ww = γw·hw²·N1/2 を下向きに考える。地震時は動水圧 Pd = 7/12·kh·γw·hw² を"
       "底版から 0.4hw の高さに前面側へ向けて考える。</li>\n";
  h += "<li>前面の水は擁壁を支える向きにも働くため、水位のある条件は水位なし（hw = 0）でも照査し、"
       "不利な方で判定する。</li>\n";
  h += "<li>モーメントはつま先まわりに、抵抗側（自重、土圧の鉛直成分、前面の水）と転倒側（土圧の水平成分、"
       "慣性力、動水圧、揚圧力）に分ける。偏心量 e = B/2 − (Mr − Mo)/V は |e| で照査する。</li>\n";
  h += "<li>地盤反力は引張りを考えない。|e| ≤ B/6 では台形 V/B·(1 ± 6|e|/B)、それを超えると三角形で、"
       "最大値 q_max = 2V / (3(B/2 − |e|))。</li>\n";
  h += "<li>滑動の粘着力は有効幅 B′ = B − 2|e| に作用させる: Fs = (V·μ + C·B′) / H。</li>\n";
  h += std::string(
           "<li>支持力は帯基礎の極限支持力の式 q_u = c·Nc·ic + γ2·Df·Nq·iq + ½·γ1·B_q·Nγ·iγ で求める"
           "（Nq = e^(π tanφ)·tan²(45° + φ/2)、Nc = (Nq − 1)·cot φ、Nγ = (Nq − 1)·tan(1.4φ)、"
           "ic = iq = (1 − θ/90°)²、iγ = (1 − θ/φ)²、θ = tan⁻¹(H/V)）。") +
       (p.bearing == BearingForm::TotalLoad ? "有効幅 B_q = B′ に対し Qu = B′·q_u とし、鉛直力 V と比べる。"
                                            : "底版幅 B_q = B に対して求め、地盤反力の最大値 q_max と比べる。") +
       "指針の図表による係数（寸法効果など）を閉じた式で置き換えた簡略化である（docs/criteria.md）。</li>\n";
  return h + "</ul>\n";
}

// The forces about the toe: a row per force, its vertical and horizontal
// component, its lever arm and its resisting or overturning moment.
std::string forcesTable(const PracticeCondition& pc, const Calculation& calc) {
  const ToeMoments& m = pc.loads;
  const WedgeResult& t = pc.thrust;
  const WallWeight& w = calc.wall;
  std::string h =
      "<table class=\"grid loads\">\n<thead><tr><th>作用力</th><th>鉛直力 V</th><th>水平力 H</th><th>腕 (m)</th>"
      "<th>抵抗 Mr</th><th>転倒 Mo</th></tr></thead>\n<tbody>\n";
  const auto force = [&](const char* name, const std::string& V, const std::string& H, float arm, float Mr, float Mo) {
    h += tr({td(name), td(V, true), td(H, true), td(n3(arm), true), td(std::isnan(Mr) ? "" : n3(Mr), true),
             td(std::isnan(Mo) ? "" : n3(Mo), true)});
  };
  const float none = std::nanf("");
  force("自重 W", n3(w.W), "", w.Lx, m.MW, none);
  force("土圧の鉛直成分 Pav", n3(t.Pav), "", t.x, m.MPav, none);
  if (m.hw > 0.0f) {
    force("前面勾配上の水 Ww", n3(m.Ww), "", m.xWw, m.MWw, none);
    force("前面の静水圧 Ps（背面側へ）", "", "−" + n3(m.Ps), m.yPs, m.MPs, none);
    force("揚圧力 U", "−" + n3(m.U), "", calc.conditions.B / 2, none, m.MU);
  }
  force("土圧の水平成分 Pah", "", n3(t.Pah), t.y, none, m.MPah);
  if (m.KH > 0.0f) {
    force("慣性力 kh·W", "", n3(m.Hk), w.Ly, none, m.MHk);
    if (m.hw > 0.0f) force("動水圧 Pd", "", n3(m.Pd), m.yPd, none, m.MPd);
  }
  h += "<tr class=\"sum\">" + td("計") + td(n3(m.V), true) + td(n3(m.H), true) + td("") + td(n3(m.Mr), true) +
       td(n3(m.Mo), true) + "</tr>\n";
  return h + "</tbody>\n</table>\n";
}

std::string verdict(const CheckRow& row) {
  if (!row.evaluated) return "<span class=\"ng\">未照査</span>";
  return std::string("<span class=\"") + (row.passed ? "ok" : "ng") + "\">" + (row.passed ? "O,K" : "N,G") +
         "</span>（照査比 " + fixedText(row.ratio, 2) + "）";
}

std::string checkLine(const std::string& formula, const std::string& comparison, const CheckRow& row) {
  return "<p class=\"formula\">" + escaped(formula) + "</p>\n<p class=\"check\">" + escaped(comparison) + " " +
         verdict(row) + "</p>\n";
}

std::string relation(const CheckRow& row) {
  return asksBelow(row.relation) ? (row.printedPassed ? " ≤ " : " > ") : (row.printedPassed ? " ≥ " : " < ");
}

std::string checks(const PracticeCondition& pc, const Calculation& calc) {
  const ToeMoments& m = pc.loads;
  const CriteriaProfile& p = *calc.practice.profile;
  std::string h;
  for (const CheckRow& row : calc.checkTable) {
    if (row.criteria != calc.criteria || row.condition != pc.limits->condition || row.water != pc.water) continue;
    switch (row.kind) {
      case CheckKind::Eccentricity:
        h += "<h4>偏心量</h4>\n" + checkLine("e = B/2 − (Mr − Mo) / V = " + n3(calc.conditions.B / 2) + " − (" +
                                                 n3(m.Mr) + " − " + n3(m.Mo) + ") / " + n3(m.V),
                                             "|e| = " + n3(std::fabs(row.value)) + " m" + relation(row) + "B/" +
                                                 fixedText(pc.limits->eDivisor, 0) + " = " + n3(row.limit) + " m",
                                             row);
        break;
      case CheckKind::OverturningMoment:
        h += "<h4>転倒</h4>\n" + checkLine("Mr / Mo = " + n3(m.Mr) + " / " + n3(m.Mo),
                                           m.Mo > 0.0f
                                               ? "Mr/Mo = " + n3(row.value) + relation(row) + fixedText(row.limit, 2)
                                               : std::string("転倒モーメントが 0 以下：転倒させる作用がない"),
                                           row);
        break;
      case CheckKind::Sliding:
        h +=
            "<h4>滑動</h4>\n" + checkLine("Fs = (V·μ + C·B′) / H = (" + n3(m.V) + " × " + n3(calc.conditions.mu) +
                                              " + " + n3(calc.conditions.C) + " × " + n3(m.Bprime) + ") / " + n3(m.H),
                                          m.H > 0.0f ? "Fs = " + n3(row.value) + relation(row) + fixedText(row.limit, 2)
                                                     : std::string("水平力が 0 以下：滑動させる作用がない"),
                                          row);
        break;
      case CheckKind::GroundReaction:
        h += "<h4>地盤反力（引張りなし）</h4>\n" +
             checkLine(m.reaction.triangle ? "q_max = 2V / (3(B/2 − |e|))  （三角形分布）"
                                           : "q_max = V/B·(1 + 6|e|/B)  （台形分布）",
                       "q_max = " + n3(row.value) + " kN/m²" + relation(row) +
                           std::string(conditionWords(row.condition).Qallow) + " = " + n3(row.limit) + " kN/m²",
                       row);
        break;
      case CheckKind::BearingCapacity: {
        h += "<h4>支持力</h4>\n";
        if (!pc.bearing) {
          h += "<p class=\"check\">基礎地盤の入力（c_f, phi_f, gamma_f1, gamma_f2, D_f）がないため照査できない。" +
               verdict(row) + "</p>\n";
          break;
        }
        const BearingCapacity& b = *pc.bearing;
        h += "<p class=\"formula\">" +
             escaped("Nc = " + n3(b.factors.Nc) + "、Nq = " + n3(b.factors.Nq) + "、Nγ = " + n3(b.factors.Ngamma) +
                     "、θ = tan⁻¹(H/V) = " + n3(b.theta) + "°、ic = iq = " + n3(b.ic) + "、iγ = " + n3(b.igamma)) +
             "</p>\n<p class=\"formula\">" +
             escaped("q_u = c·Nc·ic + γ2·Df·Nq·iq + ½·γ1·B_q·Nγ·iγ = " + n3(b.qu) + " kN/m²（B_q = " + n3(b.width) +
                     " m）") +
             "</p>\n";
        if (p.bearing == BearingForm::TotalLoad)
          h += checkLine("Qu = B′·q_u = " + n3(m.Bprime) + " × " + n3(b.qu),
                         "V = " + n3(row.value) + " kN/m" + relation(row) + "Qu/" +
                             fixedText(pc.limits->bearingFactor, 0) + " = " + n3(row.limit) + " kN/m",
                         row);
        else
          h += checkLine("地盤反力の最大値 q_max と q_u を比べる",
                         "q_max = " + n3(row.value) + " kN/m²" + relation(row) + "qu/" +
                             fixedText(pc.limits->bearingFactor, 0) + " = " + n3(row.limit) + " kN/m²",
                         row);
        break;
      }
      default: break;
    }
  }
  return h;
}

}  // namespace

std::string practiceChapter(const Calculation& calc, const drawing::Figures& figures, int chapter, int firstFigure) {
  const PracticeResult& pr = calc.practice;
  if (pr.profile == nullptr) return "";
  const CriteriaProfile& p = *pr.profile;
  const DesignConditions& dc = calc.conditions;
  std::string h = "<section id=\"practice\">\n<h2 class=\"chapter\">" + std::to_string(chapter) +
                  ". 現行基準による照査　" + escaped(std::string(p.japanese)) + "</h2>\n";
  h += "<p>1〜" + std::to_string(chapter - 1) + " 章の計算（従来の照査）はそのまま残し、同じ自重と土圧を用いて " +
       escaped(std::string(p.japanese)) + " の照査を行う。判定一覧はこの章の照査による。</p>\n";
  h += "<div class=\"columns\">\n" + limitsTable(p) + inputsTable(pr.inputs) + "</div>\n";
  h += "<h3>計算の仮定</h3>\n" + assumptions(p);
  int figure = firstFigure;
  for (std::size_t i = 0; i < pr.count; ++i) {
    const PracticeCondition& pc = pr.conditions[i];
    const ToeMoments& m = pc.loads;
    h += "<h3>" + escaped(conditionName(pc, dc)) + "　kh = " + n3(m.KH) +
         (m.hw > 0.0f ? "、hw = " + n3(m.hw) + " m" : "") + "</h3>\n";
    h += "<p>土圧 Pa = " + escaped(n3(pc.thrust.Pa)) + " kN/m（ω = " + std::to_string(pc.thrust.omega) +
         "°）、Pah = " + escaped(n3(pc.thrust.Pah)) + "、Pav = " + escaped(n3(pc.thrust.Pav)) + " kN/m</p>\n";
    h += forcesTable(pc, calc);
    h += "<p class=\"check\">" +
         escaped("e = " + n3(m.e) + " m、B′ = B − 2|e| = " + n3(m.Bprime) + " m" +
                 (m.reaction.exists
                      ? "、q_max = " + n3(m.reaction.qmax) + " kN/m²（接地幅 " + n3(m.reaction.width) + " m）"
                      : "、底版に圧縮を受ける部分がない")) +
         "</p>\n";
    h += checks(pc, calc);
    if (i < figures.practice.size())
      h += figureBlock(figures.practice[i], figure++, "引張りを考えない地盤反力（" + conditionName(pc, dc) + "）");
  }
  return h + "</section>\n";
}

}  // namespace gw::html
