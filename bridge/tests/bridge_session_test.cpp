// gravity-wall-utf8 driven like a user on a UTF-8 terminal would drive it,
// compared with the calculator run directly in CP932. Each test runs against
// a small CP932 stand-in and against gravity-wall itself; the latter skips
// while gravity-wall cannot yet get through a whole run.
#include <iconv.h>
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "process_session.h"

namespace gw::bridge {
namespace {

using testing::milliseconds;
using testing::ProcessSession;
using testing::runProcess;
using testing::TempFolder;

constexpr milliseconds kTimeout{20000};
constexpr std::string_view kFirstPrompt = "土の単位重量             γd (kN/m3) = ";
constexpr std::string_view kReportName = "報告書.txt";
// kReportName in CP932 bytes. Folder entries are compared byte for byte, so a name created in
// UTF-8 would not match.
constexpr std::string_view kReportNameCp932 = "\x95\xF1\x8D\x90\x8F\x91.txt";

struct Calculator {
  const char* name;
  const char* path;
  bool isGravityWall;  // the bridge then finds it beside itself, without an argument
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Calculator& calculator, std::ostream* os) { *os << calculator.name; }

std::vector<std::string> bridgeCommand(const Calculator& calculator) {
  if (calculator.isGravityWall) return {GW_BRIDGE_BINARY};
  return {GW_BRIDGE_BINARY, calculator.path};
}

// The whole text converted in one call of the C library, as a reference
// that owes nothing to the bridge's piecewise converter.
std::string convertWhole(const char* to, const char* from, std::string in) {
  iconv_t cd = iconv_open(to, from);
  std::string out(in.size() * 2 + 16, '\0');
  char* next = in.data();
  std::size_t left = in.size();
  char* target = out.data();
  std::size_t room = out.size();
  // iconv advances the pointers and counts as it goes. On failure in.size() - left is therefore
  // the offset where it stopped, and target - out.data() gives the length written in either case.
  if (iconv(cd, &next, &left, &target, &room) == static_cast<std::size_t>(-1))
    ADD_FAILURE() << "no " << to << " form for the " << from << " bytes at " << in.size() - left;
  iconv_close(cd);
  out.resize(static_cast<std::size_t>(target - out.data()));
  return out;
}

std::string toUtf8(const std::string& cp932) { return convertWhole("UTF-8", "CP932", cp932); }
std::string toCp932(const std::string& utf8) { return convertWhole("CP932", "UTF-8", utf8); }

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::vector<std::string> exampleLines(const std::string& name) {
  std::string path = std::string(GW_SOURCE_DIR) + "/examples/" + name;
  std::istringstream in(readFile(path));
  // A file that cannot be opened also reads as empty, so a wrong path fails here rather than as a
  // puzzling dialogue later.
  if (in.str().empty()) ADD_FAILURE() << "no answers in " << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first `count` answers of an example, each on its line.
std::string exampleAnswers(const std::string& name, std::size_t count) {
  std::vector<std::string> lines = exampleLines(name);
  std::string answers;
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) answers += lines[i] + "\n";
  return answers;
}

// Only the 17 design answers, stopping before the report-file question: callers append "0\n" to
// decline, or "1\n" and a file name.
std::string designValues() { return exampleAnswers("flat_backfill.txt", 17); }

// Turns a raw wait status into text, keeping apart a program that exits with 130 ("exit 130") and
// one that SIGINT kills ("killed by signal 2").
std::string describeStatus(std::optional<int> status) {
  if (!status) return "still running at the timeout";
  if (WIFSIGNALED(*status)) return "killed by signal " + std::to_string(WTERMSIG(*status));
  return "exit " + std::to_string(WEXITSTATUS(*status));
}

// Runs gravity-wall directly, without the bridge, and asks for exit 0 and probe.txt as the only
// file left behind. The static keeps the result, so the probe runs once per test process however
// many tests ask.
bool gravityWallCompletesARun() {
  static const bool completes = [] {
    TempFolder folder;
    auto run = runProcess({GW_BINARY}, designValues() + "1\nprobe.txt\n", folder.path());
    return describeStatus(run.status) == "exit 0" && folder.names() == std::vector<std::string>{"probe.txt"};
  }();
  return completes;
}

class BridgeSession : public ::testing::TestWithParam<Calculator> {
 protected:
  void SetUp() override {
    if (GetParam().isGravityWall && !gravityWallCompletesARun())
      GTEST_SKIP() << "gravity-wall does not yet get through a whole run to its report file";
  }
};

struct SessionCase {
  std::string label;
  std::string typed;  // UTF-8, as on the terminal
  std::string wantStatus;
};

// Each case states the status expected of both runs. The count 19 for the examples is the 17
// design answers, the answer to the report-file question and the file name.
std::vector<SessionCase> sessionCases() {
  std::vector<SessionCase> cases;
  for (const char* example :
       {"flat_backfill.txt", "slope_backfill.txt", "strong_earthquake.txt", "retaining_wall_3m.txt"})
    cases.push_back({example, exampleAnswers(example, 19), "exit 0"});
  cases.push_back({"report under a Japanese name", designValues() + "1\n" + std::string(kReportName) + "\n", "exit 0"});
  cases.push_back({"input ends after five answers", exampleAnswers("flat_backfill.txt", 5), "exit 2"});
  std::string afterTheEnd;
  // 300000 lines of 4 bytes make 1.2 MB, far more than a pipe usually holds. Much of it is thus
  // still unwritten when the calculator ends, and the bridge must drop it and still finish with
  // the calculator's status.
  for (int i = 0; i < 300000; ++i) afterTheEnd += "1.5\n";
  cases.push_back({"typing goes on after the calculator has ended", designValues() + "0\n" + afterTheEnd, "exit 0"});
  return cases;
}

// Runs every case twice, directly with the input converted to CP932 and through the bridge with
// the UTF-8 as typed, each in its own folder so that neither sees the other's report file.
TEST_P(BridgeSession, ShowsTheCalculatorsRunInUtf8) {
  const Calculator& calculator = GetParam();
  for (const SessionCase& c : sessionCases()) {
    TempFolder directFolder, bridgeFolder;
    auto direct = runProcess({calculator.path}, toCp932(c.typed), directFolder.path());
    auto bridged = runProcess(bridgeCommand(calculator), c.typed, bridgeFolder.path());

    // Checking the direct run as well shows whether a wrong status comes from the calculator or
    // from the bridge.
    EXPECT_EQ(c.wantStatus, describeStatus(direct.status)) << c.label << ": run directly";
    EXPECT_EQ(c.wantStatus, describeStatus(bridged.status)) << c.label;
    EXPECT_EQ(toUtf8(direct.out), bridged.out) << c.label;
    // Compared without conversion: only standard input and output pass through the relay, so error
    // text must arrive byte for byte.
    EXPECT_EQ(direct.err, bridged.err) << c.label;
    // An ASSERT, since the loop below looks up the first folder's names in both folders; a
    // mismatch also ends the remaining cases.
    ASSERT_EQ(directFolder.names(), bridgeFolder.names()) << c.label;
    for (const std::string& name : directFolder.names())
      EXPECT_EQ(readFile(directFolder.path() + "/" + name), readFile(bridgeFolder.path() + "/" + name))
          << c.label << ": " << name;
  }
}

TEST_P(BridgeSession, JapaneseReportNameReachesTheCalculatorInCp932) {
  TempFolder folder;
  auto run =
      runProcess(bridgeCommand(GetParam()), designValues() + "1\n" + std::string(kReportName) + "\n", folder.path());
  EXPECT_EQ("exit 0", describeStatus(run.status));
  // The folder must hold exactly one entry, so a second file under the UTF-8 name would fail here
  // too.
  EXPECT_EQ(std::vector<std::string>{std::string(kReportNameCp932)}, folder.names());
  EXPECT_TRUE(run.out.ends_with(" テキストファイルを作成しました\r\n"))
      << run.out.substr(run.out.size() - std::min<std::size_t>(run.out.size(), 200));
}

TEST_P(BridgeSession, FirstPromptShowsBeforeAnyAnswerAndTheBridgeEndsWithTheCalculator) {
  TempFolder folder;
  ProcessSession session(bridgeCommand(GetParam()), folder.path());
  // Nothing has been sent yet. The prompt has no line end, so a bridge that waited for a full line
  // before showing anything would time out here.
  ASSERT_TRUE(session.waitForOutput(kFirstPrompt, kTimeout)) << "output so far: " << session.out();
  // The input stays open: the end of the calculator alone ends the bridge.
  session.send(designValues() + "0\n");
  EXPECT_EQ("exit 0", describeStatus(session.waitForExit(kTimeout)));
  EXPECT_TRUE(session.out().ends_with(" 戻ります\r\n"));
}

TEST_P(BridgeSession, ForwardedSignalShowsInTheExitStatus) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    TempFolder folder;
    ProcessSession session(bridgeCommand(GetParam()), folder.path());
    // Seeing the prompt proves that the calculator is running before the signal is sent.
    ASSERT_TRUE(session.waitForOutput(kFirstPrompt, kTimeout)) << "signal " << signal;
    kill(session.pid(), signal);
    // The bridge must exit by itself with 128 plus the signal number: 130 for SIGINT, 143 for
    // SIGTERM, 129 for SIGHUP. If the signal killed the bridge, the text would be "killed by
    // signal 2" and the like.
    EXPECT_EQ("exit " + std::to_string(128 + signal), describeStatus(session.waitForExit(kTimeout)))
        << "signal " << signal;
  }
}

