// What every companion program shares: UTF-8 arguments, the floating-point
// state of the numeric model, one-line errors and their exit status.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitError = 2;

// Prepares the process for a calculation and returns the arguments in
// UTF-8, the program's own name first; false in `ready` when the
// floating-point unit refuses the model's precision. Its first step takes
// over the requests to stop (Ctrl-C, SIGTERM, SIGHUP): from then on they
// only mark the run as stopped (cli/stop_request.h), so that no output is
// opened while one could still end the process by default. Then the
// binary standard streams and the x87 control word of the model.
struct ProgramStart {
  bool ready = false;
  std::vector<std::string> arguments;
};
ProgramStart startProgram(std::string_view program, int argc, char** argv);

// "gravity-wall-report: wall.txt:9: ..." and a line end, on standard error.
void reportError(std::string_view program, std::string_view message);

// Text on standard output, written whole; false, with the error reported
// on standard error ("gravity-wall-report: standard output: No space left
// on device"), when it could not be.
bool writeStandardOutput(std::string_view program, std::string_view text);

// The file name without its folders, as the results name it, UTF-8 kept:
// "examples/flat_backfill.txt" -> "flat_backfill.txt".
std::string baseName(const std::string& path);

}  // namespace gw
