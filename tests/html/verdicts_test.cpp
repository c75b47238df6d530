// The verdicts as the HTML summary and the JSON result show them: both read
// the row's verdict and shown relation, on designs that pass, fail, pass
// only as printed (※) and leave a check not evaluated; the notes below the
// summary say what the outcome is.
#include "html/verdicts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "design_file/design_file.h"
#include "drawing/figures.h"
#include "html/html_report.h"
#include "json/result_json.h"
#include "support/source_files.h"

namespace gw {
namespace {

using gw::testing::kFoundationGround;
using gw::testing::with;

struct Design {
  const char* what;
  const char* file;
  std::vector<std::string> overrides;
  Criteria criteria;
  RowVerdict shows;  // a verdict the summary holds
  Outcome outcome;
};

const Design kDesigns[] = {
    {"classic, passes", "flat_backfill.txt", {}, Criteria::Classic, RowVerdict::Pass, Outcome::Pass},
    {"classic, a heel in tension",
     "flat_backfill.txt",
     {"Hw=2", "B1=0.2", "KH=0.3"},
     Criteria::Classic,
     RowVerdict::PrintedOnly,
     Outcome::Fail},
    {"classic, fails", "flat_backfill.txt", {"H=6"}, Criteria::Classic, RowVerdict::Fail, Outcome::Fail},
    {"road, no foundation", "flat_backfill.txt", {}, Criteria::Road, RowVerdict::NotEvaluated, Outcome::Incomplete},
    {"road, no foundation, slides",
     "flat_backfill.txt",
     {"mu=0.2"},
     Criteria::Road,
     RowVerdict::NotEvaluated,
     Outcome::Fail},
    {"road, passes", "flat_backfill.txt", kFoundationGround, Criteria::Road, RowVerdict::Pass, Outcome::Pass},
    {"road, fails", "flat_backfill.txt", with(kFoundationGround, {"mu=0.2"}), Criteria::Road, RowVerdict::Fail,
     Outcome::Fail},
};

Calculation calculated(const Design& d) {
  const DesignInput in = readDesignFile(std::string(GW_SOURCE_DIR) + "/examples/" + d.file, d.overrides);
  EXPECT_TRUE(in.ok()) << in.error;
  CalculationOptions options;
  options.criteria = d.criteria;
  options.practice = in.practice;
  return calculate(in.conditions, options);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Verdicts, HtmlAndJsonShowTheRowsVerdictAndRelation) {
  for (const Design& d : kDesigns) {
    SCOPED_TRACE(d.what);
    const Calculation calc = calculated(d);
    EXPECT_EQ(d.outcome, calc.decision.outcome);
    const html::VerdictSummary s = html::summarizeVerdicts(calc);
    bool shows = false, printedOnly = false;
    for (const html::Verdict& v : s.verdicts) {
      printedOnly = printedOnly || v.verdict == RowVerdict::PrintedOnly;
      EXPECT_EQ(v.row->verdict, v.verdict);
      if (v.value != "水位なし") { EXPECT_EQ(v.row->shownRelation(), v.relation) << v.check; }
      shows = shows || v.verdict == d.shows;
    }
    EXPECT_TRUE(shows);

    const std::string page =
        html::htmlReport(calc, {}, drawing::drawFigures(calc), {"gravity-wall-report", "design.txt", {}, "", ""});
    const std::size_t summaryAt = page.find("<section id=\"summary\">");
    const std::string summary = page.substr(summaryAt, page.find("</section>", summaryAt) - summaryAt);
    // The cover's overall verdict is the decision's outcome; under a
    // profile the main part shows no classic verdict, the appendix does.
    const std::string cover = page.substr(0, summaryAt);
    const char* overall = d.outcome == Outcome::Pass   ? "ok\">OK</p>"
                          : d.outcome == Outcome::Fail ? "ng\">NG</p>"
                                                       : "ng\">未照査</p>";
    EXPECT_TRUE(has(cover, std::string("<p class=\"overall-verdict ") + overall)) << cover;
    EXPECT_EQ(d.criteria != Criteria::Classic, has(cover, "<th>出典</th>"));
    if (d.criteria != Criteria::Classic) {
      const std::size_t reference = page.find("参考: 従来の照査");
      ASSERT_NE(std::string::npos, reference);
      for (const char* classic : {"O,K", "N,G"}) EXPECT_FALSE(has(page.substr(0, reference), classic)) << classic;
      EXPECT_TRUE(has(page.substr(reference), "・・・")) << "the classic verdicts in the appendix";
    }
    EXPECT_EQ(d.outcome == Outcome::Incomplete, has(summary, "判定は完了していません"));
    EXPECT_EQ(d.shows == RowVerdict::NotEvaluated && d.outcome == Outcome::Fail, has(summary, "判定は NG です"));
    EXPECT_EQ(printedOnly, has(summary, "値と限界値の比較は OK ですが"));

    const nlohmann::ordered_json json = resultJson(calc, {}, {"gravity-wall-report", "design.txt", {}});
    std::vector<nlohmann::ordered_json> rows(json["verdicts"].begin(), json["verdicts"].end());
    if (json.contains("practice")) {
      const auto& p = json["practice"];
      EXPECT_EQ(outcomeKey(d.outcome), p["outcome"].get<std::string>());
      if (d.outcome == Outcome::Incomplete) {
        EXPECT_TRUE(p["passed"].is_null());
      } else {
        EXPECT_EQ(d.outcome == Outcome::Pass, p["passed"].get<bool>());
      }
      for (const auto& c : p["conditions"]) rows.insert(rows.end(), c["checks"].begin(), c["checks"].end());
    }
    // The JSON's rows in the table's order: the classic ones, then the profile's by condition.
    ASSERT_EQ(calc.checkTable.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const CheckRow& row = calc.checkTable[i];
      EXPECT_EQ(verdictWords(row.verdict).key, rows[i]["verdict"].get<std::string>()) << i;
      if (row.verdict == RowVerdict::NotEvaluated) {
        EXPECT_TRUE(rows[i]["shownRelation"].is_null());
      } else {
        EXPECT_EQ(row.shownRelation(), rows[i]["shownRelation"].get<std::string>()) << i;
      }
    }
  }
}

// A row not evaluated says why, in its value cell and below the summary,
// and the cover says so where another check fails: the foundation_ground
// wall under the residential profile leans beyond the large earthquake's
// second slip plane although its ground is given.
TEST(Verdicts, ARowNotEvaluatedSaysWhy) {
  struct Case {
    Design design;
    const char* reason;     // in the row's value cell
    const char* notReason;  // never there
  };
  const Case cases[] = {
      {kDesigns[3], "（基礎地盤の入力なし）", "（第 2 すべり面の外）"},
      {{"residential, beyond the second slip plane",
        "foundation_ground.txt",
        {},
        Criteria::Residential,
        RowVerdict::NotEvaluated,
        Outcome::Fail},
       "（第 2 すべり面の外）",
       "（基礎地盤の入力なし）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design.what);
    const Calculation calc = calculated(c.design);
    ASSERT_EQ(c.design.outcome, calc.decision.outcome);
    const std::string page =
        html::htmlReport(calc, {}, drawing::drawFigures(calc), {"gravity-wall-report", "design.txt", {}, "", ""});
    const std::size_t summaryAt = page.find("<section id=\"summary\">");
    const std::string summary = page.substr(summaryAt, page.find("</section>", summaryAt) - summaryAt);
    EXPECT_TRUE(has(summary, c.reason)) << summary;
    EXPECT_FALSE(has(summary, c.notReason)) << summary;
    const bool slipPlane = has(c.reason, "すべり面");
    EXPECT_EQ(slipPlane, has(summary, "試行くさびが土圧を与えないため照査できません。"));
    EXPECT_EQ(!slipPlane, has(summary, "基礎地盤の入力（c_f, phi_f, gamma_f1, gamma_f2, D_f）がないため"));
    EXPECT_EQ(c.design.outcome == Outcome::Fail, has(page.substr(0, summaryAt), "ほかに照査できなかった項目がある"));
  }
}

// Every figure of a report has a number of its own, from 1 up without a
// gap, however many the profile's chapter draws (the front-level charts,
// the ground reactions, the body, the slip circles) before the classic
// figures of the appendix.
TEST(Verdicts, FiguresAreNumberedOnceEach) {
  const Design designs[] = {
      kDesigns[0],
      {"residential, slip circles",
       "foundation_ground.txt",
       {},
       Criteria::Residential,
       RowVerdict::Fail,
       Outcome::Fail},
      {"road, in water",
       "foundation_ground.txt",
       {"H=2", "B1=1.19", "B3=0.3", "mu=0.5", "Hw=1.5"},
       Criteria::Road,
       RowVerdict::Pass,
       Outcome::Fail},
  };
  for (const Design& d : designs) {
    SCOPED_TRACE(d.what);
    const Calculation calc = calculated(d);
    const std::string page =
        html::htmlReport(calc, {}, drawing::drawFigures(calc), {"gravity-wall-report", "design.txt", {}, "", ""});
    int expected = 1;
    for (std::size_t at = page.find("<figcaption>図 "); at != std::string::npos;
         at = page.find("<figcaption>図 ", at + 1)) {
      const int number = std::stoi(page.substr(at + std::string("<figcaption>図 ").size()));
      EXPECT_EQ(expected, number);
      expected = number + 1;
    }
    EXPECT_GT(expected, 5) << "the figures of the classic chapters at least";
  }
}

}  // namespace
}  // namespace gw
