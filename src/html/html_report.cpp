/*
 * Writes the whole calculation report as one HTML string. htmlReport wraps reportBody in the head
 * and the closing tags; reportBody appends cover, verdict summary, warnings, numbered chapters and
 * appendices in reading order. The main branch is whether the calculation has a criteria profile:
 * without one the classic checks are chapters of the report, with one they move to a reference
 * section behind the profile's own chapter. Chapter, figure and appendix numbers are partly
 * literals in the text, so a change of order must be carried through all of them.
 */
#include "html/html_report.h"

#include <algorithm>
#include <array>

#include "calculation/unevaluated_reason.h"
#include "drawing/svg_writer.h"
#include "html/cover.h"
#include "html/practice_chapter.h"
#include "html/report_chapters.h"
#include "html/report_style.h"
#include "html/verdicts.h"
#include "model/classic_limits.h"
#include "model/condition_words.h"
#include "model/criteria_profiles.h"
#include "model/practice_inputs.h"
#include "textio/number_text.h"

namespace gw::html {

namespace {

// The verdict's words, the ※ in red: "OK", "OK※", "NG", "未照査".
std::string verdictWordsHtml(RowVerdict verdict) {
  // find looks for the whole byte sequence of ※. Only the text before the mark is kept, so words
  // that follow it would be lost.
  std::string words(verdictWords(verdict).page);
  const std::size_t mark = words.find("※");
  if (mark == std::string::npos) return words;
  return words.substr(0, mark) + "<span class=\"ng\">※</span>";
}

// PrintedOnly counts as "ok" here and is set apart only by its red ※; NotEvaluated falls to "ng"
// with the failures.
std::string verdictClass(RowVerdict verdict) {
  return verdict == RowVerdict::Pass || verdict == RowVerdict::PrintedOnly ? "ok" : "ng";
}

std::string verdictMark(const Verdict& v) {
  return "<span class=\"" + verdictClass(v.verdict) + "\">" + verdictWordsHtml(v.verdict) + "</span>";
}

std::string summarySection(const Calculation& calc) {
  const VerdictSummary s = summarizeVerdicts(calc);
  const CriteriaProfile* profile = calc.practice.profile;
  std::string h = "<section id=\"summary\">\n<h2>判定一覧" +
                  (profile ? "（" + escaped(std::string(profile->japanese)) + "）" : std::string()) + "</h2>\n";
  if (profile)
    h += "<p class=\"formula\">" + escaped(std::string(profile->japanese)) +
         " による照査（5 章）。従来の照査は参考として付録に示す。</p>\n";
  const Verdict& g = s.verdicts[s.governing];
  // The sentence is escaped in one piece, which turns a relation such as "<" into an entity;
  // verdictMark is added outside because it is markup itself.
  h += "<p class=\"governing\">最も余裕の小さい照査: " +
       escaped(g.condition + " " + g.check + " " + (g.symbol.empty() ? g.value : g.symbol + " = " + g.value) + " " +
               g.relation + " " + g.limit) +
       " " + verdictMark(g) + "（照査比 " + fixedText(g.row->ratio, 2) + "）</p>\n";
  h +=
      "<table class=\"summary\">\n<thead><tr><th>条件</th><th>照査</th><th>値</th><th></th><th>限界値</th><th>単位</th>"
      "<th>判定</th><th>照査比</th>" +
      std::string(profile ? "<th>出典</th>" : "") + "</tr></thead>\n<tbody>\n";
  // Both are gathered while the rows are written and decide which notes follow the table.
  bool anyPrintedOnly = false;
  std::array<bool, kUnevaluatedReasons> unevaluated{};  // by UnevaluatedReason
  for (std::size_t i = 0; i < s.verdicts.size(); ++i) {
    const Verdict& v = s.verdicts[i];
    anyPrintedOnly = anyPrintedOnly || v.verdict == RowVerdict::PrintedOnly;
    // The reason's enum value is the index, so the enumerators must run from 0 and stay below
    // kUnevaluatedReasons.
    if (v.verdict == RowVerdict::NotEvaluated)
      unevaluated[static_cast<std::size_t>(unevaluatedReason(calc, *v.row))] = true;
    // Matched by index and not by ratio, so a tie still highlights a single row.
    h += i == s.governing ? "<tr class=\"governing\">" : "<tr>";
    h += "<td>" + escaped(v.condition) + "</td><td>" + escaped(v.check) + "</td><td class=\"n\">" +
         escaped(v.symbol.empty() ? v.value : v.symbol + " = " + v.value) + "</td><td>" + escaped(v.relation) +
         "</td><td>" + escaped(v.limit) + "</td><td class=\"unit\">" + escaped(v.unit) + "</td><td class=\"" +
         verdictClass(v.verdict) + "\">" + verdictWordsHtml(v.verdict) + "</td><td class=\"n\">" +
         (v.row->evaluated ? fixedText(v.row->ratio, 2) : "—") + "</td>" +
         (profile ? "<td class=\"source\">" + citation(*profile, v.row->kind) + "</td>" : std::string()) + "</tr>\n";
  }
  h += "</tbody>\n</table>\n<p class=\"formula\">" + escaped(ratioNote(calc.criteria)) + "</p>\n";
  // Each reason's sentence appears once, in enum order, however many rows share it. The closing
  // sentence then depends on the outcome: Incomplete says that the decision is open, anything else
  // that a failed check has already settled it as NG.
  if (std::find(unevaluated.begin(), unevaluated.end(), true) != unevaluated.end()) {
    h += "<p class=\"formula\"><span class=\"ng\">未照査</span> ";
    for (std::size_t r = 0; r < unevaluated.size(); ++r)
      if (unevaluated[r]) h += escaped(std::string(unevaluatedWords(static_cast<UnevaluatedReason>(r)).sentence));
    h += calc.decision.outcome == Outcome::Incomplete ? "判定は完了していません。</p>\n"
                                                      : "満たさない照査があるため、判定は NG です。</p>\n";
  }
  if (anyPrintedOnly)
    h += "<p class=\"formula\"><span class=\"ng\">※</span> 値と限界値の比較は OK ですが、照査比が 1 を超えるか負"
         "（e "
         "の符号を考えない照査、負の地盤反力）、または入力が物理的な範囲の外です。注意事項を参照してください。</p>\n";
  return h + "</section>\n";
}

// The warnings that concern the classic method's own assumptions (its
// water, its trapezoid of ground reaction with tension): under a profile
// they go with the classic calculation into the appendix, where they do
// not contradict the profile's chapter.
bool aboutClassicMethod(WarningCode code) {
  // A code not named here falls to the default and so to the main warnings box; a new warning
  // about the classic method has to be added to the list to move to the appendix under a profile.
  switch (code) {
    case WarningCode::SeismicWaterIgnored:
    case WarningCode::WaterPressureUnit:
    case WarningCode::HeelTension:
    case WarningCode::ToeTension:
    case WarningCode::ResultantOutsideBase:
    case WarningCode::EccentricityHeelSide: return true;
    default: return false;
  }
}

// The warnings in Japanese, each with its code; `classic` picks those
// about the classic method (true) or the others (false), all of them when
// there is no profile.
std::string warningsBox(std::span<const Warning> warnings, const Calculation& calc, bool classic,
                        const std::string& heading, const std::string& id) {
  // Without a profile the filter is skipped and `classic` has no effect, so reportBody calls this
  // once in that case and twice under a profile, where the two calls split the warnings between
  // them.
  std::string items;
  for (const Warning& w : warnings) {
    if (calc.practice.profile != nullptr && aboutClassicMethod(w.code) != classic) continue;
    // Each sentence names its condition (常時：, 地震時：) itself.
    items += "<li>" + escaped(w.japanese) + " <span class=\"en\">(" + escaped(std::string(warningCodeName(w.code))) +
             ")</span></li>\n";
  }
  // With no items there is no section, so no heading stands over an empty list.
  if (items.empty()) return "";
  return "<section class=\"warnings\" id=\"" + id + "\">\n<h2>" + heading + "</h2>\n<ul>\n" + items +
         "</ul>\n</section>\n";
}

// The angle is widened to double before it is multiplied, so the conversion adds no float
// rounding; 0.5 rad is about 28.65°.
std::string degrees(float radians) { return fixedText(double(radians) * (180 / 3.14159265358979323846), 2) + "°"; }

// The rows of a search whose plane met the embankment slope below its top.
std::string slopeRows(const WedgeSearch& s, const DesignConditions& dc) {
  // 0 can stand for "no row yet" because the search begins at 10°. Only the ends are kept: rows at
  // 30, 31 and 32 give "ω = 30〜32°", a single row "ω = 30°", and a gap between the ends would not
  // show.
  int first = 0, last = 0;
  for (const WedgeRow& r : s.rows)
    if (dc.Ho != 0 && !(r.l2 < 0) && r.l3 == 0 && r.lh != dc.Ho) {
      if (first == 0) first = r.omega;
      last = r.omega;
    }
  if (first == 0) return "";
  return "ω = " + std::to_string(first) + (last != first ? "〜" + std::to_string(last) : "") + "°";
}

// Sets out the angles each search used and the assumptions of the classic method. The angles are
// read from the finished searches, not derived again, so they are the stored values the
// calculation worked with.
std::string basisSection(const Calculation& calc) {
  const WedgeAngles& n = calc.normal.wedge.angles;
  const WedgeAngles& s = calc.seismic.wedge.angles;
  std::string h = "<section class=\"basis\" id=\"basis\">\n<h2>計算の前提</h2>\n<h3>計算に用いた角度</h3>\n";
  h += "<table class=\"grid\">\n<thead><tr><th></th><th>常時</th><th>地震時</th></tr></thead>\n<tbody>\n";
  h += "<tr><td>内部摩擦角 φ</td><td class=\"n\">" + degrees(n.phi) + "</td><td class=\"n\">" + degrees(s.phi) +
       "</td></tr>\n";
  h += "<tr><td>壁面摩擦角 δ（常時 2φ/3、地震時 φ/2）</td><td class=\"n\">" + degrees(n.delta) +
       "</td><td class=\"n\">" + degrees(s.delta) + "</td></tr>\n";
  h += "<tr><td>背面の傾き α = tan⁻¹(B3 / H)</td><td class=\"n\">" + degrees(n.alpha) + "</td><td class=\"n\">" +
       degrees(s.alpha) + "</td></tr>\n";
  h += "<tr><td>地震合成角 θ = tan⁻¹ KH</td><td class=\"n\">" + degrees(n.theta) + "</td><td class=\"n\">" +
       degrees(s.theta) + "</td></tr>\n";
  const std::string normalSlope = slopeRows(calc.normal.wedge, calc.conditions);
  const std::string seismicSlope = slopeRows(calc.seismic.wedge, calc.conditions);
  // The β row appears when a plane of either search meets the slope. Its label has room for one
  // range of ω, the normal condition's when there is one and the seismic one's otherwise; a dash
  // marks the condition whose planes do not meet the slope.
  if (!normalSlope.empty() || !seismicSlope.empty())
    h += "<tr><td>盛土勾配 β = tan⁻¹(1 / N)（すべり面が法面と交わる " +
         escaped(normalSlope.empty() ? seismicSlope : normalSlope) + "）</td><td class=\"n\">" +
         (normalSlope.empty() ? "—" : degrees(n.beta)) + "</td><td class=\"n\">" +
         (seismicSlope.empty() ? "—" : degrees(s.beta)) + "</td></tr>\n";
  // The sentences up to the limits are fixed text. They do not follow the calculation, so a change
  // to its method has to be repeated here by hand.
  h += "</tbody>\n</table>\n<h3>計算方法の仮定</h3>\n<ul>\n";
  h += "<li>主働土圧は試行くさび法で求める。かかとから立ち上がるすべり面を ω = 10°〜80° の 1° ごとに試し、"
       "土圧が初めて減少する直前の値を最大とする。</li>\n";
  h += "<li>壁面摩擦角 δ は常時 2φ/3、地震時 φ/2 とする。土圧は背面の法線から δ 傾き、"
       "水平成分 Pa・cos(δ + α)、鉛直成分 Pa・sin(δ + α) とする。</li>\n";
  h += "<li>土圧の作用位置は壁高の 1/3 の高さ y = H/3、背面上の x = B − y tan α とする。</li>\n";
  h += "<li>上載荷重 q は常時のみ、盛土天端（盛土がない場合は水平長さ L より後ろ）に作用させる。"
       "地震時は上載荷重を考えず、壁体に慣性力 KH・W を作用させる。</li>\n";
  h += "<li>外水位 Hw による浮力と水圧は常時のみ考え、地震時は考えない。"
       "水圧は Pw = hw²/2（水の単位重量を乗じない式のまま）とする。</li>\n";
  h += "<li>地盤反力は台形分布 Q = ΣV/B・(1 ± 6e/B) とする（常時は浮力を除かない鉛直力による）。"
       "かかと側が負となる場合も引張りを考えた値のまま照査する。</li>\n";
  // The limits in the last sentence are taken from the constants, so they follow a change there.
  // The signs are written as entities because this text does not pass through escaped.
  const ClassicLimits& normal = classicLimits(StabilityCase::Normal);
  const ClassicLimits& seismic = classicLimits(StabilityCase::Seismic);
  h += "<li>照査: 転倒 e &lt; B/" + fixedText(normal.eDivisor, 0) + "（常時）、B/" + fixedText(seismic.eDivisor, 0) +
       "（地震時）。滑動 Fs &gt; " + fixedText(normal.slidingFactor, 2) + "（常時）、" +
       fixedText(seismic.slidingFactor, 2) + "（地震時）。地盤反力 Q &lt; Qa（常時）、Qae（地震時）。浮力 FS &gt; " +
       fixedText(kBuoyancyFactor, 2) + "。</li>\n";
  return h + "</ul>\n</section>\n";
}

// The profile's own searches, each in an appendix of its own: the large
// earthquake's, and for each condition that checks the body the search of
// the part above each section (at the base joint the wall's own search,
// shown above).
std::string practiceWedgeTables(const Calculation& calc) {
  const CriteriaProfile* profile = calc.practice.profile;
  if (profile == nullptr) return "";
  std::string h;
  // The lettering starts at C because reportBody uses A and B for the normal and the seismic
  // table.
  char letter = 'C';
  for (const ProfileCondition& c : profile->conditions)
    if (c.kh == SeismicCoefficient::KH_large && c.wholeWall)
      h += "<section id=\"appendix-large-earthquake\">\n" +
           wedgeTable("wedge-table-large-earthquake",
                      std::string("付録 ") + letter++ + "　試行くさび法の計算表（" +
                          std::string(conditionWords(c.condition).japanese) +
                          "、kh = " + fixedText(largeEarthquakeKH(calc.practice.inputs), 3) + "）",
                      true, calc.largeEarthquake) +
           "</section>\n";
  // Each condition that checks the body takes one letter, and its sections are numbered under it.
  // If a large earthquake table has taken C, the first such condition gives D-1, D-2 and so on,
  // the next E-1.
  for (const ProfileCondition& c : profile->conditions) {
    // Skipping here also skips the ++letter below, so a condition without a body check leaves no
    // gap in the letters.
    if (c.bodyFactor <= 0.0f) continue;
    // The last section is left out because it is the base joint. Written as k + 1 < kBodySections,
    // the bound cannot wrap around below zero as an unsigned subtraction could.
    for (std::size_t k = 0; k + 1 < kBodySections; ++k) {
      // The search is requested anew for each condition and section while the report is written;
      // it is not read from a stored result as largeEarthquake is.
      const WedgeSearch search = sectionSearch(calc, c.kh, k);
      const std::string condition(conditionWords(c.condition).japanese);
      h += "<section class=\"appendix-section\">\n" +
           wedgeTable("wedge-table-section",
                      std::string("付録 ") + letter + "-" + std::to_string(k + 1) +
                          "　試行くさび法の計算表（躯体 h = " + fixedText(calc.practice.body.part[k].h, 3) +
                          " m より上、" + condition + "）",
                      c.kh != SeismicCoefficient::None, search) +
           "</section>\n";
    }
    ++letter;
  }
  return h;
}

std::string figure(const drawing::Drawing& d, int number, const std::string& caption) {
  return figureBlock(d, number, caption);
}

}  // namespace

// Leaves <body> open for the caller to close. The title is escaped, but pageStyle goes in as
// markup and must be complete <style> elements; it comes after the report's style, so its rules
// win where both set the same property with equal weight.
std::string reportHead(const std::string& title, const std::string& pageStyle) {
  return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped(title) +
         "</title>\n<style>\n" + reportStyle() + "</style>\n" + pageStyle + "</head>\n<body>\n";
}

std::string htmlReport(const Calculation& calc, std::span<const Warning> warnings, const drawing::Figures& figures,
                       const ReportSource& source) {
  const std::string title = source.title.empty() ? std::string("重力式擁壁の設計計算") : std::string(source.title);
  // pageMarginStyle is called without a page name, so the margins apply to every page of this
  // single report.
  return reportHead(title + " — " + std::string(source.designFile), pageMarginStyle(source)) +
         reportBody(calc, warnings, figures, source) + "</body>\n</html>\n";
}

// Returns the content between the body tags, without head or closing tags, so that it can be
// placed in a larger document. Several pieces are built first and appended later, because their
// place depends on the profile but their figure numbers must be settled beforehand.
std::string reportBody(const Calculation& calc, std::span<const Warning> warnings, const drawing::Figures& figures,
                       const ReportSource& source) {
  const DesignConditions& dc = calc.conditions;
  const bool profile = calc.practice.profile != nullptr;
  std::string h = coverBlock(calc, source);
  h += summarySection(calc);
  // With `classic` false this box holds all warnings when there is no profile, and only those not
  // about the classic method when there is one.
  h += warningsBox(warnings, calc, false, "注意事項", "warnings");

  const auto chapter = [](int number, const std::string& name) {
    return "<h2 class=\"chapter\">" + std::to_string(number) + ". " + name + "</h2>\n";
  };
  // The classic chapters keep the numbers of the classic report; under a
  // profile, in the reference appendix, marked as its chapters.
  const auto classicChapter = [&](int number, const std::string& name) {
    return profile ? "<h2 class=\"chapter\">参考 " + std::to_string(number) + ". " + name + "</h2>\n"
                   : chapter(number, name);
  };
  // Under a profile the classic figures follow the profile's chapter's in
  // the appendix: the chapter is written first, its figures counted.
  int nextFigure = 4;
  // This must run before the classic figures are numbered. Figures 1 to 3 are the section, the
  // wedges and the P–ω plot, so without a profile the classic pair are 4 and 5; if the profile's
  // chapter moves nextFigure on to 6, they become 6 and 7.
  const std::string practice = profile ? practiceChapter(calc, figures, 5, nextFigure) : std::string();
  const std::string classicGround[] = {figure(figures.groundNormal, nextFigure, "地盤反力（常時）"),
                                       figure(figures.groundSeismic, nextFigure + 1, "地盤反力（地震時）")};
  const auto stability = [&](StabilityCase sc, int number, const std::string& figureHtml) {
    const bool normal = sc == StabilityCase::Normal;
    return "<section id=\"" + std::string(normal ? "stability-normal" : "stability-seismic") + "\">\n" +
           classicChapter(number, normal ? "安定計算(常時)" : "安定計算(地震時)") + stabilityBlock(calc, sc) +
           figureHtml + "</section>\n";
  };
  // Built once and placed once: as chapter 3 without a profile, or in the reference section under
  // one.
  const std::string water =
      "<section id=\"water\">\n" + classicChapter(3, "浮力(U)の検討") + waterBlock(calc) + "</section>\n";

  h += "<section id=\"conditions\">\n" + chapter(1, "設計条件の入力") + conditionsBlock(dc);
  h += figure(figures.section, 1, "断面図（寸法 m）") + "</section>\n";
  if (!profile) h += basisSection(calc);
  h += "<section id=\"wall-weight\">\n" + chapter(2, "自重及び重心位置の計算") + wallWeightBlock(calc.wall, dc) +
       "</section>\n";
  if (!profile) h += water;
  // Without a profile the order is 1 conditions, 2 weight, 3 water, 4 and 5 normal earth pressure
  // and stability, 6 and 7 seismic. With one, water and stability leave the sequence, earth
  // pressure becomes 3 and 4, and the profile's chapter is 5, the number passed to practiceChapter
  // above.
  const int earthNormal = profile ? 3 : 4, earthSeismic = profile ? 4 : 6;
  h += "<section id=\"earth-normal\">\n" + chapter(earthNormal, "土圧の計算　常時土圧") +
       earthPressureBlock(StabilityCase::Normal, calc.normal.wedge);
  // 71 is the count of whole degrees from 10 to 80 (kWedgeRowCount), written here and in the
  // seismic chapter as plain text.
  h += "<p>試行くさびの全 71 行は付録 A。</p>\n";
  h += figure(figures.wedges, 2, "くさび図：最大土圧を与えるすべり面と土圧（常時・地震時）");
  h += figure(figures.pOmega, 3, "P–ω：試行くさびごとの土圧（破線は水平な背面土の理論値）") + "</section>\n";
  if (!profile) h += stability(StabilityCase::Normal, 5, classicGround[0]);
  h += "<section id=\"earth-seismic\">\n" + chapter(earthSeismic, "土圧の計算　地震時土圧") +
       earthPressureBlock(StabilityCase::Seismic, calc.seismic.wedge);
  // Figures 2 and 3 show both conditions and were placed in the normal chapter, so this one only
  // refers to them.
  h += "<p>すべり面と土圧は図 2、試行くさびごとの土圧は図 3、全 71 行は付録 B。</p>\n</section>\n";
  if (!profile) {
    h += stability(StabilityCase::Seismic, 7, classicGround[1]);
  } else {
    h += practice;
    // The classic calculation, as a reference: its own water, its own
    // verdicts as it prints them, its warnings.
    h +=
        "<section class=\"reference\" id=\"classic\">\n<h2 class=\"appendix\">参考: 従来の照査</h2>\n"
        "<p>従来の計算方法（水圧 Pw = hw²/2、地震時は水を考えない、引張りを考えた台形の地盤反力）による照査を参考として"
        "示す。判定は O,K / N,G と従来の計算書の表記のままとし、総合判定には用いない。</p>\n";
    // The numbers 5 and 7 are those of the classic report. classicChapter puts 参考 before them,
    // which keeps this 5 apart from the profile's chapter 5.
    h += basisSection(calc) + water + stability(StabilityCase::Normal, 5, classicGround[0]) +
         stability(StabilityCase::Seismic, 7, classicGround[1]);
    // The other half of the warnings, under an id of its own so that it does not collide with the
    // "warnings" box near the top.
    h += warningsBox(warnings, calc, true, "従来の照査に関する注意事項", "classic-warnings") + "</section>\n";
  }
  // Appendices A and B are written with or without a profile; practiceWedgeTables adds nothing
  // when there is none.
  h += "<section id=\"appendix-normal\">\n" + wedgeTableBlock(StabilityCase::Normal, calc.normal.wedge);
  h += "</section>\n<section id=\"appendix-seismic\">\n" + wedgeTableBlock(StabilityCase::Seismic, calc.seismic.wedge);
  h += "</section>\n" + practiceWedgeTables(calc);
  h += "<footer>" + escaped(std::string(source.program)) + "　" + escaped(std::string(source.designFile)) +
       "</footer>\n";
  return h;
}

}  // namespace gw::html
