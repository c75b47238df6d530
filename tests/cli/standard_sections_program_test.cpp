// gravity-wall-design --standard-sections as a user runs it: the table in
// every form, the figure, and a project file whose report passes every
// section; a height without a passing section; options that do not go
// together.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdlib>
#include <string>
#include <vector>

#include "project/project_file.h"
#include "support/program_in_folder.h"
#include "support/program_run.h"

namespace gw {
namespace {

using namespace gw::testing;

// The programs run in the test's own folder, so an example is named by its source path and outputs
// by bare names.
const std::string kGroundFile = sourcePath("examples/foundation_ground.txt");
// H=2:4:1 gives the heights 2, 3 and 4. A bound ending in H is a share of the height, so B1 runs
// from 0.2 to 1.6 at H = 2 and from 0.4 to 3.2 at H = 4, in steps of 0.1 at both.
const std::vector<std::string> kTable = {kGroundFile, "--criteria",       "road",   "--standard-sections", "H=2:4:1",
                                         "--vary",    "B1=0.1H:0.8H:0.1", "--vary", "B3=0:0.3H:0.1",       "--minimize",
                                         "area"};

// The CSV's lines without their CR LF, split at commas (the table's texts
// hold none).
std::vector<std::vector<std::string>> tableRows(const std::string& text) {
  // A last line without CR LF is dropped, so a row count that matches also shows that the last row
  // was ended properly.
  std::vector<std::vector<std::string>> rows;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    // Starting with one empty field keeps empty cells: "a,,b" gives three fields, and an empty
    // line gives one empty field.
    std::vector<std::string> fields(1);
    for (char c : text.substr(start, end - start)) {
      if (c == ',') fields.emplace_back();
      else fields.back().push_back(c);
    }
    rows.push_back(fields);
    // Steps over both bytes of the CR LF; a smaller step would leave the LF at the head of the
    // next row's first field.
    start = end + 2;
  }
  return rows;
}

class StandardSectionsProgram : public ProgramInFolder {
 protected:
  StandardSectionsProgram() : ProgramInFolder(designProgramPath()) {}
};

TEST_F(StandardSectionsProgram, TableFigureAndAProjectWhoseReportPassesEverySection) {
  // All four outputs come from one run, so the comparisons below are between forms of the same
  // table and not between two studies.
  const ProgramRun r = run(with(
      kTable, {"--csv", "t.csv", "--json", "t.json", "--figure", "t.svg", "--write-project", "t.toml", "--jobs", "2"}));
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  EXPECT_TRUE(r.out.starts_with("Standard sections of least concrete area, 3 heights (H=2:4:1), ")) << r.out;
  // The list must match exactly, so a temporary file left behind fails here too.
  EXPECT_EQ((std::vector<std::string>{"t.csv", "t.json", "t.svg", "t.toml"}), files());

  // The CSV and the JSON are one table.
  const auto rows = tableRows(readFile(path("t.csv")));
  // The header and one row for each of the three heights. This and the size check on the sections
  // are fatal because the loops below index by them.
  ASSERT_EQ(4u, rows.size());
  const nlohmann::json json = nlohmann::json::parse(readFile(path("t.json")));
  EXPECT_EQ("road", json["criteria"]);
  ASSERT_EQ(3u, json["sections"].size());
  for (std::size_t i = 1; i < rows.size(); ++i)
    for (std::size_t c = 0; c < rows[0].size(); ++c) {
      // The CSV's header names serve as the JSON keys, so a column must have the same name in
      // both. Row 0 is the header, hence row i belongs to section i - 1.
      const nlohmann::json& cell = json["sections"][i - 1][rows[0][c]];
      // dump() would put quotes around a string, which the CSV does not have; for numbers and
      // booleans it gives the bare text, such as false.
      const std::string want = cell.is_string() ? cell.get<std::string>() : cell.dump();
      EXPECT_EQ(want, rows[i][c]) << "row " << i << " " << rows[0][c];
    }

  // The project holds the table's sections with their bits, and the report
  // of it passes every one.
  const Project project = readProject(path("t.toml"));
  ASSERT_TRUE(project.ok()) << project.error;
  ASSERT_EQ(3u, project.sections.size());
  EXPECT_EQ(Criteria::Road, project.criteria);
  for (std::size_t i = 0; i < 3; ++i) {
    const DesignConditions& dc = project.sections[i].design.conditions;
    // The CSV writes a whole height as 2 while the section is named H=2.0, so the added ".0" fits
    // only whole heights. Another step in kTable would need another way to build the name.
    EXPECT_EQ("H=" + rows[i + 1][0] + ".0", project.sections[i].name);
    // In the order of the CSV's first four columns, since the loop pairs widths[c] with column c.
    const float widths[] = {dc.H, dc.B1, dc.B2, dc.B3};
    // The decimal text is read back as a float and compared by its bits, so the CSV must carry
    // enough digits to restore the value exactly. A project that held a rounded width would fail
    // here.
    for (std::size_t c = 0; c < 4; ++c)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(std::strtof(rows[i + 1][c].c_str(), nullptr)),
                std::bit_cast<std::uint32_t>(widths[c]))
          << project.sections[i].name << " " << rows[0][c];
  }
  // The report program runs in the same folder, where t.toml is found by its bare name. It
  // calculates the sections anew, so a pass here does not rest on the design program's own
  // verdict.
  const ProgramRun report =
      runProgram(reportProgramPath(), "", {.workDir = dir_, .args = {"--project", "t.toml", "--json", "r.json"}});
  ASSERT_EQ(0, report.status) << report.err;
  const nlohmann::json summary = nlohmann::json::parse(readFile(path("r.json")))["summary"];
  ASSERT_EQ(3u, summary.size());
  for (const nlohmann::json& row : summary) EXPECT_EQ("pass", row["outcome"]) << row["name"];

