// gravity-wall-design as a user runs it: a study with every output, its
// least design handed to the console calculator, Ctrl-C in the middle, and
// bad input that gets one line of error and loses nothing.
#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "design_file/design_file.h"
#include "study/design_outcome.h"
#include "study/study_grid.h"
#include "support/program_in_folder.h"
#include "support/program_run.h"
#include "support/source_files.h"

namespace gw {
namespace {

using namespace gw::testing;
namespace fs = std::filesystem;

// A tick of the progress bar with designs done: the study runs, its stop
// handling is in place, rows have been written.
const std::string kProgressTick = " designs  ";

// The last line on a terminal: after the last carriage return or line feed
// that the progress bar and the closing message leave.
std::string lastLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const std::size_t end = text.find_last_of("\r\n");
  return end == std::string::npos ? text : text.substr(end + 1);
}

const std::vector<std::string> kReadmeStudy = {kWall, "--vary", "B1=0.2:2:0.05", "--vary", "B3=0:1.5:0.05"};

// The CSV as rows of fields, the header first; every line ends with CR LF.
std::vector<std::vector<std::string>> csvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(std::string::npos, end) << "a line without CR LF at byte " << start;
    if (end == std::string::npos) break;
    std::vector<std::string> fields;
    std::stringstream line(text.substr(start, end - start));
    for (std::string field; std::getline(line, field, ',');) fields.push_back(field);
    if (text[end - 1] == ',') fields.push_back("");
    rows.push_back(fields);
    start = end + 2;
  }
  return rows;
}

class DesignProgram : public ProgramInFolder {
 protected:
  DesignProgram() : ProgramInFolder(designProgramPath()) {}
};

TEST_F(DesignProgram, LeastAreaStudyAsTheReadmeRunsIt) {
  const ProgramRun r = run(with(kReadmeStudy, {"--minimize", "area", "--write-answers", "best.txt", "--csv",
                                               "study.csv", "--chart", "study.svg"}));
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  EXPECT_TRUE(r.out.starts_with("Least concrete area of ")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("\ngoverning: ")) << r.out;
  EXPECT_EQ((std::vector<std::string>{"best.txt", "study.csv", "study.svg"}), files());

  // The answers file is the console calculator's input: every verdict O,K.
  const ProgramRun console = runProgram(calculatorPath(), "", {.workDir = dir_, .stdinPath = path("best.txt")});
  ASSERT_EQ(0, console.status) << console.err;
  const std::string ok = "\x81\x45\x81\x45\x81\x45O,K";  // "・・・O,K" in code page 932
  std::size_t verdicts = 0;
  for (std::size_t at = console.out.find(ok); at != std::string::npos; at = console.out.find(ok, at + 1)) ++verdicts;
  EXPECT_EQ(9u, verdicts) << "the buoyancy and the eight checks";
  EXPECT_EQ(std::string::npos, console.out.find("N,G"));

  // The design reported is that of its row in the CSV. No passing row has
  // less area; of those of the same concrete (B1 + B3 = 1.25 m, whose float
  // areas differ in the last bit) it has the least margin, the first of equals.
  const DesignInput best = readDesignFile(path("best.txt"));
  ASSERT_TRUE(best.ok()) << best.error;
  const float bestArea = assessDesign(calculate(best.conditions)).area;
  const auto rows = csvRows(readFile(path("study.csv")));
  ASSERT_EQ(1148u, rows.size());
  std::map<std::string, std::size_t> column;
  for (std::size_t i = 0; i < rows[0].size(); ++i) column[rows[0][i]] = i;
  ASSERT_EQ(32u, column.size());
  const std::string number = std::to_string(std::strtoul(r.out.c_str() + r.out.find(": design ") + 9, nullptr, 10));
  const std::vector<std::string>& reported = rows.at(std::stoul(number));
  EXPECT_EQ(number, reported[column["design"]]);
  EXPECT_EQ(best.conditions.B1, std::strtof(reported[column["B1"]].c_str(), nullptr));
  EXPECT_EQ(best.conditions.B3, std::strtof(reported[column["B3"]].c_str(), nullptr));
  std::size_t passing = 0, sameConcrete = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[0].size(), rows[i].size()) << "row " << i;
    EXPECT_EQ(std::to_string(i), rows[i][column["design"]]);
    if (rows[i][column["passed"]] != "true") continue;
    ++passing;
    const float area = std::strtof(rows[i][column["area"]].c_str(), nullptr);
    EXPECT_LE(bestArea, area * (1 + 1e-6)) << "row " << i;
    if (area > bestArea * (1 + 1e-6)) continue;
    ++sameConcrete;
    const float margin = std::strtof(rows[i][column["margin"]].c_str(), nullptr);
    const float reportedMargin = std::strtof(reported[column["margin"]].c_str(), nullptr);
    EXPECT_TRUE(reportedMargin < margin || (reportedMargin == margin && std::stoul(number) <= i)) << "row " << i;
  }
  EXPECT_GT(passing, 0u);
  EXPECT_EQ(18u, sameConcrete);

  const std::string svg = readFile(path("study.svg"));
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\"")) << svg.substr(0, 100);
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

