// The HTML report against the text report of the same design, table by
// table: every number of each section of the report file, in order, and
// nothing else, appears in the part of the page that mirrors that section,
// with the same rounding and the same asterisks. And the page's headings
// are the console's texts.
#include <gtest/gtest.h>

#include <algorithm>

#include <iconv.h>

#include <string>
#include <string_view>
#include <vector>

#include "calculation/calculation.h"
#include "design_file/design_file.h"
#include "drawing/figures.h"
#include "html/html_report.h"
#include "report/report_text.h"
#include "support/program_run.h"

namespace gw {
namespace {

using gw::testing::sourcePath;

std::string utf8FromCp932(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out(bytes.size() * 3 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size(), outLeft = out.size();
  char* to = out.data();
  const std::size_t done = iconv(cd, &in, &inLeft, &to, &outLeft);
  iconv_close(cd);
  EXPECT_NE(static_cast<std::size_t>(-1), done) << "the report is not CP932";
  out.resize(out.size() - outLeft);
  return out;
}

// The report file of the design, in UTF-8.
std::string textReport(const Calculation& calc) { return utf8FromCp932(reportFileText(calc)); }

bool isWordChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '/' ||
         c == '^' || c == '_';
}

// The numbers of a text as a reader sees them: decimals and integers not
// part of a symbol ("B/6", "m2", "hw^2" hold none), asterisk fields, +Inf,
// -Inf and NaN. A run of asterisks counts as one number, since two full
// fields side by side cannot be told apart in the text report.
std::vector<std::string> numbers(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const bool after =
        i == 0 || !isWordChar(text[i - 1]) || (text[i - 1] >= '0' && text[i - 1] <= '9' && out.size() && c == '-');
    if (c == '*') {
      std::size_t j = i;
      while (j < text.size() && text[j] == '*') ++j;
      if (!out.empty() && out.back().starts_with('*') && i > 0 && text[i - 1] == '*') out.back() += "*";
      else out.push_back("*");
      i = j;
      continue;
    }
    for (std::string_view word : {"+Inf", "-Inf", "NaN"}) {
      if (after && text.substr(i).starts_with(word) &&
          (i + word.size() == text.size() || !isWordChar(text[i + word.size()]))) {
        out.push_back(std::string(word));
        i += word.size();
        goto next;
      }
    }
    if (after && ((c >= '0' && c <= '9') || ((c == '-' || c == '.') && i + 1 < text.size() &&
                                             ((text[i + 1] >= '0' && text[i + 1] <= '9') || text[i + 1] == '.')))) {
      std::size_t j = i + (c == '-' ? 1 : 0);
      while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == '.')) ++j;
      if (j == text.size() || !isWordChar(text[j]) || text[j] == '-') out.push_back(std::string(text.substr(i, j - i)));
      i = j;
      continue;
    }
    ++i;
  next:;
  }
  return out;
}

// The text of the blocks marked data-report="key", tags and entities taken out.
std::string mirrored(const std::string& html, std::string_view key) {
  std::string text;
  const std::string marker = "data-report=\"" + std::string(key) + "\">";
  for (std::size_t at = html.find(marker); at != std::string::npos; at = html.find(marker, at + 1)) {
    const std::size_t end = html.find("</div>", at);
    std::string block = html.substr(at + marker.size(), end - at - marker.size());
    bool inTag = false;
    for (char c : block) {
      if (c == '<') inTag = true;
      if (!inTag) text += c;
      if (c == '>') {
        inTag = false;
        text += ' ';
      }
    }
    text += ' ';
  }
  for (auto [entity, plain] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    for (std::size_t p; (p = text.find(entity)) != std::string::npos;)
      text.replace(p, std::string_view(entity).size(), plain);
  return text;
}

struct Section {
  std::string key;
  std::string text;
};

// The report file cut at its headings; each wedge section split into its
// 71 rows and the lines after them.
std::vector<Section> sections(const std::string& report) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(report.substr(start, end - start));
  std::vector<Section> out{{"conditions", ""}};
  int wedges = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const char* condition = wedges == 0 ? "normal" : "seismic";
    if (l == "自重及び重心位置の計算") out.push_back({"wall-weight", ""});
    if (l == "浮力(U)の検討") out.push_back({"water", ""});
    if (l == "土圧の計算") {
      out.push_back({std::string("wedge-table-") + condition, ""});
      for (std::size_t k = i + 3; k < i + 3 + kWedgeRowCount; ++k) out.back().text += lines[k] + "\n";
      out.push_back({std::string("earth-") + condition, ""});
      i += 2 + kWedgeRowCount;
      ++wedges;
      continue;
    }
    if (l.starts_with("安定計算("))
      out.push_back({std::string("stability-") + (wedges == 1 ? "normal" : "seismic"), ""});
    out.back().text += l + "\n";
  }
  return out;
}

