/*
 * Renders the practice checks of a finished Calculation as one HTML section, built up as a string.
 * practiceChapter drives the rest: the profile's limits, inputs and assumptions come first, then a
 * block for each condition, then the overall stability cases. Values, limits and verdicts of the
 * checks are read from calc.checkTable, whose rows are matched to a condition by criteria,
 * condition and water case, so nothing is judged again here. The figure number is shared by
 * reference and moves on with each figure written, which makes the order of the calls the order of
 * the numbering. Text is escaped where a cell or paragraph is made, and verdicts are ready markup
 * that must not be escaped again.
 */
#include "html/practice_chapter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "calculation/unevaluated_reason.h"
#include "checks/limit_label.h"
#include "drawing/practice_reaction_drawing.h"
#include "html/report_chapters.h"
#include "model/condition_words.h"
#include "model/practice_inputs.h"
#include "overall/slices.h"
#include "practice/practice_checks.h"
#include "textio/number_text.h"

namespace gw::html {

namespace {

// Three decimals is the usual precision of the page; values that need another one, such as ratios,
// stresses in N/mm² and the sines of slices, call fixedText directly.
std::string n3(float v) { return fixedText(v, 3); }

// Escapes its text, so a cell made here cannot carry markup. A cell that holds a verdict is built
// by verdictCell instead, because escaping would show the verdict's span as text. The class "n"
// marks a numeric cell.
std::string td(const std::string& text, bool number = false) {
  return std::string(number ? "<td class=\"n\">" : "<td>") + escaped(text) + "</td>";
}

// Joins the cells as they are, without escaping, so pass the results of td and not bare text.
std::string tr(std::initializer_list<std::string> cells) {
  std::string h = "<tr>";
  for (const std::string& c : cells) h += c;
  return h + "</tr>\n";
}

// The water case is added in full-width brackets only where checksWaterCases holds for the design;
// otherwise the condition's own name stands alone. The same name heads the condition and its
// figure captions.
std::string conditionName(const PracticeCondition& pc, const Calculation& calc) {
  std::string name(conditionWords(pc.limits->condition).japanese);
  // The test looks at the design as a whole and not at this condition, so within one report either
  // all conditions carry the suffix or none does.
  if (checksWaterCases(calc.conditions, calc.practice.inputs))
    name += "（" + std::string(waterCaseJapanese(pc.water)) + "）";
  return name;
}

// "min(σck/4, 5.5)", "σck/3".
std::string stressRuleText(const StressRule& r) {
  const std::string share = "σck/" + fixedText(r.divisor, 0);
  // A cap that is not finite stands for no cap, and the share is then printed alone. Without the
  // test the page would show a minimum taken against infinity.
  return std::isfinite(r.cap) ? "min(" + share + ", " + fixedText(r.cap, 1) + ")" : share;
}

// "1.5 × min(σck/4, 5.5)"; the rule alone for a factor of 1.
std::string allowableText(const StressRule& r, float factor) {
  // The factor is dropped only when it equals 1 exactly. A whole factor prints without decimals
  // and another with one, so 2 gives "2 × " and 1.5 gives "1.5 × ".
  return (factor == 1.0f ? std::string() : fixedText(factor, factor == std::floor(factor) ? 0 : 1) + " × ") +
         stressRuleText(r);
}

// The limits of the profile, a column per condition.
std::string limitsTable(const CriteriaProfile& p) {
  std::string h = "<table class=\"grid\">\n<caption>照査の基準</caption>\n<thead><tr><th>照査項目</th>";
  for (const ProfileCondition& c : p.conditions)
    h += "<th>" + escaped(std::string(conditionWords(c.condition).japanese)) + "</th>";
  h += "</tr></thead>\n<tbody>\n";
  // The text callback is called once per condition in the order of p.conditions, the same order as
  // the header cells, which keeps the columns aligned. Each callback returns plain text, since td
  // escapes it.
  const auto rowOf = [&](const std::string& name, auto text) {
    h += "<tr>" + td(name);
    for (const ProfileCondition& c : p.conditions) h += td(text(c));
    h += "</tr>\n";
  };
  // A check of the whole wall, "—" in a condition that checks the body alone.
  const auto wall = [](auto text) {
    // The inner lambda takes its own copy of the callback, because the parameter is gone once wall
    // returns and rowOf calls the result later.
    return [text](const ProfileCondition& c) { return c.wholeWall ? text(c) : std::string("—"); };
  };
  // The limit is worded by limitLabel from the criteria, condition and kind, so the table needs no
  // limit written out for these checks. The sign is the "held" form of the relation, here less
  // than or equal.
  const auto asked = [&p](CheckKind kind, const ProfileCondition& c) {
    return std::string(kRelationWords[static_cast<std::size_t>(Relation::LessOrEqual)].held) + " " +
           limitLabel(p.criteria, c.condition, kind);
  };
  rowOf("偏心量 |e|", wall([&](const ProfileCondition& c) { return asked(CheckKind::Eccentricity, c); }));
  rowOf("転倒 Mr/Mo", wall([](const ProfileCondition& c) {
          // A factor of zero marks a condition without an overturning check and prints as a dash.
          return c.overturningFactor > 0 ? "≧ " + fixedText(c.overturningFactor, 1) : std::string("—");
        }));
  rowOf("滑動 Fs", wall([](const ProfileCondition& c) { return "≧ " + fixedText(c.slidingFactor, 1); }));
  rowOf("地盤反力 q_max（引張りなし）", wall([&](const ProfileCondition& c) {
          // A null Qallow means the condition sets no allowable reaction. It is tested first, so
          // limitLabel is not asked for a limit in that case.
          if (c.Qallow == nullptr) return std::string("—");
          return asked(CheckKind::GroundReaction, c);
        }));
  rowOf("根入れ深さ Df", wall([](const ProfileCondition& c) {
          return c.embedment ? std::string("≧ max(0.15H, 0.35 m)（区分 1, 2）、max(0.20H, 0.45 m)（区分 3）")
                             : std::string("—");
        }));
  // The bearing form decides what is compared: the total vertical load V with a capacity per metre
  // of wall, or the peak pressure q_max with a capacity per area.
  const bool total = p.bearing == BearingForm::TotalLoad;
  rowOf("支持力", wall([&](const ProfileCondition& c) {
          return (total ? "V " : "q_max ") + asked(CheckKind::BearingCapacity, c);
        }));
  // The rule is held by reference, which is sound because both calls pass members of p and these
  // outlive the table. A temporary rule passed here would dangle by the time rowOf reads it.
  const auto body = [](const StressRule& r) {
    return [&r](const ProfileCondition& c) {
      // These rows do not go through wall, since a condition may check the body and not the whole
      // wall. A bodyFactor of zero means the body is not checked.
      return c.bodyFactor > 0 ? "≦ " + allowableText(r, c.bodyFactor) : std::string("—");
    };
  };
  rowOf("躯体の圧縮応力度 σc (N/mm²)", body(p.body.compression));
  rowOf("躯体の曲げ引張応力度 σt (N/mm²)", body(p.body.tension));
  return h + "</tbody>\n</table>\n";
}

// Whether the profile reads the input: the large earthquake's coefficient
// only where it has that condition, the concrete's strength where it checks
// the body.
bool usesInput(const CriteriaProfile& p, const PracticeValue& v) {
  // Runs the test over the profile's conditions and is true when at least one of them passes; a
  // profile without conditions gives false.
  const auto any = [&p](auto test) { return std::any_of(p.conditions.begin(), p.conditions.end(), test); };
  // Inputs are told apart by their pointer to member, not by their printed name, so renaming an
  // input does not disturb this choice.
  if (v.field == &PracticeInputs::KH_large)
    return any([](const ProfileCondition& c) { return c.kh == SeismicCoefficient::KH_large; });
  if (v.field == &PracticeInputs::sigma_ck) return any([](const ProfileCondition& c) { return c.bodyFactor > 0.0f; });
  return true;
}

// Lists the inputs that the profile reads, with the value in effect and a mark where it is a
// default. The text of a cell is settled in steps and a later assignment replaces an earlier one,
// so the order of the lines below matters.
std::string inputsTable(const CriteriaProfile& p, const PracticeInputs& in, float gamma_d) {
  std::string h = "<table class=\"values\">\n<caption>入力</caption>\n";
  for (const PracticeValue& v : kPracticeValues) {
    if (!usesInput(p, v)) continue;
    // effective gives the value to show even where the user entered none. NaN is what remains when
    // there is no value at all, and it is printed as not entered.
    const float value = effective(in, v, gamma_d);
    const bool given = (in.*v.field).has_value();
    std::string text = std::isnan(value) ? "未入力" : n3(value);
    // The soil class is shown by its words in place of its number; a value that has no words keeps
    // the number.
    if (v.field == &PracticeInputs::base_soil && baseSoilWords(value) != nullptr)
      text = std::string(baseSoilWords(value)->word) + "（" + std::string(baseSoilWords(value)->japanese) + "）";
    // An optional input left out says what is used in its place: D_f for the effective embedment,
    // and the computed value for the inputs whose name starts with N. This replaces the plain text
    // set above.
    if (v.optional && !given && v.field == &PracticeInputs::Df_eff) text = "未入力（D_f による）";
    if (v.optional && !given && v.name.starts_with("N")) text = "未入力（計算値による）";
    // Appended last so that the replacements above cannot drop it. With nothing given and 0.6 in
    // effect the cell reads 0.600 followed by the default mark; an entered 0.6 reads 0.600 alone.
    if (!given && !std::isnan(value)) text += "（既定値）";
    h += tr({td(std::string(v.japanese) + unitSuffix(v.unit) + "  " + std::string(v.name)), td(text, true)});
  }
  return h + "</table>\n";
}

// The method in words, as a list. Apart from the branches on bearing form and criteria the text is
// fixed and is not derived from the calculation, so a change to a formula, a water level step or a
// section depth elsewhere must be carried over here by hand. The strings go out unescaped and must
// stay free of characters that HTML reserves.
std::string assumptions(const CriteriaProfile& p) {
  std::string h = "<ul>\n";
  h += "<li>水位のある条件は、前面水位 hf を 0 から外水位 Hw まで変えて照査し（両端、式の形が変わる水位、"
       "0.1 m ごと）、照査ごとに最も不利な水位で判定する。背面土は水位 hb = max(Hr, hf)（Hr：残留水位、"
       "与えないときは前面と同じ hb = hf）まで水中にあり、"
       "その下の土は水中単位体積重量 γsat − γw で試行くさびに入れ（地震時の慣性力は飽和重量から）、"
       "背面の水圧 γw·hb²/2 を hb/3 の高さに前面側へ考える。揚圧力はつま先 γw·hf からかかと γw·hb へ"
       "直線分布とする。基礎地盤は水中にあるものとし、支持力には γ1 − γw、前面水位より下の根入れ部には"
       "γ2 − γw を用いる。</li>\n";
  h += "<li>揚圧力 U = γw·(hw + hb)·B/2 をその台形分布の図心に（hb = hw では γw·hw·B を底版中央に）、前面の静水圧 Ps = "
       "γw·hw²/2 を背面側へ向けて hw/3 の高さに、"
       "前面勾配上の水の重さ Ww = γw·hw²·N1/2 を下向きに考える。地震時は動水圧 Pd = 7/12·kh·γw·hw² を"
       "底版から 0.4hw の高さに前面側へ向けて考える。</li>\n";
  h += "<li>残留水位 Hr を与えたときは、常時に急速水位低下（前面水位 hf = 0、背面水位 hb = Hr）の場合も照査する。"
       "地震時にも残留水位を考える（指針の扱いは要確認、安全側）。</li>\n";
  h += "<li>前面の水は擁壁を支える向きにも働くため、水位のある条件は水位なし（hw = 0）でも照査し、"
       "不利な方で判定する。</li>\n";
  h += "<li>モーメントはつま先まわりに、抵抗側（自重、土圧の鉛直成分、前面の水）と転倒側（土圧の水平成分、"
       "慣性力、動水圧、揚圧力）に分ける。偏心量 e = B/2 − (Mr − Mo)/V は |e| で照査する。</li>\n";
  h += "<li>地盤反力は引張りを考えない。|e| ≦ B/6 では台形 V/B·(1 ± 6|e|/B)、それを超えると三角形で、"
       "最大値 q_max = 2V / (3(B/2 − |e|))。</li>\n";
  h += "<li>滑動の粘着力は有効幅 B′ = B − 2|e| に作用させる: Fs = (V·μ + C·B′) / H。</li>\n";
  // The bearing form selects the formula described. The closed form's branch also adds a second
  // item on eccentricity and the long-term allowable pressure, while the surcharge item further
  // down goes by the criteria.
  if (p.bearing == BearingForm::TotalLoad)
    h += "<li>支持力は道路橋示方書 IV 下部構造編の式の形 Qu = B′·{α·κ·c·Nc·Sc + κ·q·Nq·Sq + ½·γ1·β·B′·Nγ·Sγ} で求める"
         "（帯基礎 α = β = 1、q = γ2·Df、根入れ効果 κ = 1 + 0.3·Df′/B′、寸法効果 Sc = (c*)^−1/3、Sq = (q*)^−1/3、"
         "Sγ = (B*)^−1/3）。有効幅 B′ = B − 2|e| で求め、鉛直力 V と比べる。"
         "荷重の傾斜 tan θ = H/V に対する Nc、Nq、Nγ "
         "は、図表から読んだ値の入力がなければ閉じた式による（要確認）。</li>\n";
  else
    h += "<li>支持力は帯基礎の極限支持力の式 q_u = c·Nc·ic + γ2·Df·Nq·iq + ½·γ1·B·Nγ·iγ で求める"
         "（Nq = e^(π tanφ)·tan²(45° + φ/2)、Nc = (Nq − 1)·cot φ、Nγ = (Nq − 1)·tan(1.4φ)、"
         "ic = iq = (1 − θ/90°)²、iγ = (1 − θ/φ)²、θ = tan⁻¹(H/V)）。係数は φ = min(φ_f, 40°) でとる"
         "（平成13年国土交通省告示第1113号の係数の表が 40° までのため）。底版幅 B に対して求め、"
         "地盤反力の最大値 q_max と比べる。</li>\n"
         "<li>宅地防災マニュアルの解説〔第三次改訂版〕（2022）による：転倒は安全率のみで照査し、"
         "偏心量（合力の位置）は地盤の支持に対する照査として、常時はミドルサード（|e| ≦ B/6）、"
         "大地震時はミドルツーサード（|e| ≦ B/3）とする（条件への割り当ては要確認）。"
         "常時の地盤反力は設計の長期許容支持力度 Qa とも比べる。</li>\n";
  h += p.criteria == Criteria::Road
           ? "<li>上載荷重は常時に考え、地震時（レベル1地震動）には考えない。レベル2地震動に対する照査は行っていない。"
             "その要否は照査者が判断する。</li>\n"
           : "<li>上載荷重は常時に考え、中地震時・大地震時には考えない。</li>\n";
  h += "<li>躯体（無筋コンクリート）は天端から深さ h = H/4、H/2、3H/4 の水平断面と底版との打継ぎ面（h = H）で照査する。"
       "断面より上の部分を高さ h、天端幅 B2、同じ勾配（B1′ = B1·h/H、B3′ = B3·h/H）の擁壁とみなし、"
       "その背面に同じ背面土・上載荷重で試行くさび法を行って土圧を求める。</li>\n";
  h += "<li>断面に作用する力は、上の部分の自重 W′、土圧、地震時の慣性力 kh·W′、断面より上に立つ前面の水"
       "（hw′ = max(0, Hw − (H − h))、静水圧・前面勾配上の水の重さ・地震時の動水圧）とし、躯体内に揚圧力は考えない。"
       "N = 鉛直力の和、M = 断面の図心まわりのモーメント（前面側へ回す向きを正）、b = 断面の幅として、"
       "縁応力度 σ = N/b ± 6M/b²（前面 +、背面 −、圧縮を正）を求める。</li>\n";
  // Only the residential criteria add the note that equates Fc with σck; the rest of the item is
  // common to both.
  h += "<li>許容応力度は設計基準強度 σck" + std::string(p.criteria == Criteria::Residential ? "（Fc = σck）" : "") +
       " から定める。引張りの生じない断面は曲げ引張りの照査を要しない（照査比 0）。</li>\n";
  return h + "</ul>\n";
}

// The forces about the toe: a row per force, its vertical and horizontal
// component, its lever arm and its resisting or overturning moment.
std::string forcesTable(const PracticeCondition& pc, const Calculation& calc) {
  const ToeMoments& m = pc.loads;
  const WedgeResult& t = pc.thrust;
  const WallWeight& w = calc.wall;
  std::string h =
      "<table class=\"grid loads\">\n<thead><tr><th>作用力</th><th>鉛直力 V<br>(kN/m)</th><th>水平力 H<br>(kN/m)</th>"
      "<th>腕<br>(m)</th><th>抵抗 Mr<br>(kN·m/m)</th><th>転倒 Mo<br>(kN·m/m)</th></tr></thead>\n<tbody>\n";
  // V and H arrive as finished text, so a caller can leave one blank or put a minus sign before
  // it. The moments are numbers, and NaN leaves the cell blank, which keeps a true zero visible as
  // 0.000.
  const auto force = [&](const char* name, const std::string& V, const std::string& H, float arm, float Mr, float Mo) {
    h += tr({td(name), td(V, true), td(H, true), td(n3(arm), true), td(std::isnan(Mr) ? "" : n3(Mr), true),
             td(std::isnan(Mo) ? "" : n3(Mo), true)});
  };
  // Marks the side, resisting or overturning, on which a force has no moment.
  const float none = std::nanf("");
  force("自重 W", n3(w.W), "", w.Lx, m.MW, none);
  force("土圧の鉛直成分 Pav", n3(t.Pav), "", t.x, m.MPav, none);
  if (m.hw > 0.0f) {
    force("前面勾配上の水 Ww", n3(m.Ww), "", m.xWw, m.MWw, none);
    force("前面の静水圧 Ps（背面側へ）", "", "−" + n3(m.Ps), m.yPs, m.MPs, none);
    force("揚圧力 U", "−" + n3(m.U), "", m.xU, none, m.MU);
  }
  if (m.hb > 0.0f) {
    force("背面の水圧 Pb（前面側へ）", "", n3(m.Pb), m.yPb, none, m.MPb);
    // A weight of exactly zero gets no row, while the pressure on the back is listed whenever
    // there is water behind the wall.
    if (m.Wb != 0.0f) force("背面勾配上の水 Wb", n3(m.Wb), "", m.xWb, m.MWb, none);
  }
  force("土圧の水平成分 Pah", "", n3(t.Pah), t.y, none, m.MPah);
  // A positive coefficient marks a seismic condition. The dynamic water pressure also needs water
  // in front, hence the inner test.
  if (m.KH > 0.0f) {
    force("慣性力 kh·W", "", n3(m.Hk), w.Ly, none, m.MHk);
    if (m.hw > 0.0f) force("動水圧 Pd", "", n3(m.Pd), m.yPd, none, m.MPd);
  }
  // The sums are the calculation's own totals and not the sum of the printed cells, so the last
  // digit may differ: two forces of 1.0004 print as 1.000 each, and their total of 2.0008 prints
  // as 2.001.
  h += "<tr class=\"sum\">" + td("計") + td(n3(m.V), true) + td(n3(m.H), true) + td("") + td(n3(m.Mr), true) +
       td(n3(m.Mo), true) + "</tr>\n";
  return h + "</tbody>\n</table>\n";
}

// Returns markup ready to insert, so callers add it after their own text has been escaped. An
// unevaluated row gets its words alone, without a ratio, as there is no result to relate to a
// limit.
std::string verdict(const CheckRow& row) {
  const std::string words(verdictWords(row.verdict).page);
  if (!row.evaluated) return "<span class=\"ng\">" + words + "</span>";
  // A row that is printed only is coloured like a pass; any other verdict of an evaluated row
  // takes the class "ng". A passing ratio of 0.873 is followed by "0.87" in brackets.
  const bool ok = row.verdict == RowVerdict::Pass || row.verdict == RowVerdict::PrintedOnly;
  return std::string("<span class=\"") + (ok ? "ok" : "ng") + "\">" + words + "</span>（照査比 " +
         fixedText(row.ratio, 2) + "）";
}

// Writes a check as two paragraphs, the formula and then the comparison with its verdict. Both
// texts are escaped here, so callers pass plain text in which a relation sign may stand as it is.
std::string checkLine(const std::string& formula, const std::string& comparison, const CheckRow& row) {
  return "<p class=\"formula\">" + escaped(formula) + "</p>\n<p class=\"check\">" + escaped(comparison) + " " +
         verdict(row) + "</p>\n";
}

// The sign between value and limit, with a space on either side. It is taken from the row and not
// written into each sentence, so the page shows the relation the row itself reports.
std::string relation(const CheckRow& row) {
  std::string r(1, ' ');
  r.append(row.shownRelation()).push_back(' ');
  return r;
}

// "B/6 = 0.583 m": the limit with its name.
std::string namedLimit(const CheckRow& row, const std::string& unit = "") {
  return labelledLimit(row, n3(row.limit)) + unit;
}

// The bearing capacity with every factor: the road guideline's form with
// its table of terms, or the closed form on the whole base.
std::string bearingBlock(const BearingCapacity& b, const ToeMoments& m, const CheckRow& row) {
  const auto formula = [](const std::string& text) { return "<p class=\"formula\">" + escaped(text) + "</p>\n"; };
  std::string h;
  // An empty guideline means the closed form was used. This branch returns, which is what makes
  // the dereference after it valid.
  if (!b.guideline) {
    h += formula("φ = min(φ_f, 40°) = " + n3(b.phi) + "°：Nc = " + n3(b.factors.Nc) + "、Nq = " + n3(b.factors.Nq) +
                 "、Nγ = " + n3(b.factors.Ngamma) + "、θ = tan⁻¹(H/V) = " + n3(b.theta) + "°、ic = iq = " + n3(b.ic) +
                 "、iγ = " + n3(b.igamma));
    h += formula("q_u = c·Nc·ic + γ2·Df·Nq·iq + ½·γ1·B·Nγ·iγ = " + n3(b.qu) + " kN/m²（B = " + n3(b.width) + " m）");
    return h + checkLine("地盤反力の最大値 q_max と q_u を比べる",
                         "q_max = " + n3(row.value) + " kN/m²" + relation(row) + namedLimit(row, " kN/m²"), row);
  }
  const GuidelineTerms& t = *b.guideline;
  // One row for an inclined-load factor. A value read from a chart is only named as such;
  // otherwise the product is spelled out, so Nc(φ) = 30 and ic = 0.8 give "Nc(φ)·ic = 30.000 ×
  // 0.800" beside the factor used.
  const auto factor = [&](const char* name, float value, bool chart, float plain, float i, const char* iName) {
    const std::string how =
        chart ? "図表から読んだ値（入力）" : std::string(name) + "(φ)·" + iName + " = " + n3(plain) + " × " + n3(i);
    return tr({td(name), td(n3(value), true), td(how)});
  };
  h += "<table class=\"grid\">\n<caption>支持力の係数（道路橋示方書 IV の式の形）</caption>\n"
       "<thead><tr><th>項</th><th>値</th><th>求め方</th></tr></thead>\n<tbody>\n";
  h += tr({td("α, β"), td(n3(t.alpha) + ", " + n3(t.beta), true), td("帯基礎の形状係数")});
  h += tr({td("Df′ (m)"), td(n3(t.Dfe), true), td("支持層への根入れ深さ（Df_eff、未入力なら D_f）")});
  h += tr({td("κ"), td(n3(t.kappa), true), td("1 + 0.3·Df′/B′（B′ = " + n3(m.Bprime) + " m）")});
  h += tr({td("q (kN/m²)"), td(n3(t.q), true), td("γ2·Df")});
  h += tr({td("c*"), td(n3(t.cStar), true), td("c/c0（c0 = 10 kN/m²、1 ≦ c* ≦ 10）")});
  h += tr({td("q*"), td(n3(t.qStar), true), td("q/q0（q0 = 10 kN/m²、1 ≦ q* ≦ 10）")});
  h += tr({td("B*"), td(n3(t.BStar), true), td("B′/B0（B0 = 1 m、B* ≧ 1）")});
  h += tr({td("Sc"), td(n3(t.Sc), true), td("(c*)^λ、λ = −1/3")});
  h += tr({td("Sq"), td(n3(t.Sq), true), td("(q*)^ν、ν = −1/3")});
  h += tr({td("Sγ"), td(n3(t.Sgamma), true), td("(B*)^μ、μ = −1/3")});
  h += tr({td("tan θ"), td(n3(t.tanTheta), true), td("H/V（θ = " + n3(b.theta) + "°）")});
  h += factor("Nc", t.inclined.Nc, t.chartNc, b.factors.Nc, b.ic, "ic");
  h += factor("Nq", t.inclined.Nq, t.chartNq, b.factors.Nq, b.iq, "iq");
  h += factor("Nγ", t.inclined.Ngamma, t.chartNgamma, b.factors.Ngamma, b.igamma, "iγ");
  h += "</tbody>\n</table>\n";
  // The three factors can come from different sources, so the two notes are independent. With no
  // chart value only the first note prints, with all three only the second, and with Nc alone from
  // a chart both do.
  const bool anyChart = t.chartNc || t.chartNq || t.chartNgamma;
  const bool allChart = t.chartNc && t.chartNq && t.chartNgamma;
  if (!allChart)
    h += "<p class=\"note\">" +
         escaped(
             "傾斜荷重の支持力係数は Meyerhof (1963) の閉じた式 Nc(φ)·ic、Nq(φ)·iq、Nγ(φ)·iγ"
             "（ic = iq = (1 − θ/90°)²、iγ = (1 − θ/φ)²、φ = " +
             n3(b.phi) +
             "°）による。指針の図表の値との照合は未確認（要確認）。図表の値は Nc_normal などの入力で与えられる。") +
         "</p>\n";
  if (anyChart)
    h += "<p class=\"note\">" + escaped("図表から読んだ係数は、この条件の水位あり・水位なしの両方にそのまま用いる。") +
         "</p>\n";
  // In this form b.qu is the value of the braces per unit area, and the effective width turns it
  // into a load per metre: B′ = 2 m and 300 kN/m² make Qu = 600 kN/m, which is then compared with
  // V.
  h += formula("Qu = B′·{α·κ·c·Nc·Sc + κ·q·Nq·Sq + ½·γ1·β·B′·Nγ·Sγ} = " + n3(m.Bprime) + " × " + n3(b.qu) + " = " +
               n3(t.Qu) + " kN/m");
  return h + checkLine("鉛直力 V と Qu を比べる",
                       "V = " + n3(row.value) + " kN/m" + relation(row) + namedLimit(row, " kN/m"), row);
}

// Prints the whole-wall checks of one condition in the order of the check table, each with its
// formula filled in from the loads of that condition. It dereferences the profile without a test,
// which relies on practiceChapter having returned early when there is none.
std::string checks(const PracticeCondition& pc, const Calculation& calc) {
  const ToeMoments& m = pc.loads;
  const CriteriaProfile& p = *calc.practice.profile;
  std::string h;
  for (const CheckRow& row : calc.checkTable) {
    // All three keys are needed: the table also holds rows of other conditions, and one condition
    // can appear under several water cases.
    if (row.criteria != calc.criteria || row.condition != pc.limits->condition || row.water != pc.water) continue;
    switch (row.kind) {
      case CheckKind::Eccentricity:
        // Under the residential criteria the heading says that eccentricity is a check of the
        // ground's support, matching the assumption stated earlier in the chapter.
        h +=
            std::string(p.criteria == Criteria::Residential ? "<h4>偏心量（地盤の支持）</h4>\n" : "<h4>偏心量</h4>\n") +
            checkLine("e = B/2 − (Mr − Mo) / V = " + n3(calc.conditions.B / 2) + " − (" + n3(m.Mr) + " − " + n3(m.Mo) +
                          ") / " + n3(m.V),
                      "|e| = " + n3(std::fabs(row.value)) + " m" + relation(row) + namedLimit(row, " m"), row);
        break;
      case CheckKind::OverturningMoment:
        // With no positive overturning moment the quotient has no meaning as a safety factor, so a
        // sentence replaces the comparison. The verdict still comes from the row. Sliding does the
        // same when H is not positive.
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
        // The flag only chooses which formula is shown; the peak pressure itself is the row's
        // value in both cases.
        h += "<h4>地盤反力（引張りなし）</h4>\n" +
             checkLine(m.reaction.triangle ? "q_max = 2V / (3(B/2 − |e|))  （三角形分布）"
                                           : "q_max = V/B·(1 + 6|e|/B)  （台形分布）",
                       "q_max = " + n3(row.value) + " kN/m²" + relation(row) + namedLimit(row, " kN/m²"), row);
        break;
      case CheckKind::Embedment: {
        // The rule gives a share of the wall height and a least depth, and the larger governs: a
        // share of 0.15, a least depth of 0.35 m and H = 2 m give max(0.30, 0.35) = 0.35 m.
        const float cls = embedmentClass(calc.practice.inputs);
        const EmbedmentRule rule = embedmentRule(cls);
        h += "<h4>根入れ深さ</h4>\n";
        // Without D_f there is no value to compare, so the reason is printed and the case is left
        // before the comparison is built.
        if (!row.evaluated) {
          h += "<p class=\"check\">根入れ深さ D_f の入力がないため照査できない。" + verdict(row) + "</p>\n";
          break;
        }
        h += checkLine("Df,min = max(" + fixedText(rule.share, 2) + "·H, " + fixedText(rule.least, 2) +
                           " m)（土質区分 " + fixedText(cls, 0) + "、H = " + n3(calc.conditions.H) +
                           " m は底版下面からの壁高。高さの測り方は要確認、大きい方をとる）",
                       "Df = " + n3(row.value) + " m" + relation(row) + namedLimit(row, " m"), row);
        break;
      }
      case CheckKind::BearingCapacity: {
        h += "<h4>支持力</h4>\n";
        // pc.bearing is empty when the foundation soil was not entered. The test must come before
        // the dereference in the call to bearingBlock.
        if (!pc.bearing) {
          h += "<p class=\"check\">基礎地盤の入力（c_f, phi_f, gamma_f1, gamma_f2, D_f）がないため照査できない。" +
               verdict(row) + "</p>\n";
          break;
        }
        h += bearingBlock(*pc.bearing, m, row);
        break;
      }
      // Rows of the body and of overall stability are passed over here; bodyBlock and overallBlock
      // print them.
      default: break;
    }
  }
  return h;
}

// The row of a check of the body at the section at depth h.
const CheckRow* bodyRow(const Calculation& calc, const PracticeCondition& pc, CheckKind kind, float h) {
  // The depth is matched by exact float equality, so the caller must pass the very value the row
  // holds. A depth such as H/4 worked out another way could differ in its last bit and find
  // nothing. A row with a NaN section never matches.
  for (const CheckRow& row : calc.checkTable)
    if (row.criteria == calc.criteria && row.condition == pc.limits->condition && row.water == pc.water &&
        row.kind == kind && row.section == h)
      return &row;
  return nullptr;
}

// Builds the cell itself because the verdict is markup that td would escape. A missing row gives
// an empty cell, which keeps the columns of the table in line.
std::string verdictCell(const CheckRow* row) {
  if (row == nullptr) return td("");
  return "<td class=\"n\">" + escaped(n3(row->value)) + " " + verdict(*row) + "</td>";
}

// A condition with water: the front level each check was decided at (the
// worst of the levels from 0 to Hw; the body's checks at their deciding
// section), with its value and verdict. The loads and checks below are
// those of the level of the condition's governing row.
// With a residual level the back level is max(Hr, hf), and each row names
// its case: the front water, the residual water, the drawdown's state.
std::string decidingLevels(const PracticeCondition& pc, const Calculation& calc) {
  if (pc.water != WaterCase::Front) return "";
  // Two things must hold for a separate back level: the condition considers residual water and a
  // positive level was entered. Otherwise the back level equals the front level and the two extra
  // columns are left out.
  const bool residual = pc.limits->residualWater && residualLevel(calc.practice.inputs) > 0.0f;
  std::string h =
      "<table class=\"values\">\n<caption>照査ごとの決定水位（前面水位 hf = 0〜Hw、背面水位 " +
      std::string(residual ? "hb = max(Hr, hf)、Hr = " + n3(residualLevel(calc.practice.inputs)) + " m" : "hb = hf") +
      "）</caption>\n<thead><tr><th>照査</th><th>決定水位 hf (m)</th>" +
      (residual ? "<th>背面水位 hb (m)</th><th>水位の状態</th>" : "") + "<th>値と判定</th></tr></thead>\n<tbody>\n";
  for (const CheckRow& row : calc.checkTable) {
    if (row.criteria != calc.criteria || row.condition != pc.limits->condition || row.water != WaterCase::Front)
      continue;
    if (!decidesAmongSections(calc.checkTable, row)) continue;
    std::string name(checkWords(row.kind).japanese);
    // Checks of the whole wall carry NaN as their section, so only checks of the body show a
    // depth.
    if (!std::isnan(row.section)) name += "（h = " + n3(row.section) + " m）";
    h += "<tr>" + td(name) + td(n3(row.level), true);
    // These two cells belong to the two optional header cells above; both depend on the same flag
    // and must change together.
    if (residual) h += td(n3(row.backLevel), true) + td(std::string(waterCaseJapanese(row.waterCase())));
    h += verdictCell(&row) + "</tr>\n";
  }
  return h + "</tbody>\n</table>\n";
}

// A sketch of the water case at the record's level: the wall, the front
// level hf and the back level hb, and the uplift's diagram under the base
// (γw·hf at the toe, γw·hb at the heel), drawn to scale, small and inline.
std::string waterSketch(const PracticeCondition& pc, const DesignConditions& dc) {
  if (pc.water == WaterCase::None) return "";
  const double H = dc.H, B1 = dc.B1, B2 = dc.B2, B = dc.B, hf = pc.level, hb = pc.backLevel;
  // The sum tests four values at once, as a NaN or an infinity in one of them makes the whole sum
  // non-finite. Positive H and B are needed because the scale and the face positions divide by
  // lengths made from them.
  if (!(H > 0 && B > 0) || !std::isfinite(H + B + hf + hb)) return "";
  const double margin = 0.4 * B, span = B + 2 * margin;
  // The base and a margin of 0.4B on either side fill 240 pixels. For B = 3 m the span is 5.4 m
  // and the scale about 44.4 pixels a metre, used in both directions so that slopes stay true.
  const double scale = 240 / span;                          // pixels a metre
  const double deep = std::max(hf, hb) > 0 ? 0.25 * H : 0;  // the uplift's diagram under the base
  // The highest of crest and water levels plus five percent, so a level above the crest still lies
  // within the picture.
  const double top = std::max({H, hf, hb}) * 1.05;
  const auto X = [&](double x) { return fixedText((x + margin) * scale, 1); };
  // Heights are measured up from the underside of the base while SVG counts downwards, hence the
  // subtraction from top. Points below the base simply take a negative y.
  const auto Y = [&](double y) { return fixedText((top - y) * scale, 1); };
  const double gw = pc.loads.gamma_w, most = std::max(hf, hb) * gw;
  // Turns a pressure into a depth below the base, scaled so that the larger end takes the full
  // depth. With H = 4 m, hf = 1 m and hb = 2 m the heel is drawn at −1 m and the toe at −0.5 m.
  // Zero pressure throughout avoids a division by zero.
  const auto uplift = [&](double pressure) { return most > 0 ? -deep * pressure / most : 0.0; };
  std::string h = "<figure class=\"water-case\"><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"" +
                  fixedText((top + deep + 0.1 * H) * scale, 0) + "\" role=\"img\" aria-label=\"水位の状態\">\n";
  h += "<polygon points=\"" + X(0) + "," + Y(0) + " " + X(B1) + "," + Y(H) + " " + X(B1 + B2) + "," + Y(H) + " " +
       X(B) + "," + Y(0) + "\" fill=\"#ddd\" stroke=\"#333\"/>\n";
  const auto line = [&](double x0, double x1, double y, const char* colour) {
    h += "<line x1=\"" + X(x0) + "\" y1=\"" + Y(y) + "\" x2=\"" + X(x1) + "\" y2=\"" + Y(y) + "\" stroke=\"" + colour +
         "\" stroke-width=\"2\"/>\n";
  };
  // The water line runs from the margin to the sloping front face, which at height hf lies at
  // B1·hf/H: for B1 = 1 m, H = 4 m and hf = 2 m it ends at 0.5 m. The ratio is held at 1 so that
  // water above the crest stops at the crest's edge.
  line(-margin, B1 * std::min(hf / H, 1.0), hf, "#1f6fb2");
  // The same for the back face, measured from the heel: the face leans in by B − B1 − B2 over the
  // full height.
  line(B - (B - B1 - B2) * std::min(hb / H, 1.0), B + margin, hb, "#1f6fb2");
  h += "<polygon points=\"" + X(0) + "," + Y(0) + " " + X(B) + "," + Y(0) + " " + X(B) + "," + Y(uplift(gw * hb)) +
       " " + X(0) + "," + Y(uplift(gw * hf)) + "\" fill=\"#cfe3f3\" stroke=\"#1f6fb2\"/>\n";
  const auto label = [&](double x, double y, const std::string& text, const char* anchor) {
    h += "<text x=\"" + X(x) + "\" y=\"" + Y(y) + "\" font-size=\"10\" text-anchor=\"" + anchor + "\">" +
         escaped(text) + "</text>\n";
  };
  label(-margin, hf + 0.03 * H, "hf = " + n3(pc.level), "start");
  label(B + margin, hb + 0.03 * H, "hb = " + n3(pc.backLevel), "end");
  label(B / 2, -deep - 0.08 * H,
        "揚圧力 " + n3(store(ext(gw) * ext(pc.level))) + "〜" + n3(store(ext(gw) * ext(pc.backLevel))) + " kN/m²",
        "middle");
  // Equal levels are tested first, so the triangle is named only when the front is dry and the
  // back is not. The levels are floats widened to double, which is exact, so equality here means
  // equality in the record.
  const std::string_view shape = hb == hf ? "等分布" : hf == 0 ? "三角形分布" : "台形分布";
  return h + "</svg><figcaption>水位の状態：" +
         escaped(std::string(waterCaseJapanese(waterCaseAt(pc.water, pc.level, pc.backLevel)))) +
         "（前面水位 hf、背面水位 hb、底版下の揚圧力 " + std::string(shape) + "）</figcaption></figure>\n";
}

// The chart of each check against the front level of a condition with water.
const drawing::Drawing* levelChart(const drawing::Figures& figures, const PracticeCondition& pc) {
  if (pc.water != WaterCase::Front) return nullptr;
  // The chart is found by its id and not by position, so the prefix and conditionKey must agree
  // with the ids given to the drawings. When nothing matches, the caller skips the figure and its
  // number is not used up.
  const std::string id = "front-levels-" + std::string(conditionKey(pc.limits->condition));
  for (const drawing::Drawing& d : figures.levels)
    if (d.id == id) return &d;
  return nullptr;
}

// The body at its sections: the allowable stresses, the forces on each
// section and its stresses with their verdicts.
std::string bodyBlock(const PracticeCondition& pc, const Calculation& calc) {
  const CriteriaProfile& p = *calc.practice.profile;
  const BodyAllowable& a = pc.allowable;
  const float factor = pc.limits->bodyFactor;
  std::string h = "<h4>躯体の応力度</h4>\n";
  // Shows each allowable stress twice, in N/mm² as the rule gives it and in kN/m² as the limit set
  // against the edge stresses, whose table is in kN/m².
  h += "<p class=\"formula\">" +
       escaped("σca = " + allowableText(p.body.compression, factor) + " = " + fixedText(a.compression, 4) +
               " N/mm² = " + n3(a.compressionLimit) + " kN/m²、σta = " + allowableText(p.body.tension, factor) + " = " +
               fixedText(a.tension, 4) + " N/mm² = " + n3(a.tensionLimit) +
               " kN/m²（σck = " + n3(concreteStrength(calc.practice.inputs)) + " N/mm²）") +
       "</p>\n";
  // These two flags choose the optional columns in the header and again in every row below, so a
  // column added to one must be added to the other under the same flag.
  const bool water = pc.water != WaterCase::None;
  const bool seismic = pc.loads.KH > 0.0f;
  h += "<table class=\"grid loads\">\n<caption>断面より上の部分に作用する力（x, y は断面の前面端から）</caption>\n"
       "<thead><tr><th>h<br>(m)</th><th>b<br>(m)</th><th>自重 W′<br>(kN/m)</th><th>Pah<br>(kN/m)</th>"
       "<th>Pav<br>(kN/m)</th><th>x<br>(m)</th><th>y<br>(m)</th>";
  if (seismic) h += "<th>kh·W′<br>(kN/m)</th>";
  if (water)
    h += "<th>hw′<br>(m)</th><th>Ps<br>(kN/m)</th><th>Ww<br>(kN/m)</th><th>hb′<br>(m)</th><th>Pb<br>(kN/m)</th>";
  if (water && seismic) h += "<th>Pd<br>(kN/m)</th>";
  h += "<th>N<br>(kN/m)</th><th>M<br>(kN·m/m)</th></tr></thead>\n<tbody>\n";
  // Goes by index because the weights of the upper parts sit in a parallel array; entry k there
  // and section k of the condition must describe the same depth.
  for (std::size_t k = 0; k < kBodySections; ++k) {
    const SectionStress& st = pc.sections[k];
    const ToeMoments& m = st.loads;
    h += "<tr>" + td(n3(st.part.h), true) + td(n3(st.part.b), true) + td(n3(calc.practice.body.weight[k].W), true) +
         td(n3(st.thrust.Pah), true) + td(n3(st.thrust.Pav), true) + td(n3(st.thrust.x), true) +
         td(n3(st.thrust.y), true);
    if (seismic) h += td(n3(m.Hk), true);
    if (water)
      h += td(n3(m.hw), true) + td(n3(m.Ps), true) + td(n3(m.Ww), true) + td(n3(m.hb), true) + td(n3(m.Pb), true);
    if (water && seismic) h += td(n3(m.Pd), true);
    h += td(n3(st.N), true) + td(n3(st.M), true) + "</tr>\n";
  }
  h += "</tbody>\n</table>\n";
  // For N = 100 kN/m, b = 2 m and M = 10 kN·m/m the edges are 50 ± 60/4, thus 65 in front and 35
  // at the back. M is positive when it turns towards the front, which is why the front takes the
  // plus sign.
  h += "<table class=\"grid\">\n<caption>縁応力度 σ = N/b ± 6M/b²（kN/m²、圧縮を正）</caption>\n"
       "<thead><tr><th>h (m)</th><th>σ 前面</th><th>σ 背面</th><th>圧縮 σc ≦ σca</th><th>引張り σt ≦ σta</th>"
       "</tr></thead>\n<tbody>\n";
  for (const SectionStress& st : pc.sections)
    h += "<tr>" + td(n3(st.part.h), true) + td(n3(st.front), true) + td(n3(st.back), true) +
         verdictCell(bodyRow(calc, pc, CheckKind::BodyCompression, st.part.h)) +
         verdictCell(bodyRow(calc, pc, CheckKind::BodyTension, st.part.h)) + "</tr>\n";
  return h + "</tbody>\n</table>\n";
}

// The slices a table shows: the first, the last and the three that drive
// the most, in their order.
std::vector<std::size_t> shownSlices(const overall::SlicedCircle& sc, const overall::Circle& c, float kh) {
  std::vector<std::size_t> order(sc.count);
  for (std::size_t i = 0; i < sc.count; ++i) order[i] = i;
  // Sorts the indices, not the slices, by falling driving term. Being stable, the sort keeps the
  // lower index first among equal terms, so the choice does not vary between runs.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return overall::sliceTerms(sc.slices[a], c, kh).driving > overall::sliceTerms(sc.slices[b], c, kh).driving;
  });
  // Needs at least one slice, as the count is unsigned and subtracting 1 from zero would wrap
  // around.
  std::vector<std::size_t> shown{0, sc.count - 1};
  for (std::size_t k = 0; k < std::min<std::size_t>(3, order.size()); ++k) shown.push_back(order[k]);
  // The first or last slice may also be among the three largest, so the list is sorted and doubles
  // are removed; unique drops only neighbours, hence the sort. Of 30 slices with 29, 28 and 27
  // driving most, {0, 29, 29, 28, 27} becomes {0, 27, 28, 29}.
  std::sort(shown.begin(), shown.end());
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  return shown;
}

