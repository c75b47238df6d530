// Runs the calculator as a separate process, for end-to-end tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gw::testing {

struct ProgramRun {
  int status = -1;        // exit status, or -1 when ended by a signal
  int signal = 0;         // the signal that ended it, if any
  bool timedOut = false;  // killed after RunOptions::timeoutSeconds
  double seconds = 0;     // from start to exit, wall clock
  std::string out;        // standard output
  std::string err;        // standard error
};

struct RunOptions {
  std::string workDir = ".";             // current directory of the program
  std::string stdoutPath = {};           // when set, standard output goes to this file instead
  bool closeStdin = false;               // start with standard input closed
  bool closeStdout = false;              // start with standard output closed
  bool closeStdoutReader = false;        // standard output a pipe nobody reads: writes fail with EPIPE
  std::string stdinPath = {};            // when set, standard input is this file instead of `input`
  bool nonBlockingStdin = false;         // standard input a non-blocking pipe
  std::string writeInputAfter = {};      // when set, `input` is written once standard output holds this and
                                         // the program sleeps (waits for it)
  bool nonBlockingStdout = false;        // a non-blocking 4 KiB pipe, not read before the program has filled it
  long fileSizeLimit = -1;               // when >= 0, RLIMIT_FSIZE in bytes: larger writes fail with EFBIG
  double timeoutSeconds = 60;            // then the program is killed and the run marked timedOut
  std::vector<std::string> prefix = {};  // a command that starts the program, e.g. {"setpriv", ...}
  std::vector<std::string> args = {};    // the program's arguments
  bool stderrTerminal = false;           // standard error a terminal (a pseudo-terminal), read into `err`
  // The stop request of a test is sent on an event, never after a fixed time:
  std::string interruptWhenErrHas = {};      // when set, SIGINT once standard error holds this
  std::string interruptWhenOutHas = {};      // when set, SIGINT once standard output holds this
  std::function<bool()> interruptWhen = {};  // when set, SIGINT once this holds (asked every few milliseconds)
  int interruptSignal = 2;                   // the signal those three send: SIGINT, or another
};

// Runs `program` with `input` on its standard input. The program starts with
// SIGPIPE and SIGXFSZ at their defaults, as from a shell, whatever the test
// process ignores.
ProgramRun runProgram(const std::string& program, std::string_view input, const RunOptions& options = {});

// The calculator built beside the tests.
std::string calculatorPath();
// gravity-wall-report, built beside the tests.
std::string reportProgramPath();
// gravity-wall-design, built beside the tests.
std::string designProgramPath();
// gravity-wall-studio, built beside the tests.
std::string studioProgramPath();
// The folder of the examples and the source tree.
std::string sourcePath(const std::string& relative);

// A fresh empty folder for one test.
std::string makeScratchDir();

std::string readFile(const std::string& path);
void writeFile(const std::string& path, std::string_view bytes);

}  // namespace gw::testing
