// The file question, the file name and the report file, through whole runs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"
#include "textio/cp932.h"

namespace gw {
namespace {

using namespace gw::testing;
namespace fs = std::filesystem;

// The 17 answers of the flat-backfill example.
const std::string kAnswers = "18\n30\n0.6\n0\n300\n450\n24\n10\n0.15\n5\n1\n1\n1\n1\n0\n1.5\n0\n";
// Ends without a line break, so the program's next text is expected on the same line; the answers
// come from redirected input, which echoes nothing in between.
const std::string kQuestion(
    cp932("この計算をテキストファイルに出力しますか？(する時は1を入力。しない時は0を入力)").view());
const std::string kAskName = " " + std::string(cp932("ファイル名を入力(.txt 忘れずに)").view()) + "\r\n";
const std::string kWrittenLine = " " + std::string(cp932("テキストファイルを作成しました").view()) + "\r\n";
const std::string kDeclined = " " + std::string(cp932("戻ります").view()) + "\r\n";
// Read once, before any test runs, from a path built on the source directory, so the tests' own
// working directory does not matter.
const std::string kFlatReport = readFile(std::string(GW_SOURCE_DIR) + "/tests/golden/flat_backfill.report");

// Each test gets its own scratch directory, which is also the calculator's working directory:
// relative report names land there, and files() shows what a run left behind.
class ExportReport : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeScratchDir(); }
  void TearDown() override { fs::remove_all(dir_); }

  // The tail follows the 17 answers, so its first line answers the file question and its second is
  // the file name. A workDir set by the caller is overwritten.
  ProgramRun run(const std::string& tail, RunOptions options = {}) {
    options.workDir = dir_;
    return runProgram(calculatorPath(), kAnswers + tail, options);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  // Directory order is unspecified, so compare the result only with lists of at most one name, or
  // sort it first.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    return names;
  }

  std::string dir_;
};

TEST_F(ExportReport, AnyAnswerButOneDeclines) {
  // In list input a lone comma, a slash and "3*" are null values that supply no number; they must
  // decline just as 0 does.
  for (std::string answer : {"0", "2", "-1", ",", "/", "3*"}) {
    ProgramRun r = run(answer + "\n");
    EXPECT_EQ(0, r.status) << answer << r.err;
    EXPECT_TRUE(r.out.ends_with("\r\n\r\n" + kQuestion + kDeclined)) << answer;
    EXPECT_TRUE(files().empty()) << answer;
  }
}

TEST_F(ExportReport, OneWritesTheReport) {
  for (std::string answer : {"1", "+1", "  1  "}) {
    ProgramRun r = run(answer + "\nreport.txt\n");
    EXPECT_EQ(0, r.status) << answer << r.err;
    EXPECT_TRUE(r.out.ends_with(kQuestion + kAskName + kWrittenLine)) << answer;
    EXPECT_EQ(kFlatReport, readFile(path("report.txt"))) << answer;
    // Without this, the next answer could pass on the file left by the one before.
    fs::remove(path("report.txt"));
  }
}

TEST_F(ExportReport, TheNameIsTakenAsTyped) {
  struct Case {
    std::string line;
    std::string file;
  };
  const std::string forty(40, 'n');
  const Case kCases[] = {
      {"report.txt   ", "report.txt"},  // trailing blanks removed
      {"  lead.txt", "  lead.txt"},     // leading blanks kept
      {"report", "report"},             // nothing added
      {forty + "tail.txt", forty},      // only the first 40 bytes
      {std::string(cp932("報告書.txt").view()), std::string(cp932("報告書.txt").view())},
  };
  for (const Case& c : kCases) {
    ProgramRun r = run("1\n" + c.line + "\n");
    EXPECT_EQ(0, r.status) << c.line << r.err;
    // Comparing the whole listing also catches a second file or a differently spelled name, so
    // each pass must remove its file.
    EXPECT_EQ(std::vector<std::string>{c.file}, files()) << c.line;
    EXPECT_EQ(kFlatReport, readFile(path(c.file)));
    fs::remove(path(c.file));
  }
}

TEST_F(ExportReport, AnExistingLongerFileIsReplacedWhole) {
  // If the old file were not truncated, its remaining x bytes would follow the report and the
  // comparison would fail.
  writeFile(path("report.txt"), std::string(200000, 'x'));
  ProgramRun r = run("1\nreport.txt\n");
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(kFlatReport, readFile(path("report.txt")));
}

// The run ends with the error report, no closing message and status 2.
void expectFailure(const ProgramRun& r, const std::string& location, const std::string& message) {
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(std::string::npos, r.out.find(kWrittenLine));
  EXPECT_EQ(std::string::npos, r.out.find(kDeclined));
  // The location is only searched for, as other text may come before it; the message below must be
  // the very end.
  EXPECT_NE(std::string::npos, r.err.find(location)) << r.err;
  EXPECT_TRUE(r.err.ends_with("\nError termination. No traceback available.\nRuntime error: " + message + "\n"))
      << r.err;
}

