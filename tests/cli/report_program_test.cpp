// gravity-wall-report as a user runs it: the JSON result, the command line,
// and bad input that gets one line of error and loses nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "design_file/design_file.h"
#include "support/float_json.h"
#include "support/program_in_folder.h"
#include "support/program_run.h"
#include "support/source_files.h"

namespace gw {
namespace {

using namespace gw::testing;
namespace fs = std::filesystem;

using gw::testing::FloatJson;

const std::string kRetainingWall = sourcePath("examples/retaining_wall_3m.txt");

class ReportProgram : public ProgramInFolder {
 protected:
  ReportProgram() : ProgramInFolder(reportProgramPath()) {}
};

TEST_F(ReportProgram, JsonOfTheFlatBackfillOnStandardOutput) {
  const ProgramRun r = run({kFlat, "--json", "-"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  const FloatJson j = FloatJson::parse(r.out);
  EXPECT_EQ(60, j["normal"]["wedge"]["omega"].get<int>());
  // The float the console prints as 106.9136.
  const Calculation calc = calculate(readDesignFile(kFlat).conditions);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(calc.normal.wedge.result.Pa),
            std::bit_cast<std::uint32_t>(j["normal"]["wedge"]["Pa"].get<float>()));
  EXPECT_EQ("gravity-wall-report", j["program"]["name"].get<std::string>());
  EXPECT_EQ("flat_backfill.txt", j["design"]["file"].get<std::string>());

  // The same bytes into a file, and with an override the value it names.
  ASSERT_EQ(0, run({kFlat, "--json", "r.json"}).status);
  EXPECT_EQ(r.out, readFile(path("r.json")));
  EXPECT_EQ(std::vector<std::string>{"r.json"}, files());
  const ProgramRun taller = run({kFlat, "H=6", "B3=1.2", "--json", "-"});
  ASSERT_EQ(0, taller.status) << taller.err;
  EXPECT_EQ(6.0f, FloatJson::parse(taller.out)["conditions"]["H"].get<float>());
  EXPECT_EQ(3.7f, FloatJson::parse(taller.out)["conditions"]["B"].get<float>());
}

TEST_F(ReportProgram, HelpAndVersion) {
  const ProgramRun help = run({"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("Usage: gravity-wall-report")) << help.out;
  EXPECT_NE(std::string::npos, help.out.find("--json")) << help.out;
  const ProgramRun version = run({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_TRUE(version.out.starts_with("gravity-wall-report ")) << version.out;
}

// Every error: status 2, nothing on standard output, one line on standard
// error naming the program and what is wrong, and no file left behind.
TEST_F(ReportProgram, BadInputGetsOneLineAndStatusTwo) {
  writeFile(path("empty.txt"), "");
  writeFile(path("short.txt"), "18\n30\n0.6\n0\n200\n300\n23\n10\n0.15\n5\n2\n0.5\n");
  writeFile(path("bad.txt"), "18\n30\n0.6\n0\n200\n300\n23\n10\nx\n5\n2\n0.5\n1\n0\n0\n1.5\n0\n");
  const std::string names =
      "; the names are gamma_d, phi, mu, C, Qa, Qae, gamma_c, q, KH, H, B1, B2, B3, Hw, L, N, Ho; for the criteria "
      "profiles gamma_w, KH_large, c_f, phi_f, gamma_f1, gamma_f2, D_f, sigma_ck, Df_eff, Nc_normal, Nq_normal, "
      "Ngamma_normal, Nc_seismic, Nq_seismic, Ngamma_seismic, embedment_class, base_soil, gamma_sat, Hr, layer2_depth, "
      "layer2_gamma, layer2_phi, layer2_c; for the title "
      "block project, "
      "section_name, station, author, checker, date";
  expectRefused({
      {{"missing.txt", "--json", "-"}, "missing.txt: No such file or directory"},
      {{".", "--json", "-"}, ".: is a folder, not a design file"},
      {{"empty.txt", "--json", "-"},
       "empty.txt: ends after 0 answers; gamma_d, phi, mu, C, Qa, Qae, gamma_c, q, KH, H, B1, B2, B3, Hw, L, N, Ho "
       "are missing"},
      {{"short.txt", "--json", "-"}, "short.txt: ends after 12 answers; B3, Hw, L, N, Ho are missing"},
      {{"bad.txt", "--json", "-"},
       "bad.txt:9: the answer for KH (horizontal seismic coefficient) is not a number: Bad real number"},
      {{kFlat, "Hx=1", "--json", "-"}, "Hx=1: unknown name Hx" + names},
      {{kFlat, "H=abc", "--json", "-"}, "H=abc: the value is not a number: Bad real number" + names},
      {{kFlat, "--json", "no/such/folder/r.json"}, "no/such/folder/r.json: No such file or directory"},
      {{kFlat, "--json", "/dev/full"}, "/dev/full: No space left on device"},
      {{kFlat, "--json", "."}, ".: is a folder"},
      {{kFlat, "--json", "-", "--html", "-"}, "only one output can go to standard output ('-')"},
      {{kFlat, "--json", "a.out", "--dxf", "a.out"}, "a.out: named for two outputs"},
      {{kFlat, "--svg-dir", "-"}, "--svg-dir: give a folder, not standard output"},
      {{kFlat, "--svg-dir", "bad.txt", "--html", "r.html"}, "bad.txt: is not a folder"},
      {{kFlat, "--dxf", "r.dxf", "--html", "no/such/folder/r.html"},
       "no/such/folder/r.html: No such file or directory"},
      {{}, "DESIGN is required, or --project FILE (see --help)"},
      {{kFlat, "--json"}, "--json: 1 required FILE missing (see --help)"},
      {{kFlat, "--bogus", "--json", "-"}, "The following argument was not expected: --bogus (see --help)"},
      {{kFlat, "--criteria", "bogus", "--json", "-"},
       "--criteria: give classic, road, residential, not bogus (see --help)"},
      {{kFlat, "phi_f=x", "--json", "-"}, "phi_f=x: the value is not a number: Bad real number" + names},
  });
  EXPECT_EQ((std::vector<std::string>{"bad.txt", "empty.txt", "short.txt"}), files());
}

// With no output option: NAME.html in the current folder, and where it went.
TEST_F(ReportProgram, DefaultIsTheHtmlReportInTheCurrentFolder) {
  const ProgramRun r = run({kFlat});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  EXPECT_EQ("wrote " + fs::canonical(dir_).string() + "/flat_backfill.html\n", r.out);
  EXPECT_EQ(std::vector<std::string>{"flat_backfill.html"}, files());
  const std::string html = readFile(path("flat_backfill.html"));
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"ja\">")) << html.substr(0, 80);
  // Self-contained: nothing fetched, no script; no date unless asked for,
  // its field left empty to be written by hand.
  for (const char* absent : {"<script", "src=", "href=", "@import", "url(http"})
    EXPECT_EQ(std::string::npos, html.find(absent)) << absent;
  EXPECT_NE(std::string::npos, html.find("<th>日付</th><td></td>"));
}

TEST_F(ReportProgram, EveryOutputTheSameBytesOnEveryRun) {
  const std::vector<std::string> args{kRetainingWall, "--html",     "r.html", "--svg-dir",  "fig",    "--dxf", "r.dxf",
                                      "--title",      "擁壁 <A&B>", "--date", "2026-01-15", "--json", "r.json"};
  ASSERT_EQ(0, run(args).status);
  EXPECT_EQ((std::vector<std::string>{"fig", "r.dxf", "r.html", "r.json"}), files());
  const char* figures[] = {"section.svg", "wedges.svg", "p-omega.svg", "ground-reaction-normal.svg",
                           "ground-reaction-seismic.svg"};
  std::vector<std::string> first{readFile(path("r.html")), readFile(path("r.dxf"))};
  for (const char* f : figures) first.push_back(readFile(path("fig/") + f));
  const std::string& html = first[0];
  EXPECT_NE(std::string::npos, html.find("<h1>擁壁 &lt;A&amp;B&gt;</h1>"));
  EXPECT_NE(std::string::npos, html.find("<th>日付</th><td>2026-01-15</td>"));
  // Each figure inline in the page as in its file.
  for (std::size_t i = 2; i < first.size(); ++i)
    EXPECT_NE(std::string::npos, html.find(first[i].substr(first[i].find("<svg")))) << figures[i - 2];
  ASSERT_EQ(0, run(args).status);
  std::vector<std::string> second{readFile(path("r.html")), readFile(path("r.dxf"))};
  for (const char* f : figures) second.push_back(readFile(path("fig/") + f));
  EXPECT_EQ(first, second);
}

// A title or a design file name in another code than UTF-8 reaches the
// page as U+FFFD, as in the JSON result, never as raw bytes.
TEST_F(ReportProgram, BytesThatAreNotUtf8AreReplaced) {
  writeFile(path("w\xfe.txt"), readFile(kFlat));
  ASSERT_EQ(0, run({"w\xfe.txt", "--title", "T\xff\xfeitle", "--html", "r.html"}).status);
  const std::string html = readFile(path("r.html"));
  EXPECT_NE(std::string::npos, html.find("<h1>T\uFFFD\uFFFDitle</h1>"));
  EXPECT_NE(std::string::npos, html.find("<td>w\uFFFD.txt</td>"));
  EXPECT_EQ(std::string::npos, html.find('\xff'));
  EXPECT_EQ(std::string::npos, html.find('\xfe'));
}

TEST_F(ReportProgram, UnreadableDesignFile) {
  if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv is not installed";
  ::chmod(dir_.c_str(), 0777);
  writeFile(path("secret.txt"), readFile(kFlat));
  ::chmod(path("secret.txt").c_str(), 0);
  RunOptions asNobody{.prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}};
  const ProgramRun r = run({"secret.txt", "--json", "-"}, asNobody);
  if (r.status == 127 || r.err.find("setpriv") != std::string::npos)
    GTEST_SKIP() << "cannot switch to an unprivileged user here: " << r.err;
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("gravity-wall-report: secret.txt: Permission denied\n", r.err);
}

// A run that fails leaves an existing file as it was and no temporary file:
// a bad design, and a write refused half-way (the file size limit).
TEST_F(ReportProgram, FailedRunLeavesTheOldFileUntouched) {
  writeFile(path("r.json"), "old\n");
  writeFile(path("bad.txt"), "18\n");
  EXPECT_EQ(2, run({"bad.txt", "--json", "r.json"}).status);
  EXPECT_EQ("old\n", readFile(path("r.json")));

  // Another output that cannot be written: none of the outputs is replaced.
  EXPECT_EQ(2, run({kFlat, "--json", "r.json", "--dxf", "/dev/full"}).status);
  EXPECT_EQ("old\n", readFile(path("r.json")));

  const ProgramRun r = run({kFlat, "--json", "r.json"}, {.fileSizeLimit = 4096});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("gravity-wall-report: r.json: File too large\n", r.err);
  EXPECT_EQ("old\n", readFile(path("r.json")));
  EXPECT_EQ((std::vector<std::string>{"bad.txt", "r.json"}), files());
}

}  // namespace
}  // namespace gw