// The overall stability of a condition case: the check, the figure of the
// critical circle and the table of its slices.
std::string overallBlock(const Calculation& calc, std::size_t index, const drawing::Figures& figures, int& figure) {
  // The case, its check row and its figure are tied by index: the case names its row in the check
  // table through oc.row, and the same index picks its drawing.
  const OverallCase& oc = calc.practice.overall[index];
  const CheckRow& row = calc.checkTable[oc.row];
  const std::string name = std::string(conditionWords(oc.condition).japanese) + (oc.water ? "・水位あり" : "");
  std::string h = "<h4>全体安定（円弧すべり）　" + escaped(name) + "　kh = " + n3(oc.KH) + "</h4>\n";
  // The reasons are tried in order: the search was skipped as not needed, then no slip circle with
  // a factor was found, and missing soil inputs for what remains. The early return keeps an absent
  // circle from being sliced below.
  if (!oc.evaluated) {
    const char* why = !oc.needed ? "他の照査を満たさないため、円弧の探索を省いた（不要）。"
                      : unevaluatedReason(calc, row) == UnevaluatedReason::NoSlipCircle
                          ? "探索の範囲に安全率の求まるすべり円がないため照査できない。"
                          : "基礎地盤の入力（c_f, phi_f, gamma_f1, gamma_f2, D_f）がないため照査できない。";
    h += "<p class=\"check\">" + escaped(why) + verdict(row) + "</p>\n";
    return h;
  }
  // The search result holds the circle and its range but the slices are worked out again here. The
  // sums printed below therefore agree with the row's factor only while the search uses the same
  // section, slicing and coefficient.
  const overall::GroundSection g = overallSection(calc.conditions, calc.practice.inputs, oc);
  const overall::Circle& c = oc.search.circle;
  const overall::SlicedCircle sc = overall::sliceCircle(g, c);
  const overall::SliceSums sums = overall::fellenius(sc, c, oc.KH);
  const overall::SearchRange& r = oc.search.range;
  h += "<p class=\"formula\">" +
       escaped("Fs = Σ{c·l + [(W − u·b)·cos α − kh·W·sin α]·tan φ} / Σ{W·sin α + kh·W·h/r}（修正フェレニウス法）") +
       "</p>\n";
  h += "<p>" +
       escaped("臨界円：中心 (" + n3(c.x) + ", " + n3(c.y) + ") m、半径 R = " + n3(c.radius) + " m（つま先から）、" +
               "出口 x = " + n3(sc.xFront) + "〜" + n3(sc.xBack) + " m、分割 " + std::to_string(sc.count) + " 片" +
               (oc.water ? "、水位 hf = hb = " + n3(oc.level) + " m" : "") + "。探索範囲：中心 x = " + n3(r.xMin) +
               "〜" + n3(r.xMax) + " m、y = " + n3(r.yMin) + "〜" + n3(r.yMax) + " m、最下点の深さ 0〜" +
               n3(r.depthMax) + " m" + (oc.search.onEdge ? "（最小が範囲の端：警告）" : "")) +
       "</p>\n";
  h += "<table class=\"grid\">\n<caption>分割片（最初、最後と滑動側に最も大きく働く 3 片）</caption>\n"
       "<thead><tr><th>No.</th><th>x (m)</th><th>b (m)</th><th>W (kN/m)</th><th>sin α</th><th>cos α</th>"
       "<th>u (kN/m²)</th><th>c (kN/m²)</th><th>φ (°)</th><th>l (m)</th><th>抵抗 c·l + N′·tan φ (kN/m)</th>"
       "<th>滑動 W·sin α + kh·W·h/r (kN/m)</th></tr></thead>\n<tbody>\n";
  // Slices are numbered from 1 on the page while the index starts at 0.
  for (std::size_t i : shownSlices(sc, c, oc.KH)) {
    const overall::Slice& sl = sc.slices[i];
    const overall::SliceTerms t = overall::sliceTerms(sl, c, oc.KH);
    h += tr({td(std::to_string(i + 1), true), td(n3(sl.x), true), td(n3(sl.b), true), td(n3(sl.W), true),
             td(fixedText(sl.sinA, 4), true), td(fixedText(sl.cosA, 4), true), td(n3(sl.u), true), td(n3(sl.c), true),
             td(fixedText(sl.phi, 2), true), td(n3(sl.l), true), td(n3(t.resisting), true), td(n3(t.driving), true)});
  }
  // The totals cover all slices and not just the rows shown, as the label says. The label spans
  // the ten columns before the resisting and driving terms, so a column added to the table changes
  // the span.
  h += "<tr class=\"sum\"><td colspan=\"10\">" + escaped("計（全 " + std::to_string(sc.count) + " 片）") + "</td>" +
       td(n3(sums.resisting), true) + td(n3(sums.driving), true) + "</tr>\n</tbody>\n</table>\n";
  // The factor is the quotient of the two totals: 1200 / 800 kN/m gives 1.5. Bishop's value is
  // given for reference and takes no part in the comparison.
  h += checkLine("Fs = " + n3(sums.resisting) + " / " + n3(sums.driving) +
                     "（簡易ビショップ法、参考：Fs = " + n3(oc.search.FsBishop) + "）",
                 "Fs = " + n3(row.value) + relation(row) + fixedText(row.limit, 2), row);
  // The figures are indexed by case, so an unevaluated case that returned above does not shift the
  // drawings of later ones.
  if (index < figures.overall.size())
    h += figureBlock(figures.overall[index], figure++, "円弧すべりの臨界円と探索範囲（" + name + "）");
  return h;
}

}  // namespace

