/*
 * Builds the report's first page, and the CSS for the running header and footer of the printed
 * pages, as strings. coverBlock joins the title block, the overall verdict and, under a criteria
 * profile, the list of standards; pageMarginStyle stands apart and works from the ReportSource
 * alone. The numbers in standardsList and citation agree because both take their order from
 * appliedStandards. Texts of the design are escaped where they enter the output, by escaped for
 * HTML and by cssString for CSS.
 */
#include "html/cover.h"

#include <algorithm>
#include <vector>

#include "html/report_chapters.h"
#include "html/verdicts.h"
#include "model/condition_words.h"
#include "model/criteria_profiles.h"
#include "textio/number_text.h"
#include "textio/utf8.h"

namespace gw::html {

namespace {

// The documents of the profile's checks, each once, in the order of its
// table of sources: [1], [2], ... as the checks cite them.
std::vector<const StandardDocument*> appliedStandards(const CriteriaProfile& profile) {
  // Documents are compared by address, so two checks share a number only when their sources point
  // to the same StandardDocument.
  std::vector<const StandardDocument*> documents;
  for (const CheckSource& s : profile.sources)
    if (std::find(documents.begin(), documents.end(), s.document) == documents.end()) documents.push_back(s.document);
  return documents;
}

// 日本道路協会『道路土工―擁壁工指針（平成24年度版）』, 2012
std::string documentText(const StandardDocument& d) {
  std::string text(d.publisher);
  text.append("『").append(d.title);
  if (!d.edition.empty()) text.append("（").append(d.edition).append("）");
  return text.append("』, ").append(d.year);
}

// The text cut to at most `most` characters, the last of them "…": a
// margin box does not wrap, and a long name would run off the page.
std::string shortened(const std::string& text, std::size_t most) {
  // count is the number of characters passed and at their length in bytes, so a cut falls between
  // characters, not inside a multi-byte one. With most = 3, "abcd" is cut at count 2 to "ab…",
  // while "abc" stays whole because its third character is also its last.
  std::size_t at = 0;
  for (std::size_t count = 0; at < text.size(); ++count) {
    if (count + 1 == most && utf8At(text, at).length + at < text.size()) return text.substr(0, at) + "…";
    at += utf8At(text, at).length;
  }
  return text;
}

// The most characters of a running header or footer.
constexpr std::size_t kMarginCharacters = 48;

// A CSS string: valid UTF-8 (U+FFFD for what is not), at most
// kMarginCharacters long, quotes and backslashes escaped, and '<' so that
// the text cannot end the <style> element.
std::string cssString(const std::string& text) {
  // The text is cut before it is escaped, so the limit counts characters as shown and no escape is
  // split. Going byte by byte is sound in UTF-8, where no byte of a multi-byte character equals an
  // ASCII one. The space after \3C ends the hexadecimal escape; without it a following "b" would
  // be read as another digit. A raw line break would end the CSS string, so it becomes a space.
  std::string out = "\"";
  for (char c : shortened(validUtf8(text), kMarginCharacters)) {
    if (c == '"' || c == '\\') out.append(1, '\\').append(1, c);
    else if (c == '<') out += "\\3C ";
    else if (c == '\n' || c == '\r') out += ' ';
    else out += c;
  }
  return out + "\"";
}

// Escapes the value but not the name: pass the value raw, and a name that is already fit for
// markup.
std::string titleRow(std::string_view name, const std::string& value) {
  return "<tr><th>" + std::string(name) + "</th><td>" + escaped(value) + "</td></tr>\n";
}

std::string titleBlock(const Calculation& calc, const ReportSource& source) {
  std::string h = "<header class=\"title-block\">\n";
  // The report's own title wins over the block's project. With neither, the generic name moves up
  // from the small line to the h1.
  const std::string heading = !source.title.empty()           ? std::string(source.title)
                              : !source.block.project.empty() ? source.block.project
                                                              : std::string();
  if (heading.empty()) {
    h += "<h1>重力式擁壁の設計計算書</h1>\n";
  } else {
    h += "<p class=\"kind\">重力式擁壁の設計計算書</p>\n<h1>" + escaped(heading) + "</h1>\n";
  }
  h += "<div class=\"title-columns\">\n<table class=\"fields\">\n";
  for (const TitleField& f : kTitleFields) {
    if (f.name == "author" || f.name == "checker") continue;  // with their seals
    // Every field shown, an empty one to be written by hand on the print.
    h += titleRow(f.japanese, f.name == "date" ? std::string(source.date) : source.block.*f.field);
  }
  const CriteriaProfile* profile = calc.practice.profile;
  h += titleRow("照査の基準", profile ? std::string(profile->japanese) : std::string("従来の照査"));
  h += titleRow("設計ファイル", std::string(source.designFile));
  // The values changed by overrides; the title block's own texts show in their fields.
  std::string changed;
  // The name is the part before '='; with no '=' the whole text is taken as the name.
  for (const std::string& o : source.overrides)
    if (titleField(std::string_view(o).substr(0, o.find('='))) == nullptr) changed += (changed.empty() ? "" : "  ") + o;
  if (!changed.empty()) h += titleRow("変更した値", changed);
  h += titleRow("計算プログラム", std::string(source.program));
  h += "</table>\n<table class=\"seals\">\n<tr><th>作成者</th><th>照査者</th></tr>\n<tr><td>" +
       escaped(source.block.author) + "</td><td>" + escaped(source.block.checker) +
       "</td></tr>\n<tr class=\"seal\"><td>印</td><td>印</td></tr>\n</table>\n</div>\n";
  return h + "</header>\n";
}

std::string overallVerdict(const Calculation& calc) {
  const VerdictSummary s = summarizeVerdicts(calc);
  const CriteriaProfile* profile = calc.practice.profile;
  const Outcome outcome = calc.decision.outcome;
  // Anything but Pass takes the "ng" style, so an incomplete check is not shown as a pass.
  const std::string cls = outcome == Outcome::Pass ? "ok" : "ng";
  std::string h = "<section class=\"overall\" id=\"overall\">\n<h2>総合判定</h2>\n<p class=\"overall-verdict " + cls +
                  "\">" + std::string(outcomeShown(outcome)) + "</p>\n<table class=\"fields\">\n";
  // governing is an index into verdicts, so it is read only when there is a verdict to point to.
  if (!s.verdicts.empty()) {
    const Verdict& g = s.verdicts[s.governing];
    h += titleRow("支配的な照査", g.check);
    h += titleRow("条件", g.condition.empty() ? std::string(conditionWords(g.row->condition).japanese) : g.condition);
    h += titleRow("照査", (g.symbol.empty() ? g.value : g.symbol + " = " + g.value) + " " + g.relation + " " + g.limit +
                              "　" + std::string(verdictWords(g.verdict).page));
    h += titleRow("照査比", g.row->evaluated ? fixedText(g.row->ratio, 2) : std::string("—"));
    // Written out by hand because citation returns text that is already escaped, and titleRow
    // would escape it a second time. Without a profile, or without a source for this kind of
    // check, the row is left out.
    if (const CheckSource* source = profile ? checkSource(*profile, g.row->kind) : nullptr)
      h += "<tr><th>出典</th><td>" + citation(*profile, g.row->kind) + "　" + escaped(documentText(*source->document)) +
           "</td></tr>\n";
  }
  h += "</table>\n";
  const bool anyUnevaluated = std::any_of(s.verdicts.begin(), s.verdicts.end(),
                                          [](const Verdict& v) { return v.verdict == RowVerdict::NotEvaluated; });
  if (outcome == Outcome::Incomplete)
    h += "<p class=\"formula\">照査できなかった項目があるため、判定は完了していません（判定一覧の未照査）。</p>\n";
  else if (anyUnevaluated) h += "<p class=\"formula\">ほかに照査できなかった項目がある（判定一覧の未照査）。</p>\n";
  return h + "</section>\n";
}

}  // namespace

// The items carry no number of their own: the ordered list counts them from 1, as citation does,
// so the order must stay that of appliedStandards.
std::string standardsList(const CriteriaProfile& profile) {
  std::string h = "<section class=\"standards\" id=\"standards\">\n<h2>適用基準</h2>\n<ol>\n";
  for (const StandardDocument* d : appliedStandards(profile)) h += "<li>" + escaped(documentText(*d)) + "</li>\n";
  h += "</ol>\n";
  bool unconfirmed = false;
  for (const CheckSource& s : profile.sources) unconfirmed = unconfirmed || s.clause == kUnconfirmedClause;
  if (unconfirmed)
    h += "<p class=\"formula\">条項・表の番号は、採用する版と照合するまで示さない（" + std::string(kUnconfirmedClause) +
         "）。</p>\n";
  return h + "</section>\n";
}

// Gives the document's number and the clause, without the title, or an empty string when the kind
// has no source. If the sources cite documents A, A, B in turn, the list is A, B, and a check
// under B is cited as "[2] " and its clause. The result is escaped; insert it as it is.
std::string citation(const CriteriaProfile& profile, CheckKind kind) {
  const CheckSource* s = checkSource(profile, kind);
  if (s == nullptr) return "";
  const std::vector<const StandardDocument*> documents = appliedStandards(profile);
  const auto at = std::find(documents.begin(), documents.end(), s->document);
  std::string text = "[";
  text.append(std::to_string(at - documents.begin() + 1)).append("] ").append(s->clause);
  return escaped(text);
}

std::string coverBlock(const Calculation& calc, const ReportSource& source) {
  std::string h = "<div class=\"cover\">\n" + titleBlock(calc, source) + overallVerdict(calc);
  if (calc.practice.profile != nullptr) h += standardsList(*calc.practice.profile);
  return h + "</div>\n";
}

std::string pageMarginStyle(const ReportSource& source, std::string_view page) {
  std::string top;
  // Empty parts are skipped together with their separator. The joined line is cut as a whole in
  // cssString, so a long project name can push out the section and the station.
  for (const std::string* part : {&source.block.project, &source.block.section_name, &source.block.station})
    if (!part->empty()) top += (top.empty() ? "" : "　") + *part;
  if (top.empty()) top = source.title.empty() ? std::string("重力式擁壁の設計計算書") : std::string(source.title);
  std::string foot = std::string(source.designFile);
  if (!source.block.author.empty()) foot += "　作成 " + source.block.author;
  if (!source.block.checker.empty()) foot += "　照査 " + source.block.checker;
  if (!source.date.empty()) foot += "　" + std::string(source.date);
  // An empty page gives a plain @page rule, a name gives "@page name". The name goes into the CSS
  // unescaped, so it must be a valid identifier.
  return "<style>\n@page" + std::string(page.empty() ? "" : " ") + std::string(page) +
         "{@top-left{content:" + cssString(top) + ";font-size:8pt;color:#555;}@bottom-left{content:" + cssString(foot) +
         ";font-size:8pt;color:#555;}@bottom-right{content:counter(page) \" / \" counter(pages);font-size:8.5pt;"
         "color:#555;}}\n</style>\n";
}

}  // namespace gw::html
