// Runs the calculator as a separate process, for end-to-end tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw::testing {

struct ProgramRun {
  int status = -1;  // exit status, or -1 when ended by a signal
  int signal = 0;   // the signal that ended it, if any
  std::string out;  // standard output
  std::string err;  // standard error
};

struct RunOptions {
  std::string workDir = ".";        // current directory of the program
  std::string stdoutPath = {};      // when set, standard output goes to this file instead
  bool closeStdin = false;          // start with standard input closed
  bool closeStdout = false;         // start with standard output closed
  std::vector<std::string> prefix;  // a command that starts the program, e.g. {"setpriv", ...}
};

// Runs `program` with `input` on its standard input.
ProgramRun runProgram(const std::string& program, std::string_view input, const RunOptions& options = {});

// The calculator built beside the tests.
std::string calculatorPath();

// A fresh empty folder for one test.
std::string makeScratchDir();

std::string readFile(const std::string& path);
void writeFile(const std::string& path, std::string_view bytes);

}  // namespace gw::testing
