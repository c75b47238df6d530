// gravity-wall-utf8 [CALCULATOR]
//
// Runs gravity-wall, which speaks code page 932, on a UTF-8 terminal: what
// it writes is shown in UTF-8 as it arrives, what the user types reaches it
// in CP932, so a report file name typed in Japanese becomes a CP932 name.
// CALCULATOR defaults to the gravity-wall beside this program.
//
// Exit status: the calculator's own (0, or 2 after its run-time error
// report), 128 + the signal that ended it, 127 if it cannot be started, 125
// if the bridge itself cannot work or is called wrongly (an unknown option).
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "child_process.h"
#include "relay.h"
#include "signal_forwarding.h"
#include "version.h"

namespace {

constexpr int kCannotStart = 127;
constexpr int kBridgeFailure = 125;

// A closed standard descriptor would be handed out again by pipe2 and then
// taken for the terminal.
void openMissingStandardDescriptors() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (fcntl(fd, F_GETFD) < 0) open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
}

std::string calculatorBesideUs() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path() / "gravity-wall").string();
}

}  // namespace

constexpr const char* kUsageLine = "Usage: gravity-wall-utf8 [CALCULATOR]\n";
constexpr const char* kUsage =
    "Usage: gravity-wall-utf8 [CALCULATOR]\n\n"
    "Runs the calculator (by default the gravity-wall beside this program) on a\n"
    "UTF-8 terminal: its code page 932 output is shown in UTF-8, typed lines reach\n"
    "it in code page 932. The exit status is the calculator's own.\n";

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("gravity-wall-utf8 %s\n", gw::kVersion);
    return 0;
  }
  // A wrong call is the bridge's own failure, not a calculator that cannot
  // be started: "--bogus" is no calculator's name.
  if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] != '\0')) {
    if (argc > 2) std::fprintf(stderr, "gravity-wall-utf8: too many arguments (see --help)\n");
    else std::fprintf(stderr, "gravity-wall-utf8: unknown option %s (see --help)\n", argv[1]);
    std::fputs(kUsageLine, stderr);
    return kBridgeFailure;
  }
  openMissingStandardDescriptors();
  std::string calculator = argc == 2 ? argv[1] : calculatorBesideUs();
  if (calculator.empty()) {
    std::fprintf(stderr, "gravity-wall-utf8: cannot find gravity-wall beside this program\n");
    return kCannotStart;
  }

  signal(SIGPIPE, SIG_IGN);
  gw::bridge::holdForwardedSignals();
  gw::bridge::SpawnResult spawned = gw::bridge::spawnChild(calculator);
  if (!spawned.error.empty()) {
    std::fprintf(stderr, "gravity-wall-utf8: %s\n", spawned.error.c_str());
    return kCannotStart;
  }
  gw::bridge::forwardSignalsTo(spawned.child.pid);

  try {
    gw::bridge::relay({STDIN_FILENO, STDOUT_FILENO, spawned.child.input, spawned.child.output});
  } catch (const std::runtime_error& failure) {
    std::fprintf(stderr, "gravity-wall-utf8: %s\n", failure.what());
    kill(spawned.child.pid, SIGTERM);
    gw::bridge::waitForExit(spawned.child.pid);
    return kBridgeFailure;
  }
  return gw::bridge::waitForExit(spawned.child.pid);
}
