// Whole runs of the calculator under hostile conditions: input that ends
// anywhere, absurdly long or binary answer lines, standard streams that are
// closed, full or abandoned, a file size limit. Every run must end by itself
// with the error report and status 2 (or, where the input is good, with
// exactly the golden output), never through a signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/source_files.h"
#include "textio/cp932.h"

namespace gw {
namespace {

using namespace gw::testing;
namespace fs = std::filesystem;

// A run that hangs is killed and fails; a normal one takes milliseconds.
constexpr double kTimeout = 10;
// A 100 MB answer line has to be piped and scanned, under a sanitizer too.
constexpr double kLongLineTimeout = 60;

const std::string kGoldenConsole = readFile(kGoldenDir + "flat_backfill.console");
const std::string kGoldenReport = readFile(kGoldenDir + "flat_backfill.report");

// The golden answers, one element per line: 17 numbers, the file question
// (1) and the file name (report.txt).
std::vector<std::string> goldenLines() {
  std::string text = readFile(kGoldenDir + "flat_backfill.in");
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines, std::size_t first, std::size_t count) {
  std::string text;
  for (std::size_t i = first; i < first + count; ++i) text += lines[i] + "\n";
  return text;
}

// The text after which the program waits for answer i: the 17 numeric
// prompts, the file question, the request for the name.
const std::string kWaitingFor[] = {
    std::string(cp932("土の単位重量             γd (kN/m3) = ").view()),
    std::string(cp932("内部摩擦角                    φ(°) = ").view()),
    std::string(cp932("摩擦係数                          μ = ").view()),
    std::string(cp932("粘着力                             C = ").view()),
    std::string(cp932("地盤許容支持力（常時）    Qa (kN/m2) = ").view()),
    std::string(cp932("地盤許容支持力（地震時） Qae (kN/m2) = ").view()),
    std::string(cp932("コンクリートの単位重量 γc (kN/m3) = ").view()),
    std::string(cp932("上載荷重                 q (kN/m2) = ").view()),
    std::string(cp932("地震係数                       KH = ").view()),
    std::string(cp932("壁高       H (m) = ").view()),
    std::string(cp932("つま先長  B1 (m) = ").view()),
    std::string(cp932("天端幅    B2 (m) = ").view()),
    std::string(cp932("かかと長  B3 (m) = ").view()),
    std::string(cp932("外水位    Hw (m) = ").view()),
    std::string(cp932("水平長さ   L (m) = ").view()),
    std::string(cp932("盛土勾配   1 : N = ").view()),
    std::string(cp932("盛土高    Ho (m) = ").view()),
    std::string(cp932("この計算をテキストファイルに出力しますか？(する時は1を入力。しない時は0を入力)").view()),
    " " + std::string(cp932("ファイル名を入力(.txt 忘れずに)").view()) + "\r\n",
};
constexpr std::size_t kNumericAnswers = 17;
const std::string kWritten = " " + std::string(cp932("テキストファイルを作成しました").view()) + "\r\n";

class FaultInjection : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeScratchDir(); }
  void TearDown() override { fs::remove_all(dir_); }

