// Whole runs of the calculator compared byte for byte with reviewed golden
// files: the console output and the report file.
//
// The golden files in tests/golden were checked line by line when they were
// made; regenerate them only on purpose, with GW_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/program_run.h"
#include "support/source_files.h"
#include "version.h"

namespace gw {
namespace {

using namespace gw::testing;

// The first line where two outputs part, for a readable failure.
std::string firstDifference(const std::string& want, const std::string& got) {
  std::size_t line = 1, start = 0;
  for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
    if (want[i] != got[i]) {
      std::size_t end = want.find('\n', i);
      return "line " + std::to_string(line) + ", byte " + std::to_string(i - start) + ": want [" +
             want.substr(start, end - start) + "] got [" + got.substr(start, got.find('\n', i) - start) + "]";
    }
    if (want[i] == '\n') ++line, start = i + 1;
  }
  return "lengths differ: want " + std::to_string(want.size()) + " got " + std::to_string(got.size());
}

void expectGolden(const std::string& goldenName, const std::string& got) {
  std::string path = kGoldenDir + goldenName;
  if (std::getenv("GW_UPDATE_GOLDEN")) writeFile(path, got);
  std::string want = readFile(path);
  ASSERT_FALSE(want.empty()) << path << " is missing";
  EXPECT_TRUE(want == got) << goldenName << ": " << firstDifference(want, got);
}

class GoldenRun : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenRun, ConsoleAndReportFile) {
  std::string name = GetParam();
  std::string dir = makeScratchDir();
  ProgramRun run = runProgram(calculatorPath(), readFile(kGoldenDir + name + ".in"), {.workDir = dir});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ("", run.err);
  expectGolden(name + ".console", run.out);
  expectGolden(name + ".report", readFile(dir + "/report.txt"));
  std::filesystem::remove_all(dir);
}

// --help and --version print and end the run without reading a line; any
// other argument changes nothing.
TEST(CommandLine, HelpVersionAndArgumentsIgnored) {
  const std::string dir = makeScratchDir();
  const std::string input = readFile(kGoldenDir + "flat_backfill.in");
  const ProgramRun help = runProgram(calculatorPath(), input, {.workDir = dir, .args = {"--help"}});
  EXPECT_EQ(0, help.status);
  EXPECT_TRUE(help.out.starts_with("Usage: gravity-wall [--help | --version]\r\n")) << help.out;
  EXPECT_NE(std::string::npos, help.out.find("standard input"));
  const ProgramRun version = runProgram(calculatorPath(), input, {.workDir = dir, .args = {"x", "--version"}});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("gravity-wall " + std::string(kVersion) + "\r\n", version.out);
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "no report file";

  const ProgramRun other = runProgram(calculatorPath(), input, {.workDir = dir, .args = {"--bogus", "x.txt"}});
  EXPECT_EQ(0, other.status);
  EXPECT_TRUE(other.out == readFile(kGoldenDir + "flat_backfill.console"))
      << firstDifference(readFile(kGoldenDir + "flat_backfill.console"), other.out);
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Examples, GoldenRun,
                         ::testing::Values("flat_backfill", "slope_case", "zero_height", "weightless_dry", "dry",
                                           "steep_friction", "distant_embankment"));

}  // namespace
}  // namespace gw