// The chart the README shows is that of its study as the program draws it
// now; GW_UPDATE_README_CHART=1 redraws it.
TEST_F(DesignProgram, ReadmeChartIsAFreshRun) {
  ASSERT_EQ(0, run(with(kReadmeStudy, {"--minimize", "area", "--chart", "chart.svg"})).status);
  const std::string committed = sourcePath("docs/design_chart.svg");
  if (std::getenv("GW_UPDATE_README_CHART") != nullptr) writeFile(committed, readFile(path("chart.svg")));
  EXPECT_EQ(readFile(committed), readFile(path("chart.svg")))
      << "GW_UPDATE_README_CHART=1 build/gravity_wall_tests --gtest_filter=DesignProgram.ReadmeChartIsAFreshRun";
}

TEST_F(DesignProgram, SameBytesForAnyNumberOfThreads) {
  const auto args = with(kReadmeStudy, {"--csv", "one.csv", "--chart", "one.svg", "--jobs", "1"});
  ASSERT_EQ(0, run(args).status);
  ASSERT_EQ(0, run(with(kReadmeStudy, {"--csv", "two.csv", "--chart", "two.svg", "--jobs", "2"})).status);
  EXPECT_EQ(readFile(path("one.csv")), readFile(path("two.csv")));
  EXPECT_EQ(readFile(path("one.svg")), readFile(path("two.svg")));
  EXPECT_EQ(readFile(path("one.csv")), run(with(kReadmeStudy, {"--csv", "-", "--jobs", "3"})).out);
}

TEST_F(DesignProgram, NoPassingDesignReportsTheClosest) {
  writeFile(path("best.txt"), "old\n");
  const ProgramRun r = run(
      {kWall, "--vary", "B1=0:0.3:0.1", "--vary", "B3=0:0.2:0.1", "--minimize", "area", "--write-answers", "best.txt"});
  EXPECT_EQ(1, r.status) << r.err;
  EXPECT_EQ("", r.err);
  EXPECT_TRUE(r.out.starts_with("No design of 12 passes every check. Closest to passing, by its worst margin: design "))
      << r.out;
  EXPECT_TRUE(r.out.ends_with("No answers file written: no design passes.\n")) << r.out;
  EXPECT_EQ("old\n", readFile(path("best.txt")));
  EXPECT_EQ(std::vector<std::string>{"best.txt"}, files());
}

