/*
 * Starts a companion program and carries its two kinds of output: one-line errors on standard
 * error and whole texts on standard output. A failed write to standard output is itself reported
 * through the error route, so a caller has only to turn the false into its exit status.
 */
#include "cli/program.h"

#include "model/fpu_control.h"
#include "textio/console_output.h"
#include "textio/platform_files.h"
#include "textio/platform_terminal.h"

namespace gw {

ProgramStart startProgram(std::string_view program, int argc, char** argv) {
  platform::catchInterrupt();
  platform::prepareStandardStreams();
  ProgramStart start;
  start.arguments = platform::commandLineArguments(argc, argv);
  start.ready = establishModelFpuControl();
  if (!start.ready)
    reportError(program, "the floating-point unit refuses extended precision: the calculation cannot be made");
  return start;
}

void reportError(std::string_view program, std::string_view message) {
  std::string line(program);
  line += ": ";
  line += message;
  line += '\n';
  writeStandardError(line);
}

bool writeStandardOutput(std::string_view program, std::string_view text) {
  const int error = platform::writeAll(platform::standardHandle(platform::StandardStream::Output), text);
  if (error != 0) reportError(program, "standard output: " + platform::errorDescriptionUtf8(error));
  return error == 0;
}

namespace {

bool isSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\' || c == ':';
#else
  return c == '/';
#endif
}

}  // namespace

std::string baseName(const std::string& path) {
  // Walks back from the end: a name without a separator comes back whole, a path ending in one
  // gives an empty name.
  std::size_t start = path.size();
  while (start > 0 && !isSeparator(path[start - 1])) --start;
  return path.substr(start);
}

}  // namespace gw
