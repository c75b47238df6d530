// A companion program whose standard output fails (here /dev/full) says so
// in one line and exits 2, and puts none of its outputs in place: what it
// prints is written before anything is renamed into place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_in_folder.h"
#include "support/program_run.h"
#include "support/source_files.h"

namespace gw {
namespace {

using namespace gw::testing;

// Runs the design, report and studio programs with standard output on a full device and checks
// status, error text and files after each run. The fixture gives a scratch folder; its one test
// fills it with earlier outputs and runs every case there in turn, so a file changed by one case
// also fails the cases after it.
struct Case {
  std::string program;
  std::vector<std::string> args;
};

class FullStandardOutput : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeScratchDir(); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(FullStandardOutput, OneLineAndNoOutputPutInPlace) {
  const std::vector<Case> cases = {
      {designProgramPath(),
       {kWall, "--vary", "B1=1:2:0.5", "--vary", "B3=0:1:1", "--minimize", "area", "--write-answers", "best.txt",
        "--chart", "st.svg"}},
      {designProgramPath(), {kWall, "--vary", "B1=1:2:0.5", "--csv", "-", "--chart", "st.svg", "--vary", "B3=0:1:1"}},
      {designProgramPath(), {"--help"}},
      {reportProgramPath(), {kFlat}},  // announces flat_backfill.html
      {reportProgramPath(), {kFlat, "--json", "-", "--html", "r.html"}},
      {reportProgramPath(), {"--version"}},
      {studioProgramPath(), {kFlat, "--port", "0", "--no-browser"}},
      {studioProgramPath(), {"--help"}},
  };
  const std::string earlier = "earlier\n";
  // Old bytes under the names the cases write to make a replaced file show up as changed content.
  for (const std::string name : {"best.txt", "st.svg", "r.html", "flat_backfill.html"})
    writeFile(dir_ + "/" + name, earlier);
  for (const Case& c : cases) {
    const ProgramRun r =
        runProgram(c.program, "", {.workDir = dir_, .stdoutPath = "/dev/full", .timeoutSeconds = 60, .args = c.args});
    // The error line starts with the bare file name, so the folder is dropped from the program's
    // path.
    const std::string name = std::filesystem::path(c.program).filename().string();
    EXPECT_EQ(2, r.status) << name << " " << c.args.back();
    EXPECT_EQ(name + ": standard output: No space left on device\n", r.err) << c.args.back();
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      ++files;
      EXPECT_EQ(earlier, readFile(entry.path().string())) << entry.path() << " after " << c.args.back();
    }
    // The loop above checks only the files it finds; the count also catches a removed one.
    EXPECT_EQ(4u, files) << c.args.back();
  }
}

}  // namespace
}  // namespace gw
