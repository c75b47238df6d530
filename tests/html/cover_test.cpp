// The report's first page and its running header and footer: the title
// block's texts where a signer looks for them, escaped wherever they land.
#include <gtest/gtest.h>

#include <string>

#include "design_file/design_file.h"
#include "html/cover.h"
#include "support/program_run.h"

namespace gw {
namespace {

TEST(Cover, TitleBlockSealsAndRunningHeader) {
  const DesignInput in = readDesignFile(gw::testing::sourcePath("examples/flat_backfill.txt"));
  ASSERT_TRUE(in.ok());
  const Calculation calc = calculate(in.conditions);
  TitleBlock block;
  block.project = "A\"B\\C</style><i>";
  block.station = "No.1";
  block.author = "山田";
  html::ReportSource source{"gravity-wall-report 1.0.0", "w.txt", {}, "", "2026-12-17", block};

  const std::string cover = html::coverBlock(calc, source);
  EXPECT_NE(std::string::npos, cover.find("<th>工事名</th><td>A&quot;B\\C&lt;/style&gt;&lt;i&gt;</td>")) << cover;
  EXPECT_NE(std::string::npos, cover.find("<th>測点</th><td>No.1</td>"));
  EXPECT_NE(std::string::npos, cover.find("<th>日付</th><td>2026-12-17</td>"));
  // Both seals are there, the checker's name left empty.
  EXPECT_NE(std::string::npos,
            cover.find("<tr><td>山田</td><td></td></tr>\n<tr class=\"seal\"><td>印</td><td>印</td>"));
  // Classic: the overall verdict, no sources to cite.
  EXPECT_NE(std::string::npos, cover.find("<p class=\"overall-verdict ok\">OK</p>")) << cover;
  EXPECT_EQ(std::string::npos, cover.find("適用基準"));

  // The texts in CSS strings cannot close the string or the style element.
  const std::string style = html::pageMarginStyle(source);
  EXPECT_NE(std::string::npos, style.find("@top-left{content:\"A\\\"B\\\\C\\3C /style>\\3C i>　No.1\";")) << style;
  EXPECT_EQ(style.find("</style>"), style.rfind("</style>"));
  EXPECT_NE(std::string::npos, style.find("content:\"w.txt　作成 山田　2026-12-17\";"));
  EXPECT_NE(std::string::npos, style.find("counter(page) \" / \" counter(pages)"));

  // A margin box does not wrap: a long text is cut to 48 characters.
  source.block = {};
  source.block.project = std::string(47, 'x') + "擁";
  EXPECT_NE(std::string::npos, html::pageMarginStyle(source).find("content:\"" + source.block.project + "\";"));
  source.block.project += "y";
  EXPECT_NE(std::string::npos, html::pageMarginStyle(source).find("content:\"" + std::string(47, 'x') + "…\";"));
}

}  // namespace
}  // namespace gw
