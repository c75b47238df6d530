#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "earth/wedge_search.h"
#include "support/report_text.h"
#include "textio/cp932.h"

namespace gw {
namespace {

using gw::testing::flatBackfill;

// The same with an embankment: L = 1, Ho = 2.
DesignConditions slopedBackfill() {
  DesignConditions dc = flatBackfill();
  dc.L = 1;
  dc.Ho = 2;
  return dc;
}

// The section's lines without their CR LF; a last line without one fails.
std::vector<std::string> printedLines(ChannelKind kind, StabilityCase sc, const DesignConditions& dc) {
  StringSink sink;
  ReportChannel ch(kind, sink);
  printWedgeSection(ch, sc, searchWedge(dc, sc));
  std::vector<std::string> lines;
  std::string_view rest = sink.bytes();
  while (!rest.empty()) {
    const auto end = rest.find("\r\n");
    EXPECT_NE(std::string_view::npos, end) << "unterminated line";
    if (end == std::string_view::npos) break;
    lines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  return lines;
}

// Lines 0-4 are the empty pair, the two headings and the column header;
// the rows follow, then the six result lines.
constexpr std::size_t kFirstRow = 5;
constexpr std::size_t kFirstResult = kFirstRow + 71;
constexpr std::size_t kLineCount = kFirstResult + 6;

std::size_t rowLine(int omega) { return kFirstRow + static_cast<std::size_t>(omega - 10); }

// A text in list form: its leading blank, then the text. (Built by append:
// " " + std::string(...) makes GCC 12 warn of an overlapping copy that
// cannot happen, -Wrestrict's known false positive.)
std::string listForm(std::string_view text) {
  std::string line = " ";
  line.append(text);
  return line;
}

std::string indented(std::string_view text, std::string_view value) {
  return std::string(15, ' ') + std::string(text) + std::string(value);
}

constexpr std::string_view kNormalHeader =
    "      k        l1        l2        l3        lh       ta1       ta2        wd        wq         w"
    "       pa1       pa2        pa";
constexpr std::string_view kSeismicHeader =
    "      k        l1        l2        l3        lh       ta1       ta2        wd        wq         w"
    "      pae1      pae2       pae";

TEST(WedgeSection, NormalConsoleFlatBackfill) {
  const auto lines = printedLines(ChannelKind::Console, StabilityCase::Normal, flatBackfill());
  ASSERT_EQ(kLineCount, lines.size());
  EXPECT_EQ("", lines[0]);
  EXPECT_EQ("", lines[1]);
  EXPECT_EQ(listForm(cp932("土圧の計算")), lines[2]);
  EXPECT_EQ(listForm(cp932("常時土圧")), lines[3]);
  EXPECT_EQ(kNormalHeader, lines[4]);
  EXPECT_EQ(127u, lines[4].size());
  for (int omega = 10; omega <= 80; ++omega) {
    const std::string& row = lines[rowLine(omega)];
    EXPECT_EQ(128u, row.size()) << "omega " << omega;
    EXPECT_EQ(std::to_string(omega), row.substr(6, 2)) << "omega " << omega;
  }
  EXPECT_EQ(
      "      45    6.0000    6.0000    6.0000    0.0000   15.0000    0.0000  270.0000   60.0000  330.0000"
      "    0.2588    0.9598   88.9916",
      lines[rowLine(45)]);

  const std::vector<std::string> result(lines.begin() + kFirstResult, lines.end());
  const std::vector<std::string> want{
      indented(cp932("試行くさび法による計算の結果，最大主働土圧 Pa は，ω = ").view(),
               " 60" + std::string(cp932("°のとき").view())),
      indented(cp932("最大主働土圧 Pa                      = ").view(), "  106.9136 (kN/m)"),
      indented(cp932("水平土圧成分 Pah = Pa・cos (δ + α) = ").view(), "   91.3437 (kN/m)"),
      indented(cp932("鉛直土圧成分 Pav = Pa・sin (δ + α) = ").view(), "   55.5595 (kN/m)"),
      indented(cp932("土圧の作用位置 Y は y = h・1/3       = ").view(), "    1.6667 (m)"),
      indented(cp932("土圧の作用位置 X は x = B - y tan α = ").view(), "    2.6667 (m)"),
  };
  EXPECT_EQ(want, result);
}

TEST(WedgeSection, NormalConsoleSlopeCase) {
  const auto lines = printedLines(ChannelKind::Console, StabilityCase::Normal, slopedBackfill());
  ASSERT_EQ(kLineCount, lines.size());
  EXPECT_EQ(
      "      67    3.1224    2.1224    0.0000    1.9733    7.8059    2.0941  178.2003    0.0000  178.2003"
      "    0.6018    0.9951  107.7747",
      lines[rowLine(67)]);
  for (int omega = 10; omega <= 66; ++omega)
    EXPECT_EQ("    2.0000", lines[rowLine(omega)].substr(38, 10)) << "lh at omega " << omega;
}

TEST(WedgeSection, SeismicConsoleFlatBackfill) {
  const auto lines = printedLines(ChannelKind::Console, StabilityCase::Seismic, flatBackfill());
  ASSERT_EQ(kLineCount, lines.size());
  EXPECT_EQ(listForm(cp932("土圧の計算")), lines[2]);
  EXPECT_EQ(listForm(cp932("地震時土圧")), lines[3]);
  EXPECT_EQ(kSeismicHeader, lines[4]);
  EXPECT_EQ(
      "      45    6.0000    6.0000    6.0000    0.0000   15.0000    0.0000  270.0000    0.0000  270.0000"
      "    0.3992    0.9697  111.1598",
      lines[rowLine(45)]);
  for (int omega = 10; omega <= 80; ++omega)
    EXPECT_EQ("    0.0000", lines[rowLine(omega)].substr(78, 10)) << "wq at omega " << omega;

  const std::vector<std::string> result(lines.begin() + kFirstResult, lines.end());
  const std::vector<std::string> want{
      indented(cp932("試行くさび法による計算の結果，地震時最大主働土圧 Pae は，ω = ").view(),
               " 52" + std::string(cp932("°のとき").view())),
      indented(cp932("地震時最大主働土圧 Pae                 = ").view(), "  113.7376 (kN/m)"),
      indented(cp932("水平土圧成分 Paeh = Pae・cos (δ + α) = ").view(), "  101.9555 (kN/m)"),
      indented(cp932("鉛直土圧成分 Paev = Pae・sin (δ + α) = ").view(), "   50.4115 (kN/m)"),
      indented(cp932("土圧の作用位置 Y は y = h・1/3       = ").view(), "    1.6667 (m)"),
      indented(cp932("土圧の作用位置 X は x = B - y tan α = ").view(), "    2.6667 (m)"),
  };
  EXPECT_EQ(want, result);
}

// The report file drops the headings' leading blank and, in the seismic
// section, widens the y and x texts by two blanks; every other line is the
// console's.
TEST(WedgeSection, FileRenderingDiffersOnlyWhereItShould) {
  const std::string wideY = indented(cp932("土圧の作用位置   Y は y = h・1/3       = ").view(), "    1.6667 (m)");
  const std::string wideX = indented(cp932("土圧の作用位置   X は x = B - y tan α = ").view(), "    2.6667 (m)");
  for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
    const bool seismic = sc == StabilityCase::Seismic;
    const auto console = printedLines(ChannelKind::Console, sc, flatBackfill());
    const auto file = printedLines(ChannelKind::ReportFile, sc, flatBackfill());
    ASSERT_EQ(console.size(), file.size());
    for (std::size_t i = 0; i < file.size(); ++i) {
      if (i == 2 || i == 3) EXPECT_EQ(console[i].substr(1), file[i]) << "line " << i;
      else if (seismic && i == kLineCount - 2) EXPECT_EQ(wideY, file[i]);
      else if (seismic && i == kLineCount - 1) EXPECT_EQ(wideX, file[i]);
      else EXPECT_EQ(console[i], file[i]) << "line " << i << (seismic ? " seismic" : " normal");
    }
  }
}

// gamma_d = 360 without surcharge: the first thrust, about -14457, is too
// wide for its field, yet it is only the first running maximum; the thrust
// climbs to its peak at omega = 60 and the result prints in full.
TEST(WedgeSection, FirstRowFarBelowZero) {
  DesignConditions dc = flatBackfill();
  dc.gamma_d = 360;
  dc.q = 0;
  const auto lines = printedLines(ChannelKind::Console, StabilityCase::Normal, dc);
  ASSERT_EQ(kLineCount, lines.size());
  EXPECT_EQ("**********", lines[rowLine(10)].substr(118));
  EXPECT_EQ(indented(cp932("試行くさび法による計算の結果，最大主働土圧 Pa は，ω = ").view(),
                     " 60" + std::string(cp932("°のとき").view())),
            lines[kFirstResult]);
  EXPECT_EQ(indented(cp932("最大主働土圧 Pa                      = ").view(), " 1749.4958 (kN/m)"),
            lines[kFirstResult + 1]);
}

}  // namespace
}  // namespace gw