  const std::string svg = readFile(path("t.svg"));
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ")) << svg.substr(0, 100);
  for (const char* name : {">H=2.0</text>", ">H=3.0</text>", ">H=4.0</text>"})
    EXPECT_NE(std::string::npos, svg.find(name)) << name;
  // This is the label that the figure gives a height without a passing section, as
  // HeightWithoutAPassingSection checks; here no height may carry it.
  EXPECT_EQ(std::string::npos, svg.find("不合格"));
}

// The same table, figure and project file for any number of threads.
TEST_F(StandardSectionsProgram, SameBytesForAnyNumberOfThreads) {
  // The thread count is part of each file name, so the second run does not overwrite the first:
  // t1.json is compared with t3.json, and so on.
  for (const char* jobs : {"1", "3"})
    ASSERT_EQ(
        0, run(with(kTable, {"--jobs", jobs, "--json", std::string("t") + jobs + ".json", "--figure",
                             std::string("t") + jobs + ".svg", "--write-project", std::string("t") + jobs + ".toml"}))
               .status);
  for (const char* extension : {".json", ".svg", ".toml"})
    EXPECT_EQ(readFile(path(std::string("t1") + extension)), readFile(path(std::string("t3") + extension)))
        << extension;
}

// A height at which nothing passes is a row that says so; the project
// leaves it out, and the status says that the table is not whole.
TEST_F(StandardSectionsProgram, HeightWithoutAPassingSection) {
  // H=2:8:6 gives just the heights 2 and 8. The bounds are plain lengths here, so both heights get
  // the same 4 x 3 = 12 combinations of B1 and B3. They are enough at 2 but not at 8, where the
  // closest section has both at their upper ends, 1.2 and 0.6.
  const ProgramRun r = run({sourcePath("examples/retaining_wall_3m.txt"), "--standard-sections", "H=2:8:6", "--vary",
                            "B1=0.3:1.2:0.3", "--vary", "B3=0:0.6:0.3", "--minimize", "area", "--csv", "t.csv",
                            "--figure", "t.svg", "--write-project", "t.toml"});
  // Status 1 differs from the refusals below: the run went through and its files are written,
  // which is why they can be read next.
  ASSERT_EQ(1, r.status) << r.err;
  EXPECT_NE(std::string::npos, r.out.find("  NO PASSING DESIGN\n")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("  H = 8: no passing design: the closest shown\n")) << r.out;
  EXPECT_TRUE(
      readFile(path("t.csv"))
          .ends_with(
              "\r\n8,1.2,0.6,0.6,2.4,12,276,false,toe_seismic,4.5936623,12,0,no passing design: the closest shown\r\n"))
      << readFile(path("t.csv"));
  EXPECT_NE(std::string::npos, readFile(path("t.svg")).find(">不合格（最も近い断面）</text>"));
  const Project project = readProject(path("t.toml"));
  ASSERT_TRUE(project.ok()) << project.error;
  // One section from two heights: a project that took in the closest section at 8 would hold a
  // design known to fail.
  ASSERT_EQ(1u, project.sections.size());
  EXPECT_EQ("H=2.0", project.sections[0].name);
}