// Returns an empty string when no practice profile was chosen, leaving the figure number
// untouched. On return `figure` is the next free number, so the caller can go on numbering from
// it.
std::string practiceChapter(const Calculation& calc, const drawing::Figures& figures, int chapter, int& figure) {
  const PracticeResult& pr = calc.practice;
  if (pr.profile == nullptr) return "";
  const CriteriaProfile& p = *pr.profile;
  std::string h = "<section id=\"practice\">\n<h2 class=\"chapter\">" + std::to_string(chapter) +
                  ". 現行基準による照査　" + escaped(std::string(p.japanese)) + "</h2>\n";
  // Refers back to the chapters before this one: as chapter 5 it reads "1〜4".
  h += "<p>1〜" + std::to_string(chapter - 1) + " 章の設計条件、自重と土圧を用いて " +
       escaped(std::string(p.japanese)) +
       " の照査を行う。総合判定と判定一覧はこの章の照査による。各照査の出典は判定一覧と適用基準に示す。</p>\n";
  h += "<div class=\"columns\">\n" + limitsTable(p) + inputsTable(p, pr.inputs, calc.conditions.gamma_d) + "</div>\n";
  h += "<h3>計算の仮定</h3>\n" + assumptions(p);
  // Each counter moves only for conditions that have such a figure, so the lists must hold their
  // drawings in the order of the conditions, with none for a condition that is skipped.
  std::size_t reaction = 0, body = 0;  // the next of figures.practice and figures.body
  for (std::size_t i = 0; i < pr.count; ++i) {
    const PracticeCondition& pc = pr.conditions[i];
    const ToeMoments& m = pc.loads;
    // The back level appears only when it stands above the front level. With both at 1 m the
    // heading gives hw alone, and with a dry front and 0.8 m behind it gives hb alone.
    h += "<h3>" + escaped(conditionName(pc, calc)) + "　kh = " + n3(m.KH) +
         (m.hw > 0.0f ? "、hw = " + n3(m.hw) + " m" : "") + (m.hb > m.hw ? "、hb = " + n3(m.hb) + " m" : "") +
         "</h3>\n";
    // The note does not end the block: forces and checks still follow, marked by it as reference
    // values, and the figure counters go on in step.
    if (pc.beyondSlipPlane)
      h += "<p class=\"note\"><span class=\"ng\">未照査</span>" +
           escaped(
               "：背面の傾きが第 2 すべり面の角度 θ2 を超えるため、壁背面の試行くさびはこの条件の土圧を与えない。"
               "この条件の照査は行わない（警告 second-slip-plane）。以下の数値は参考。") +
           "</p>\n";
    h += decidingLevels(pc, calc);
    h += waterSketch(pc, calc.conditions);
    if (const drawing::Drawing* chart = levelChart(figures, pc))
      h += figureBlock(*chart, figure++, "前面水位と各照査の照査比（" + conditionName(pc, calc) + "、■ 決定水位）");
    // Drawdown has a fixed state, so it is described as such; with other water cases the text
    // names the level of the governing check, because the forces below hold for that level only.
    if (pc.water == WaterCase::Drawdown)
      h += "<p>急速水位低下：前面水位が底版下面まで下がり（hf = 0）、背面に残留水位 hb = Hr = " +
           escaped(n3(pc.backLevel)) + " m が残る。揚圧力はかかとで γw·hb、つま先で 0 の三角形分布。" +
           (pc.limits->overallFactor > 0.0f
                ? "円弧すべりは水位を水平な 1 面で扱うため、この場合の全体安定は照査しない（未対応）。"
                : "") +
           "</p>\n";
    else if (pc.water != WaterCase::None)
      h += "<p>以下の力と照査は、この条件の支配的な照査が決まる水位 hf = " + escaped(n3(pc.level)) +
           " m（背面水位 hb = " + escaped(n3(pc.backLevel)) + " m）でのもの。</p>\n";
    if (pc.limits->wholeWall) {
      h += "<p>土圧 Pa = " + escaped(n3(pc.thrust.Pa)) + " kN/m（ω = " + std::to_string(pc.thrust.omega) +
           "°）、Pah = " + escaped(n3(pc.thrust.Pah)) + "、Pav = " + escaped(n3(pc.thrust.Pav)) + " kN/m</p>\n";
      h += forcesTable(pc, calc);
      // When no part of the base is in compression there is no peak pressure or contact width to
      // print, and a sentence says so instead.
      h += "<p class=\"check\">" +
           escaped("e = " + n3(m.e) + " m、B′ = B − 2|e| = " + n3(m.Bprime) + " m" +
                   (m.reaction.exists
                        ? "、q_max = " + n3(m.reaction.qmax) + " kN/m²（接地幅 " + n3(m.reaction.width) + " m）"
                        : "、底版に圧縮を受ける部分がない")) +
           "</p>\n";
      h += checks(pc, calc);
      // The bound is tested before the counter moves, so a report made without these drawings
      // still prints its checks, and no figure number is lost.
      if (reaction < figures.practice.size())
        h += figureBlock(figures.practice[reaction++], figure++,
                         "引張りを考えない地盤反力（" + conditionName(pc, calc) + "）");
    } else {
      h += "<p>この条件では躯体の応力度のみを照査する。</p>\n";
    }
    // Independent of the whole-wall branch: a condition can have both blocks or the body's alone.
    if (pc.body) {
      h += bodyBlock(pc, calc);
      if (body < figures.body.size())
        h += figureBlock(figures.body[body++], figure++, "躯体の応力度（" + conditionName(pc, calc) + "）");
    }
  }
  if (pr.overallCount > 0) {
    h += "<h3>全体安定（円弧すべり）</h3>\n<p>" +
         escaped(
             "擁壁と基礎地盤を一体とした円弧すべりの安全率を修正フェレニウス法（分割法）で求める。"
             "擁壁は剛な重い物体とし、円弧は底版の下を通るものに限る。前面の地盤は根入れ深さ D_f の水平面とし、"
             "前面の斜面は扱わない。背面土の粘着力は 0 とする。簡易ビショップ法の値は参考。") +
         "</p>\n";
    // Cases follow the conditions in a section of their own and continue the same figure
    // numbering.
    for (std::size_t i = 0; i < pr.overallCount; ++i) h += overallBlock(calc, i, figures, figure);
  }
  return h + "</section>\n";
}

}  // namespace gw::html