// The last argument names each instance after its calculator, as in
// Calculators/BridgeSession.ForwardedSignalShowsInTheExitStatus/stand_in, so one calculator can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Calculators, BridgeSession,
                         ::testing::Values(Calculator{"stand_in", GW_FAKE_BINARY, false},
                                           Calculator{"gravity_wall", GW_BINARY, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bridge, CalculatorThatCannotStart) {
  TempFolder folder;
  auto run = runProcess({GW_BRIDGE_BINARY, "/nonexistent/gravity-wall"}, "", folder.path());
  EXPECT_EQ("exit 127", describeStatus(run.status));
  // runProcess also yields 127 when the bridge itself cannot be executed, but then prints nothing;
  // the path in the error text shows that the bridge ran and reported the failure.
  EXPECT_NE(std::string::npos, run.err.find("/nonexistent/gravity-wall")) << run.err;
}

// A wrong call: status 125, the error and the usage line, nothing started.
TEST(Bridge, WrongCallGetsTheUsage) {
  TempFolder folder;
  const std::vector<std::vector<std::string>> calls = {
      {GW_BRIDGE_BINARY, "--bogus"}, {GW_BRIDGE_BINARY, "-x"}, {GW_BRIDGE_BINARY, GW_FAKE_BINARY, "extra"}};
  for (const auto& call : calls) {
    auto run = runProcess(call, "", folder.path());
    EXPECT_EQ("exit 125", describeStatus(run.status)) << call[1];
    EXPECT_TRUE(run.err.starts_with("gravity-wall-utf8: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nUsage: gravity-wall-utf8 [CALCULATOR]\n")) << run.err;
    EXPECT_EQ("", run.out) << call[1];
  }
}

}  // namespace
}  // namespace gw::bridge