TEST_F(StandardSectionsProgram, OptionsThatDoNotGoTogether) {
  // An earlier output under a name that several of the commands use, so a refusal that comes after
  // the file was opened or replaced shows in the last two checks.
  writeFile(path("old.csv"), "old\n");
  // Each entry is a command line and the message it must get. One file is caught under two
  // spellings, old.csv and ./old.csv, and the design file may not be an output, since writing it
  // would destroy the input.
  expectRefused({
      {{kGroundFile, "--standard-sections", "H=1:2:1", "--vary", "B1=0.1H:0.5H:0.1", "--csv", "old.csv"},
       "--standard-sections needs --minimize area or weight: the least section of each height"},
      {with(kTable, {"--chart", "c.svg"}),
       "--chart draws a study over two values; the sections of a table are drawn by --figure FILE"},
      {with(kTable, {"--write-answers", "a.txt"}),
       "--write-answers writes one design; a table's sections go to --write-project FILE"},
      {{kGroundFile, "--vary", "B1=0:1:0.5", "--csv", "old.csv", "--json", "t.json"},
       "--json needs --standard-sections (see --help)"},
      {{kGroundFile, "--vary", "B1=0:1:0.5", "--csv", "old.csv", "--write-project", "t.toml"},
       "--write-project needs --standard-sections (see --help)"},
      {with(kTable, {"H=3"}), "H=3: H is given by --standard-sections H=2:4:1"},
      {with(kTable, {"--write-project", kGroundFile}), kGroundFile + ": is the design file, named for an output"},
      {with(kTable, {"--figure", "old.csv", "--csv", "./old.csv"}),
       "old.csv: named for two outputs (./old.csv is the same file)"},
      {{kGroundFile, "--vary", "H=3:5:1", "--vary", "B1=0.1H:0.5H:0.1", "--csv", "old.csv"},
       "--vary B1=0.1H:0.5H:0.1: its bounds are shares of H, which is varied (--vary H=3:5:1); a table of heights "
       "is --standard-sections H=FROM:TO:STEP"},
  });
  EXPECT_EQ((std::vector<std::string>{"old.csv"}), files());
  EXPECT_EQ("old\n", readFile(path("old.csv")));
}

// Without a table, bounds relative to H are those of the design's height:
// the 5 m wall's 0.1H:0.2H is 0.5:1.
TEST_F(StandardSectionsProgram, RelativeBoundsOfASingleHeight) {
  // The step has no H and stays 0.25 in both commands; only the bounds scale with the height.
  const ProgramRun relative = run({kGroundFile, "--vary", "B1=0.1H:0.2H:0.25", "--csv", "-"});
  const ProgramRun absolute = run({kGroundFile, "--vary", "B1=0.5:1:0.25", "--csv", "-"});
  ASSERT_EQ(0, relative.status) << relative.err;
  EXPECT_EQ(absolute.out, relative.out);
  // The header and the rows for 0.5, 0.75 and 1. Without this count, two outputs that were equally
  // empty would pass.
  EXPECT_EQ(4u, tableRows(relative.out).size());
}

}  // namespace
}  // namespace gw