class HtmlNumbers : public ::testing::TestWithParam<std::string> {};

TEST_P(HtmlNumbers, EqualTheTextReportTableByTable) {
  const DesignInput design = readDesignFile(sourcePath(GetParam()));
  ASSERT_TRUE(design.ok()) << design.error;
  const Calculation calc = calculate(design.conditions);
  const drawing::Figures figures = drawing::drawFigures(calc);
  const std::string html = html::htmlReport(calc, {}, figures, {"gravity-wall-report 1.0.0", "design.txt", {}, "", ""});
  const std::vector<Section> parts = sections(textReport(calc));
  ASSERT_EQ(9u, parts.size());
  for (const Section& s : parts) {
    std::vector<std::string> want = numbers(s.text);
    // Without water the page says 水位なし where the report prints FS = +Inf > 1.00.
    if (s.key == "water" && design.conditions.Hw == 0.0f && std::ranges::count(want, "+Inf") == 1)
      std::erase_if(want, [](const std::string& n) { return n == "+Inf" || n == "1.00"; });
    EXPECT_FALSE(want.empty()) << s.key;
    EXPECT_EQ(want, numbers(mirrored(html, s.key))) << GetParam() << ": " << s.key;
  }
  // The headings as the console prints them.
  const std::string report = textReport(calc);
  for (const char* heading :
       {"自重及び重心位置の計算", "浮力(U)の検討", "浮力に対する検討", "水圧", "土圧の計算", "常時土圧", "地震時土圧",
        "安定計算(常時)", "安定計算(地震時)", "荷重の集計", "転倒に対する安全率", "滑動に対する安全率", "地盤反力",
        "土質の定数", "形状・寸法の入力"}) {
    EXPECT_NE(std::string::npos, report.find(heading)) << heading;
    EXPECT_NE(std::string::npos, html.find(heading)) << heading;
  }
}

INSTANTIATE_TEST_SUITE_P(Designs, HtmlNumbers,
                         ::testing::Values("examples/flat_backfill.txt", "examples/retaining_wall_3m.txt",
                                           "examples/slope_backfill.txt", "examples/strong_earthquake.txt",
                                           "tests/golden/zero_height.in", "tests/golden/steep_friction.in",
                                           "tests/golden/weightless_dry.in"),
                         [](const auto& info) {
                           std::string name = info.param.substr(info.param.rfind('/') + 1);
                           return name.substr(0, name.find('.'));
                         });

TEST(HtmlNumbersTokens, ReadAsAPersonReadsThem) {
  EXPECT_EQ((std::vector<std::string>{"0.329", "0.500"}), numbers("0.329 < B/6 =      0.500・・・O,K"));
  EXPECT_EQ((std::vector<std::string>{"9.8", "29.40000"}), numbers("U = B × hw × 9.8 =     29.40000 (kN)"));
  EXPECT_EQ((std::vector<std::string>{"1", "6", "+Inf", "*", "-3.5"}),
            numbers("(1±6 × e / B) m2 hw^2 1/3 +Inf ********** -3.5"));
  EXPECT_EQ((std::vector<std::string>{"0.6251", "-883.4120"}), numbers("0.6251-883.4120"));
}

}  // namespace
}  // namespace gw
