/*
 * Joins the reports of a project's sections into one HTML string, behind a cover, a summary table
 * and a contents list. projectReport calls the helpers and sets their strings in page order;
 * little is worked out here beyond the overall outcome and the number of passing sections.
 * Position ties the parts together: summary row i, project section i and calculation i must be the
 * same wall, since both lists link to "#section-" plus i + 1 and the wrapper of calculation i
 * carries that id.
 */
#include "html/project_report.h"

#include <cmath>

#include "html/cover.h"
#include "html/html_report.h"
#include "html/report_chapters.h"
#include "html/verdicts.h"
#include "model/condition_words.h"
#include "textio/number_text.h"

namespace gw::html {

namespace {

// The name goes in as markup and only the value is escaped, so text typed by the user belongs in
// the value.
std::string row(std::string_view name, const std::string& value) {
  return "<tr><th>" + std::string(name) + "</th><td>" + escaped(value) + "</td></tr>\n";
}

// The project's outcome: OK where every section passes, NG where one
// fails, else 未照査.
Outcome projectOutcome(const ProjectSummary& summary) {
  bool incomplete = false;
  for (const SummaryRow& r : summary.rows) {
    // A failure outranks the other outcomes and ends the search, while an incomplete row is only
    // remembered: Pass, Incomplete, Fail gives Fail, and Incomplete, Pass gives Incomplete.
    if (r.outcome == Outcome::Fail) return Outcome::Fail;
    incomplete = incomplete || r.outcome == Outcome::Incomplete;
  }
  return incomplete ? Outcome::Incomplete : Outcome::Pass;
}

std::string projectCover(const Project& project, const ProjectSummary& summary, const ProjectSource& source) {
  const TitleBlock& t = project.title;
  // Null stands for the classic checks: the criteria row then shows the fixed words, and the list
  // of standards at the end of the cover is left out.
  const CriteriaProfile* profile = criteriaProfile(project.criteria);
  std::string h =
      "<div class=\"cover\">\n<header class=\"title-block\">\n<p class=\"kind\">重力式擁壁の設計計算書</p>\n<h1>" +
      escaped(t.project.empty() ? std::string("重力式擁壁") : t.project) +
      "</h1>\n<div class=\"title-columns\">\n<table class=\"fields\">\n";
  h += row("工事名", t.project);
  h += row("断面数", std::to_string(summary.rows.size()));
  h += row("日付", t.date);  // empty: to be written by hand
  h += row("照査の基準", profile ? std::string(profile->japanese) : std::string("従来の照査"));
  h += row("プロジェクト", std::string(source.projectFile));
  h += row("計算プログラム", std::string(source.program));
  h += "</table>\n<table class=\"seals\">\n<tr><th>作成者</th><th>照査者</th></tr>\n<tr><td>" + escaped(t.author) +
       "</td><td>" + escaped(t.checker) +
       "</td></tr>\n<tr class=\"seal\"><td>印</td><td>印</td></tr>\n</table>\n</div>\n" + "</header>\n";

  const Outcome outcome = projectOutcome(summary);
  std::size_t passing = 0;
  for (const SummaryRow& r : summary.rows) passing += r.outcome == Outcome::Pass ? 1 : 0;
  // An incomplete project takes the "ng" class just as a failed one does; only the words from
  // outcomeShown tell the two apart.
  h += "<section class=\"overall\" id=\"overall\">\n<h2>総合判定</h2>\n<p class=\"overall-verdict " +
       std::string(outcome == Outcome::Pass ? "ok" : "ng") + "\">" + std::string(outcomeShown(outcome)) + "</p>\n<p>" +
       std::to_string(summary.rows.size()) + " 断面のうち " + std::to_string(passing) +
       " 断面がすべての照査を満たす。各断面の判定は総括表に示す。</p>\n</section>\n";
  if (profile != nullptr) h += standardsList(*profile);
  return h + "</div>\n";
}

// "滑動 Fs", "躯体 圧縮 h=1.50", with "（水位時）" for a row with water.
std::string checkText(const CheckRow& r) {
  std::string text(checkWords(r.kind).japanese);
  // NaN marks a check that belongs to no section height. It has to be tested with isnan, since NaN
  // is unequal even to itself.
  if (!std::isnan(r.section)) text += " h=" + fixedText(r.section, 2);
  if (r.water != WaterCase::None) text += "（" + std::string(waterCaseJapanese(r.waterCase())) + "時）";
  return text;
}

std::string summaryTable(const ProjectSummary& summary, Criteria criteria) {
  std::string h =
      "<section class=\"project-summary\" id=\"project-summary\">\n<h2>総括表</h2>\n<table "
      "class=\"summary\">\n<thead><tr>"
      "<th>断面</th><th>測点</th><th>H<br>(m)</th><th>B1<br>(m)</th><th>B2<br>(m)</th><th>B3<br>(m)</th>"
      "<th>断面積<br>(m²)</th>";
  // Each condition adds two columns here and two cells to every body row, both loops running over
  // summary.conditions. With two conditions a row has 7 + 4 + 1 = 12 cells.
  for (CheckCondition c : summary.conditions)
    h += "<th>" + std::string(conditionWords(c).japanese) + "<br>支配照査</th><th>照査比</th>";
  h += "<th>総合判定</th></tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < summary.rows.size(); ++i) {
    const SummaryRow& r = summary.rows[i];
    const bool bad = r.outcome != Outcome::Pass;
    h += bad ? "<tr class=\"ng-row\">" : "<tr>";
    h += "<td><a href=\"#section-" + std::to_string(i + 1) + "\">" + escaped(r.section->name) + "</a></td><td>" +
         escaped(r.section->station) + "</td>";
    for (float v : {r.H, r.B1, r.B2, r.B3, r.area}) h += "<td class=\"n\">" + fixedText(v, 3) + "</td>";
    for (CheckCondition c : summary.conditions) {
      // The index is the condition's enum value, not its place in summary.conditions, so governing
      // needs a slot for every value listed there.
      const std::optional<CheckRow>& g = r.governing[static_cast<std::size_t>(c)];
      // Without a governing check both cells still have to be written, or the verdict would slide
      // under a condition's heading.
      if (!g) {
        h += "<td>—</td><td class=\"n\">—</td>";
        continue;
      }
      // A check that could not be evaluated is shown in red like a failed one. The ratio cell
      // looks at evaluated instead, and gives a dash where there is no number.
      const bool failed = g->verdict == RowVerdict::Fail || g->verdict == RowVerdict::NotEvaluated;
      h += "<td" + std::string(failed ? " class=\"ng\"" : "") + ">" + escaped(checkText(*g)) + "</td><td class=\"n" +
           (failed ? " ng" : "") + "\">" + (g->evaluated ? fixedText(g->ratio, 3) : std::string("—")) + "</td>";
    }
    h +=
        "<td class=\"" + std::string(bad ? "ng" : "ok") + "\">" + std::string(outcomeShown(r.outcome)) + "</td></tr>\n";
  }
  h += "</tbody>\n</table>\n<p class=\"formula\">" + escaped(ratioNote(criteria, "各条件で最も余裕の小さい照査の ")) +
       "NG と未照査の断面は赤で示す。</p>\n</section>\n";
  return h;
}

std::string contents(const ProjectSummary& summary) {
  std::string h = "<section class=\"contents\" id=\"contents\">\n<h2>目次</h2>\n<ol>\n";
  for (std::size_t i = 0; i < summary.rows.size(); ++i) {
    const SummaryRow& r = summary.rows[i];
    // The ordered list numbers its items from 1, which agrees with the i + 1 in the link.
    h += "<li><a href=\"#section-" + std::to_string(i + 1) + "\">" + escaped(r.section->name) + "　" +
         escaped(r.section->station) + "</a>　<span class=\"" + (r.outcome == Outcome::Pass ? "ok" : "ng") + "\">" +
         std::string(outcomeShown(r.outcome)) + "</span></li>\n";
  }
  return h + "</ol>\n</section>\n";
}

// The ids of a section's report made its own: "summary" becomes
// "s3-summary", so that the sections' reports side by side keep every id
// once in the document.
std::string ownIds(std::string body, const std::string& prefix) {
  const std::string id = " id=\"";
  // The search resumes behind the inserted prefix, as starting from the same place would find the
  // same attribute for ever. With the 5 characters of the pattern found at 10 and the prefix
  // "s3-", the insertion is at 15 and the search goes on from 18.
  for (std::size_t at = body.find(id); at != std::string::npos; at = body.find(id, at + id.size() + prefix.size()))
    body.insert(at + id.size(), prefix);
  return body;
}

}  // namespace