// Over KH and phi every design has the same section: no least design, no
// answers file, status 0 since designs pass; the chart counts them.
TEST_F(DesignProgram, SweepThatDoesNotChangeTheSection) {
  const ProgramRun r = run({sourcePath("examples/flat_backfill.txt"), "--vary", "KH=0:0.3:0.01", "--vary",
                            "phi=25:40:0.5", "--minimize", "area", "--write-answers", "best.txt", "--chart", "kh.svg"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(
      r.out.starts_with("The sweep does not change the area: the 961 designs have one section, and 571 of "
                        "them pass every check.\n"))
      << r.out;
  EXPECT_TRUE(r.out.ends_with("No answers file written: no design is the least.\n")) << r.out;
  EXPECT_EQ(std::vector<std::string>{"kh.svg"}, files());
  const std::string svg = readFile(path("kh.svg"));
  EXPECT_NE(std::string::npos, svg.find(">571 of 961 designs pass</text>"));
  EXPECT_NE(std::string::npos, svg.find(">the sweep does not change the area</text>"));
  EXPECT_EQ(std::string::npos, svg.find("no design passes"));
  EXPECT_EQ(std::string::npos, svg.find("class=\"optimum\""));
}

// SIGTERM and SIGHUP stop a study as Ctrl-C does, with the status of their
// signal, keeping the rows and leaving no temporary file.
// Under the road profile the body's stresses take part in what passes: a
// weaker concrete (sigma_ck 6, the seismic bending tension allowed 112.5
// kN/m2 instead of 337.5) fails the designs whose base joint is in more
// tension than that, and nothing else changes.
// A slender 6 m wall in a strong earthquake: its stresses do not depend on
// the concrete, only their verdicts would. Its back face leans 18.4
// degrees, beyond the earthquake's second slip plane (the normal one, 30
// degrees, meets the 2 m level stretch behind the crest), so the seismic
// condition (its body too) is not evaluated and no design passes.
TEST_F(DesignProgram, TheBodyUnderAProfileBeyondTheSecondSlipPlane) {
  const std::vector<std::string> study = {
      kWall,        "H=6",  "KH=0.25", "C=50",           "mu=0.7",      "Qa=600",         "Qae=900",
      "B3=2",       "L=2",  "c_f=100", "phi_f=40",       "gamma_f1=19", "gamma_f2=18",    "D_f=1.5",
      "--criteria", "road", "--vary",  "B1=0.2:0.8:0.2", "--vary",      "B2=1.2:1.6:0.1", "--csv",
      "-"};
  const ProgramRun strong = run(study), weak = run(with(study, {"sigma_ck=6"}));
  ASSERT_EQ(0, strong.status) << strong.err;
  ASSERT_EQ(0, weak.status) << weak.err;
  const auto a = csvRows(strong.out), b = csvRows(weak.out);
  ASSERT_EQ(a.size(), b.size());
  const auto column = [&](const std::string& name) {
    return std::size_t(std::find(a[0].begin(), a[0].end(), name) - a[0].begin());
  };
  const std::size_t passed = column("passed"), reason = column("notEvaluated");
  const std::size_t section = column("bodyTensionSection_seismic"), tension = column("bodyTension_seismic");
  ASSERT_LT(section, a[0].size()) << "the column of the deciding section";
  for (std::size_t i = 1; i < a.size(); ++i) {
    EXPECT_EQ(a[i][tension], b[i][tension]) << "the same stresses, design " << a[i][0];
    EXPECT_EQ("false", a[i][passed]) << "design " << a[i][0];
    EXPECT_EQ("false", b[i][passed]) << "design " << a[i][0];
    EXPECT_EQ("secondSlipPlane_seismic overallStabilityNotNeeded", a[i][reason]) << "design " << a[i][0];
  }
}

TEST_F(DesignProgram, TerminationKeepsTheRowsToo) {
  for (int signal : {SIGTERM, SIGHUP}) {
    const ProgramRun r = run({kWall, "--vary", "H=2:8:0.002", "--vary", "B3=0:1:0.001", "--csv", "big.csv", "--chart",
                              "big.svg", "--jobs", "1"},
                             {.timeoutSeconds = 60,
                              .stderrTerminal = true,
                              .interruptWhenErrHas = kProgressTick,
                              .interruptSignal = signal});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(128 + signal, r.status) << r.err;
    EXPECT_TRUE(lastLine(r.err).ends_with("; big.partial.csv holds their rows, a partial study")) << r.err;
    EXPECT_EQ(std::vector<std::string>{"big.partial.csv"}, files()) << "signal " << signal;
    std::filesystem::remove(path("big.partial.csv"));
  }
}

// A study that lasts shows a progress bar on a terminal; Ctrl-C ends it
// with status 130.
TEST_F(DesignProgram, ProgressBarOnATerminal) {
  const ProgramRun r = run({kWall, "--vary", "H=2:8:0.002", "--vary", "B3=0:1:0.001", "--minimize", "area"},
                           {.timeoutSeconds = 60, .stderrTerminal = true, .interruptWhenErrHas = kProgressTick});
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(130, r.status) << r.err;
  EXPECT_TRUE(r.err.starts_with("\r[")) << r.err;
  EXPECT_NE(std::string::npos, r.err.find(" / 3004001 designs  ")) << r.err;
  EXPECT_NE(std::string::npos, r.err.find(" s left")) << r.err;
  EXPECT_TRUE(r.err.ends_with(" of 3004001 designs; nothing written\r\n")) << r.err;
  EXPECT_EQ("", r.out);
}

// Ctrl-C keeps the rows computed so far, complete up to the last one,
// beside the CSV asked for, which keeps the earlier complete study it held.
TEST_F(DesignProgram, InterruptedStudyKeepsItsRowsBesideTheEarlierCsv) {
  const std::string earlier = "design,H,B3\r\n1,2,0\r\n";
  writeFile(path("big.csv"), earlier);
  const std::vector<std::string> vary = {"H=2:8:0.002", "B3=0:1:0.001"};
  const ProgramRun r = run({kWall, "--vary", vary[0], "--vary", vary[1], "--csv", "big.csv", "--jobs", "1"},
                           {.timeoutSeconds = 60, .stderrTerminal = true, .interruptWhenErrHas = kProgressTick});
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(130, r.status) << r.err;
  const std::string message = lastLine(r.err);
  const std::string prefix = "gravity-wall-design: interrupted after ";
  ASSERT_TRUE(message.starts_with(prefix)) << r.err;
  const std::uint64_t done = std::strtoull(message.c_str() + prefix.size(), nullptr, 10);
  EXPECT_TRUE(message.ends_with(
      " of 3004001 designs; big.partial.csv holds their rows, a partial study; big.csv is left as it was"))
      << r.err;
  EXPECT_EQ((std::vector<std::string>{"big.csv", "big.partial.csv"}), files());
  EXPECT_EQ(earlier, readFile(path("big.csv")));

  const std::string csv = readFile(path("big.partial.csv"));
  EXPECT_TRUE(csv.starts_with("design,H,B3,B,area,")) << csv.substr(0, 100);
  EXPECT_TRUE(csv.ends_with("\r\n"));
  EXPECT_EQ(done + 1, static_cast<std::uint64_t>(std::count(csv.begin(), csv.end(), '\n')));
  ASSERT_GT(done, 0u) << "the progress bar shows only once designs are done";
  // The last row is that of design `done`.
  std::vector<VaryRange> ranges;
  for (const std::string& v : vary) ranges.push_back(parseVary(v).range);
  const StudyGrid grid = planGrid(ranges, 10'000'000).grid;
  DesignConditions last;
  grid.apply(grid.position(done - 1), last);
  const std::size_t lastRow = csv.rfind("\r\n", csv.size() - 3) + 2;
  const auto fields = csvRows(csv.substr(lastRow)).at(0);
  EXPECT_EQ(std::to_string(done), fields.at(0));
  EXPECT_EQ(last.H, std::strtof(fields.at(1).c_str(), nullptr));
  EXPECT_EQ(last.B3, std::strtof(fields.at(2).c_str(), nullptr));
}

// Under a criteria profile the profile's rows decide what passes and what
// governs; the CSV carries them by check and condition, and the least
// design on the edge of its grid is said to be so.
TEST_F(DesignProgram, CriteriaProfileDecidesTheLeastDesign) {
  const ProgramRun r = run({sourcePath("examples/foundation_ground.txt"), "--vary", "B1=0.5:3:0.5", "--vary",
                            "B3=0:1.5:0.5", "--criteria", "road", "--minimize", "area", "--csv", "road.csv"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(
      r.out.starts_with("Least concrete area of 9 passing designs (24 in the study): design 21 (B1 = 3, B3 = 0)"))
      << r.out;
  EXPECT_NE(std::string::npos, r.out.find("governing: sliding_seismic, margin 0.970")) << r.out;
  // B3 = 0 is the first value of its grid too, but no range goes below 0.
  EXPECT_NE(std::string::npos,
            r.out.find("On the edge of the grid: B1 = 3 is the last value of its grid; a wider range"))
      << r.out;
  const auto rows = csvRows(readFile(path("road.csv")));
  ASSERT_EQ(25u, rows.size());
  const std::vector<std::string>& header = rows[0];
  for (const char* column :
       {"eccentricity_seismic", "groundReactionRatio_normal", "bearingCapacity_seismic", "notEvaluated"})
    EXPECT_NE(header.end(), std::find(header.begin(), header.end(), column)) << column;
  const auto at = [&](const char* name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  EXPECT_EQ("true", rows[21][at("passed")]);
  EXPECT_EQ("", rows[21][at("notEvaluated")]);
  EXPECT_EQ("sliding_seismic", rows[21][at("governing")]);
}

// A back face leaning beyond the second slip plane leaves its conditions
// not evaluated: such a design never passes, the least design is never one
// of them, and the CSV names why. The 5 m wall's back face leans 16.7,
// 26.6 and 35 degrees; the plane stands at 30 (normal) and 17.1 (seismic).
TEST_F(DesignProgram, BeyondTheSecondSlipPlaneNeverPasses) {
  const ProgramRun r = run({sourcePath("examples/foundation_ground.txt"), "--vary", "B3=1.5:3.5:1", "--criteria",
                            "road", "--minimize", "area", "--csv", "lean.csv"});
  ASSERT_EQ(0, r.status) << r.err;
  const std::string first = r.out.substr(0, r.out.find('\n'));
  EXPECT_EQ(std::string::npos, first.find("B3 = 2.5")) << first;
  EXPECT_EQ(std::string::npos, first.find("B3 = 3.5")) << first;
  const auto rows = csvRows(readFile(path("lean.csv")));
  ASSERT_EQ(4u, rows.size());
  const std::vector<std::string>& header = rows[0];
  const auto at = [&](const char* name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  ASSERT_LT(at("notEvaluated"), header.size());
  EXPECT_EQ("", rows[1][at("notEvaluated")]);
  // A design that does not pass is not searched for its slip circles.
  EXPECT_EQ("secondSlipPlane_seismic overallStabilityNotNeeded", rows[2][at("notEvaluated")]);
  EXPECT_EQ("secondSlipPlane_normal secondSlipPlane_seismic overallStabilityNotNeeded", rows[3][at("notEvaluated")]);
  for (std::size_t i : {2u, 3u}) EXPECT_EQ("false", rows[i][at("passed")]) << i;
}

TEST_F(DesignProgram, HelpAndVersion) {
  const ProgramRun help = run({"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("Usage: gravity-wall-design")) << help.out;
  EXPECT_LE(std::count(help.out.begin(), help.out.end(), '\n'), 30) << "fits a screen";
  const ProgramRun version = run({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_TRUE(version.out.starts_with("gravity-wall-design ")) << version.out;
}

// Every error: status 2, nothing on standard output, one line on standard
// error, no file made and an existing one untouched.
TEST_F(DesignProgram, BadInputGetsOneLineAndLosesNothing) {
  writeFile(path("old.csv"), "old\n");
  const std::string names = "; the names are gamma_d, phi, mu, C, Qa, Qae, gamma_c, q, KH, H, B1, B2, B3, Hw, L, N, Ho";
  // An override may also give an input of the criteria profiles; --vary may not.
  const std::string kProfileNames =
      "; for the criteria profiles gamma_w, KH_large, c_f, phi_f, gamma_f1, gamma_f2, D_f, sigma_ck, Df_eff, "
      "Nc_normal, Nq_normal, Ngamma_normal, Nc_seismic, Nq_seismic, Ngamma_seismic, embedment_class, base_soil, "
      "gamma_sat, Hr, layer2_depth, layer2_gamma, layer2_phi, layer2_c; for "
      "the title "
      "block project, section_name, station, author, checker, date";
  expectRefused({
      {{kWall, "--vary", "Hx=0:1:0.1", "--csv", "old.csv"}, "--vary Hx=0:1:0.1: unknown name Hx" + names},
      {{kWall, "--vary", "B=1:2:0.1", "--csv", "old.csv"},
       "--vary B=1:2:0.1: B is derived from the other values and cannot be varied" + names},
      {{kWall, "--vary", "N1=1:2:0.1", "--csv", "old.csv"},
       "--vary N1=1:2:0.1: N1 is derived from the other values and cannot be varied" + names},
      {{kWall, "--vary", "B1=0:1:0", "--csv", "old.csv"}, "--vary B1=0:1:0: the step must be greater than 0"},
      {{kWall, "--vary", "B1=0:1:-0.5", "--csv", "old.csv"}, "--vary B1=0:1:-0.5: the step must be greater than 0"},
      {{kWall, "--vary", "B1=2:1:0.1", "--csv", "old.csv"}, "--vary B1=2:1:0.1: FROM is greater than TO"},
      {{kWall, "--vary", "B1=0:x:0.1", "--csv", "old.csv"}, "--vary B1=0:x:0.1: TO (x) is not a number"},
      {{kWall, "--vary", "B1=0:1", "--csv", "old.csv"}, "--vary B1=0:1: not NAME=FROM:TO:STEP"},
      {{kWall, "--vary", "B1=0:1:0.5", "--vary", "B1=0:2:1", "--csv", "old.csv"},
       "--vary B1=0:2:1: B1 is varied twice"},
      {{kWall, "--vary", "B1=0:10:0.001", "--vary", "B2=0:10:0.001", "--csv", "old.csv"},
       "the study has 100020001 designs, more than 10000000 (see --max-designs)"},
      {{kWall, "--vary", "B1=0:1:0.1", "--max-designs", "10", "--csv", "old.csv"},
       "the study has 11 designs, more than 10 (see --max-designs)"},
      {{kWall, "B1=1", "--vary", "B1=0:1:0.5", "--csv", "old.csv"}, "B1=1: B1 is also varied (--vary B1=0:1:0.5)"},
      {{kWall, "H=x", "--vary", "B1=0:1:0.5", "--csv", "old.csv"},
       "H=x: the value is not a number: Bad real number" + names + kProfileNames},
      {{"missing.txt", "--vary", "B1=0:1:0.5", "--csv", "old.csv"}, "missing.txt: No such file or directory"},
      {{kWall, "--vary", "B1=0:1:0.5"},
       "nothing to do: give --csv FILE, --xlsx FILE, --minimize area or --chart FILE (see --help)"},
      {{kWall, "--vary", "B1=0:1:0.5", "--csv", "old.csv", "--write-answers", "a.txt"},
       "--write-answers needs --minimize (see --help)"},
      {{kWall, "--vary", "B1=0:1:0.5", "--chart", "c.svg"},
       "--chart needs a study over two values, each with two or more grid values"},
      {{kWall, "--vary", "B1=0:1:0.5", "--vary", "B3=1:1:1", "--chart", "c.svg"},
       "--chart needs a study over two values, each with two or more grid values"},
      {{kWall, "--vary", "B1=0:1:0.5", "--csv", "-", "--minimize", "area"},
       "only one output can go to standard output ('-'), and --minimize prints its report there"},
      {{kWall, "--vary", "B1=0:1:0.5", "--csv", "old.csv", "--chart", "old.csv"}, "old.csv: named for two outputs"},
      {{kWall, "--vary", "B1=0:1:0.5", "--minimize", "volume"},
       "--minimize: give area or weight, not volume (see --help)"},
      {{kWall, "--vary", "B1=0:1:0.5", "--csv", "old.csv", "--jobs", "0"}, "--jobs: give 1 to 1024"},
      {{kWall, "--vary", "B1=0:1:0.5", "--csv", "old.csv", "--jobs", "100000"}, "--jobs: give 1 to 1024"},
      {{kWall, "--vary", "B1=0:1:0.5", "--csv", "old.csv", "--max-designs", "-1"}, "--max-designs: give at least 1"},
      {{kWall, "--vary", "B1=0:1:0.5", "--vary", "B3=0:1:0.5", "--csv", "old.csv", "--chart", "/dev/full"},
       "/dev/full: No space left on device"},
      {{kWall, "--vary", "B1=0:1:0.5", "--csv", "no/such/out.csv"}, "no/such/out.csv: No such file or directory"},
      {{kWall, "--vary", "B1=0:1:0.5", "--csv", "/dev/full"}, "/dev/full: No space left on device"},
      {{kWall, "--vary"}, "--vary: 1 required NAME=FROM:TO:STEP missing (see --help)"},
      {{kWall, "--vary", "B1=0:1:0.5", "--csv", "old.csv", "--criteria", "road"},
       "--criteria road needs the foundation ground for its bearing-capacity check: give c_f, phi_f, gamma_f1, "
       "gamma_f2, D_f (NAME=VALUE lines after the dialogue in the design file, or on the command line)"},
      {{kWall, "--vary", "B1=0:1:0.5", "--csv", "old.csv", "--criteria", "residential", "--no-heel-tension"},
       "--no-heel-tension is a rule of the classic checks; a criteria profile checks the ground reaction without "
       "tension itself"},
  });
  EXPECT_EQ(std::vector<std::string>{"old.csv"}, files());
  EXPECT_EQ("old\n", readFile(path("old.csv")));

  // A write refused half-way: the old file stays, no temporary file is left.
  const ProgramRun big = run(with(kReadmeStudy, {"--csv", "old.csv"}), {.fileSizeLimit = 65536});
  EXPECT_EQ(2, big.status);
  EXPECT_EQ("gravity-wall-design: old.csv: File too large\n", big.err);
  EXPECT_EQ("old\n", readFile(path("old.csv")));
  EXPECT_EQ(std::vector<std::string>{"old.csv"}, files());
}

}  // namespace
}  // namespace gw