  ProgramRun run(std::string_view input, RunOptions options = {}) {
    options.workDir = dir_;
    options.timeoutSeconds = kTimeout;
    return runProgram(calculatorPath(), input, options);
  }
  ProgramRun runLong(std::string_view input) {
    return runProgram(calculatorPath(), input, {.workDir = dir_, .timeoutSeconds = kLongLineTimeout});
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  bool folderEmpty() const { return fs::is_empty(dir_); }

  std::string dir_;
  const std::vector<std::string> lines_ = goldenLines();
};

// The run ended by itself with status 2 and exactly the three lines of the
// error report; `unit` is the end of the location line.
void expectErrorReport(const ProgramRun& r, const std::string& unit, const std::string& message) {
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(0, r.signal);
  EXPECT_EQ(2, r.status);
  EXPECT_TRUE(r.err.starts_with("At line ")) << r.err;
  std::string firstLine = r.err.substr(0, r.err.find('\n'));
  EXPECT_TRUE(firstLine.ends_with(unit)) << r.err;
  EXPECT_NE(std::string::npos, firstLine.find(" of file src/")) << r.err;
  EXPECT_EQ(firstLine + "\nError termination. No traceback available.\nRuntime error: " + message + "\n", r.err);
}

// The console shows the golden output up to the prompt of answer `waiting`
// and nothing after it.
void expectStoppedAt(const ProgramRun& r, std::size_t waiting) {
  EXPECT_TRUE(kGoldenConsole.starts_with(r.out)) << "the console left the golden output";
  EXPECT_TRUE(r.out.ends_with(kWaitingFor[waiting])) << "not waiting for answer " << waiting;
}

// Everything below relies on this: a program that never ends fails its
// test instead of hanging the suite.
TEST(ProgramRunner, KillsAProgramThatOutlivesItsTimeout) {
  ProgramRun r = runProgram("30", "", {.timeoutSeconds = 0.2, .prefix = {"sleep"}});
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(SIGKILL, r.signal);
  EXPECT_LT(r.seconds, kTimeout);
}

TEST_F(FaultInjection, InputEndingBeforeAnyAnswer) {
  ASSERT_EQ(kNumericAnswers + 2, lines_.size());
  for (std::size_t answered = 0; answered < lines_.size(); ++answered) {
    SCOPED_TRACE("answers given: " + std::to_string(answered));
    ProgramRun r = run(joinLines(lines_, 0, answered));
    expectErrorReport(r, " (Unit 5)", "End of file");
    expectStoppedAt(r, answered);
    EXPECT_TRUE(folderEmpty());  // not even the file whose name was never read
  }
}

TEST_F(FaultInjection, LastAnswerWithoutLineEndStillCounts) {
  std::string input = joinLines(lines_, 0, 3);
  input.pop_back();
  ProgramRun r = run(input);
  expectErrorReport(r, " (Unit 5)", "End of file");
  expectStoppedAt(r, 3);
}

TEST_F(FaultInjection, StandardInputThatCannotBeRead) {
  struct Case {
    const char* what;
    RunOptions options;
  };
  const Case kCases[] = {
      {"closed", {.closeStdin = true}},
      {"a folder (every read fails)", {.stdinPath = "/"}},
      {"empty", {.stdinPath = "/dev/null"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ProgramRun r = run("", c.options);
    expectErrorReport(r, " (Unit 5)", "End of file");
    expectStoppedAt(r, 0);
  }
}

TEST_F(FaultInjection, BinaryAnswers) {
  const std::string badReal = "Bad real number in item 1 of list input";
  const std::string badInteger = "Bad integer for item 1 in list input";
  const std::string numbers = joinLines(lines_, 0, kNumericAnswers);
  struct Case {
    std::string input;
    std::size_t waiting;  // the answer that fails
    std::string message;
  };
  using namespace std::string_literals;
  const Case kCases[] = {
      {"\0\n"s, 0, badReal},
      {"\0"s, 0, badReal},      // a last line without LF
      {"18\0\n"s, 0, badReal},  // a NUL is no separator
      {"\0\0\0\0 18\n"s, 0, badReal},
      {"18\n30\n\x81\x40\n"s, 2, badReal},  // a full-width blank is no blank
      {"18\n\xff\xfe\xfd\xfc\n"s, 1, badReal},
      {"\x1a\n"s, 0, badReal},      // Ctrl-Z does not end the input
      {"\x04\n"s, 0, badReal},      // nor does Ctrl-D as a byte
      {"\x1b[A18\n"s, 0, badReal},  // a cursor key's escape sequence
      {numbers + "\0\n"s, kNumericAnswers, badInteger},
      {numbers + "1\0\n"s, kNumericAnswers, badInteger},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("failing answer " + std::to_string(c.waiting));
    ProgramRun r = run(c.input);
    expectErrorReport(r, " (Unit 5)", c.message);
    expectStoppedAt(r, c.waiting);
  }
  EXPECT_TRUE(folderEmpty());
}

TEST_F(FaultInjection, RandomBytes) {
  const std::string kMessages[] = {
      "End of file",
      "Bad real number in item 1 of list input",
      "Zero repeat count in item 1 of list input",
      "Repeat count overflow in item 1 of list input",
      "Bad infinity in item 1 of list input",
      "Bad not-a-number in item 1 of list input",
  };
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::string input(4096, '\0');
    for (char& c : input) c = static_cast<char>(random() & 0xFF);
    ProgramRun r = run(input);
    auto message =
        std::ranges::find_if(kMessages, [&](const std::string& m) { return r.err.ends_with(": " + m + "\n"); });
    ASSERT_NE(std::end(kMessages), message) << r.err;
    expectErrorReport(r, " (Unit 5)", *message);
  }
}

// Answer lines of 100 MB are read like short ones: the golden run comes out.
TEST_F(FaultInjection, HundredMegabyteLines) {
  constexpr std::size_t kHundredMegabytes = 100'000'000;
  struct Case {
    const char* what;
    std::size_t line;  // the golden answer line replaced
    std::string head;
    char fill;  // 100 MB of it after the head
    std::string tail;
  };
  const Case kCases[] = {
      // Beyond any float's precision, 17.999...9 rounds to 18.
      {"digits", 0, "17.", '9', ""},
      {"blanks before the answer", 0, "", ' ', "18"},
      {"a file name line", kNumericAnswers + 1, "report.txt" + std::string(30, ' '), 'x', ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string input = joinLines(lines_, 0, c.line);
    input.reserve(input.size() + c.head.size() + kHundredMegabytes + 100);
    input += c.head;
    input.append(kHundredMegabytes, c.fill);
    input += c.tail + "\n" + joinLines(lines_, c.line + 1, lines_.size() - c.line - 1);
    ProgramRun r = runLong(input);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_TRUE(r.out == kGoldenConsole);
    EXPECT_TRUE(readFile(path("report.txt")) == kGoldenReport);
    fs::remove(path("report.txt"));
  }
}

// Console output that the system refuses stops the run at its first line:
// nothing is calculated or written to a file after it.
TEST_F(FaultInjection, StandardOutputRefused) {
  struct Case {
    const char* what;
    RunOptions options;
    std::string message;
  };
  const Case kCases[] = {
      {"a full device", {.stdoutPath = "/dev/full"}, "No space left on device"},
      {"closed", {.closeStdout = true}, "Bad file descriptor"},
      {"a pipe nobody reads", {.closeStdoutReader = true}, "Broken pipe"},
  };
  std::string input = joinLines(lines_, 0, lines_.size());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ProgramRun r = run(input, c.options);
    expectErrorReport(r, " (Unit 6)", c.message);
    EXPECT_EQ("", r.out);
    EXPECT_TRUE(folderEmpty());
  }
}

// Standard streams that another program sharing them has made non-blocking:
// an empty input or a full output means waiting, not the end of the input
// or a refused write.
TEST_F(FaultInjection, NonBlockingStandardStreams) {
  struct Case {
    const char* what;
    RunOptions options;
  };
  const Case kCases[] = {
      // The answers come only once the program waits for them.
      {"input", {.nonBlockingStdin = true, .writeInputAfter = kWaitingFor[0]}},
      {"output", {.nonBlockingStdout = true}},
  };
  std::string input = joinLines(lines_, 0, lines_.size());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ProgramRun r = run(input, c.options);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_TRUE(r.out == kGoldenConsole);
    EXPECT_TRUE(readFile(path("report.txt")) == kGoldenReport);
    fs::remove(path("report.txt"));
  }
}

// A file size limit (ulimit -f) refuses bytes past it: the run reports
// "File too large" instead of dying of SIGXFSZ, and what was written before
// the refusal stays.
TEST_F(FaultInjection, FileSizeLimit) {
  constexpr long kLimit = 8192;
  std::string input = joinLines(lines_, 0, lines_.size());
  ASSERT_GT(kGoldenConsole.size(), static_cast<std::size_t>(kLimit));
  ASSERT_GT(kGoldenReport.size(), static_cast<std::size_t>(kLimit));

  ProgramRun console = run(input, {.stdoutPath = path("console.txt"), .fileSizeLimit = kLimit});
  expectErrorReport(console, " (Unit 6)", "File too large");
  EXPECT_TRUE(readFile(path("console.txt")) == kGoldenConsole.substr(0, kLimit));
  EXPECT_FALSE(fs::exists(path("report.txt")));

  ProgramRun report = run(input, {.fileSizeLimit = kLimit});  // the console is a pipe, not limited
  expectErrorReport(report, " (Unit 8 \"report.txt\")", "File too large");
  EXPECT_TRUE(report.out == kGoldenConsole.substr(0, kGoldenConsole.size() - kWritten.size()));
  EXPECT_TRUE(readFile(path("report.txt")) == kGoldenReport.substr(0, kLimit));
}

}  // namespace
}  // namespace gw
