// A project's report holds its summary table and, after it, every section's
// own report, each the bytes the single report's body gives, with its ids
// made its own so that no id stands twice in the document.
#include "html/project_report.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "html/html_report.h"
#include "project/project_file.h"
#include "support/program_run.h"

namespace gw {
namespace {

TEST(ProjectReport, HoldsTheSummaryAndEverySectionsOwnReport) {
  const Project project = readProject(gw::testing::sourcePath("examples/project/site.toml"));
  ASSERT_TRUE(project.ok()) << project.error;
  const std::vector<Calculation> calculations = calculateProject(project, 3);
  const ProjectSummary summary = summarizeProject(project, calculations);
  std::vector<std::vector<Warning>> warnings;
  std::vector<drawing::Figures> figures;
  for (const Calculation& c : calculations) {
    warnings.push_back(assessWarnings(c));
    figures.push_back(drawing::drawFigures(c));
  }
  const std::string page =
      html::projectReport(project, summary, calculations, warnings, figures, {"test", "site.toml"});

  // Every id once.
  std::set<std::string> ids;
  const std::regex id(R"re( id="([^"]+)")re");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), id); it != std::sregex_iterator(); ++it)
    EXPECT_TRUE(ids.insert((*it)[1]).second) << "id twice: " << (*it)[1];

  // The summary's verdicts are the sections' decisions, in the file's order.
  const std::size_t table = page.find("<h2>総括表</h2>");
  ASSERT_NE(table, std::string::npos);
  std::size_t at = table;
  for (std::size_t i = 0; i < calculations.size(); ++i) {
    at = page.find("#section-" + std::to_string(i + 1) + "\">" + project.sections[i].name, at);
    ASSERT_NE(at, std::string::npos) << project.sections[i].name;
    const std::string verdict(outcomeShown(calculations[i].decision.outcome));
    EXPECT_NE(page.find("\">" + verdict + "</td></tr>", at), std::string::npos);
  }
  EXPECT_EQ(summary.rows[4].outcome, Outcome::Fail);  // the example shows an NG row
  EXPECT_NE(page.find("<tr class=\"ng-row\"><td><a href=\"#section-5\">"), std::string::npos);

  // Each section's report is its single report's body, under its own named page.
  for (std::size_t i = 0; i < calculations.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    EXPECT_NE(page.find("id=\"section-" + n + "\" style=\"page:s" + n + "\""), std::string::npos);
    EXPECT_NE(page.find("@page s" + n + "{@top-left{content:"), std::string::npos);
    const ProjectSection& s = project.sections[i];
    const std::string file = "site.toml — " + s.name;
    std::string body = html::reportBody(calculations[i], warnings[i], figures[i],
                                        {"test", file, {}, {}, s.design.title.date, s.design.title});
    for (std::size_t at = body.find(" id=\""); at != std::string::npos; at = body.find(" id=\"", at + 1))
      body.insert(at + 5, "s" + n + "-");
    EXPECT_NE(page.find(body), std::string::npos) << s.name;
  }
}

}  // namespace
}  // namespace gw