std::string projectReport(const Project& project, const ProjectSummary& summary,
                          std::span<const Calculation> calculations, std::span<const std::vector<Warning>> warnings,
                          std::span<const drawing::Figures> figures, const ProjectSource& source) {
  ReportSource projectPages{source.program, source.projectFile, {}, {}, project.title.date, project.title};
  std::string pageStyles = pageMarginStyle(projectPages);
  std::string sections;
  // The number of calculations sets the number of sections; project.sections, warnings and figures
  // are indexed without a check and must be at least as long.
  for (std::size_t i = 0; i < calculations.size(); ++i) {
    const ProjectSection& s = project.sections[i];
    // One name serves three uses that must agree: the page rule in pageStyles, the page property
    // of the wrapper and the prefix of the ids. For i = 2 they are "s3", "s3" and "s3-".
    std::string page = "s";
    page += std::to_string(i + 1);
    const std::string designFile = std::string(source.projectFile) + " — " + s.name;
    const ReportSource from{source.program, designFile, {}, {}, s.design.title.date, s.design.title};
    pageStyles += pageMarginStyle(from, page);
    // ownIds is applied to the body alone, so the wrapper keeps the plain "section-3" that the
    // summary table and the contents link to.
    sections += "<div class=\"project-section\" id=\"section-" + std::to_string(i + 1) + "\" style=\"page:" + page +
                "\">\n" + ownIds(reportBody(calculations[i], warnings[i], figures[i], from), page + "-") + "</div>\n";
  }
  const std::string title =
      (project.title.project.empty() ? std::string("重力式擁壁の設計計算") : project.title.project) + " — " +
      std::string(source.projectFile);
  // The page styles must be complete before this point because they go into the head, ahead of the
  // sections. The body and html elements closed here are the ones reportHead opens.
  return reportHead(title, pageStyles) + projectCover(project, summary, source) +
         summaryTable(summary, project.criteria) + contents(summary) + sections + "</body>\n</html>\n";
}

}  // namespace gw::html