TEST_F(ExportReport, NamesThatCannotBeOpened) {
  fs::create_directory(path("folder"));
  struct Case {
    std::string line;
    std::string location;
    std::string message;
  };
  // The NUL case passes its length, 8, because a string built from the bare literal would stop
  // after "bad".
  const Case kCases[] = {
      {"missing/report.txt", " file: \"missing/report.txt\"\n", "No such file or directory"},
      {"folder", " file: \"folder\"\n", "Is a directory"},
      {"", " file: \"\"\n", "No such file or directory"},
      {"      ", " file: \"\"\n", "No such file or directory"},
      {std::string("bad\0name", 8), " file: \"bad", "File name contains a NUL byte"},
  };
  for (const Case& c : kCases) {
    ProgramRun r = run("1\n" + c.line + "\n");
    expectFailure(r, c.location, c.message);
    // Output stopping at the name prompt shows that the failure comes after the name was asked
    // for.
    EXPECT_TRUE(r.out.ends_with(kAskName)) << c.line;
  }
  EXPECT_EQ(std::vector<std::string>{"folder"}, files());
}

// The answers file named as the report file, however it is named, would
// lose the answers: it is refused as a file in use and stays as it was; a
// hard link to it as well. Another file of the same answers is written.
TEST_F(ExportReport, ItsOwnAnswersFileIsRefused) {
  fs::create_directory(path("sub"));
  // The first three names differ only in spelling, while link.txt is a separate directory entry
  // for the same file, which comparing paths would not reveal.
  for (const std::string name : {"self.txt", "./self.txt", "sub/../self.txt", "link.txt"}) {
    const std::string answers = kAnswers + "1\n" + name + "\n";
    writeFile(path("self.txt"), answers);
    // Creating the link throws if link.txt already exists, hence the removal at the end of each
    // pass.
    fs::create_hard_link(path("self.txt"), path("link.txt"));
    ProgramRun r = runProgram(calculatorPath(), "", {.workDir = dir_, .stdinPath = path("self.txt")});
    expectFailure(r, " file: \"" + name + "\"\n", "Device or resource busy");
    EXPECT_TRUE(r.out.ends_with(kAskName)) << name;
    // Unchanged bytes show that the refusal comes before anything truncates the file.
    EXPECT_EQ(answers, readFile(path("self.txt"))) << name;
    fs::remove(path("link.txt"));
  }
  // self.txt still exists from the loop but is no longer the input, so here it is overwritten.
  writeFile(path("copy.txt"), kAnswers + "1\nself.txt\n");
  ProgramRun r = runProgram(calculatorPath(), "", {.workDir = dir_, .stdinPath = path("copy.txt")});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(kFlatReport, readFile(path("self.txt")));
}

TEST_F(ExportReport, InputEndingBeforeTheAnswerOrTheName) {
  for (std::string tail : {"", "1\n"}) {
    ProgramRun r = run(tail);
    expectFailure(r, " (Unit 5)\n", "End of file");
  }
  expectFailure(run("1.0\n"), " (Unit 5)\n", "Bad integer for item 1 in list input");
  // 2147483648 is 2^31, one more than a 32-bit signed integer can hold.
  expectFailure(run("2147483648\n"), " (Unit 5)\n", "Integer overflow while reading item 1");
  EXPECT_TRUE(files().empty());
}

TEST_F(ExportReport, AFullDeviceEndsTheRunWithoutTheClosingMessage) {
  // /dev/full opens normally and fails on writing, so the error names unit 8 instead of the
  // "file:" location of a failed open.
  ProgramRun r = run("1\n/dev/full\n");
  expectFailure(r, " (Unit 8 \"/dev/full\")\n", "No space left on device");
}

TEST_F(ExportReport, AReadOnlyFileIsLeftUnchanged) {
  // Permission bits do not stop root: run the calculator as an unprivileged user.
  if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv is not installed";
  ::chmod(dir_.c_str(), 0777);
  writeFile(path("old.txt"), "old content\n");
  ::chmod(path("old.txt").c_str(), 0444);
  RunOptions asNobody{.prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}};
  ProgramRun r = run("1\nold.txt\n", asNobody);
  // Status 127 conventionally means the command could not be run. Changing user needs privileges,
  // so an ordinary user's run is skipped here too.
  if (r.status == 127 || r.err.find("setpriv") != std::string::npos)
    GTEST_SKIP() << "cannot switch to an unprivileged user here: " << r.err;
  // The unit 8 location shows that the open succeeded and the write was refused.
  expectFailure(r, " (Unit 8 \"old.txt\")\n", "Cannot write to file opened for READ");
  EXPECT_EQ("old content\n", readFile(path("old.txt")));
}

}  // namespace
}  // namespace gw
