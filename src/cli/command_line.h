// The command line of a companion program, parsed by CLI11 with the
// conventions every one of them follows: --help and --version on standard
// output with status 0, a usage error as one line on standard error with
// status 2.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/program.h"

namespace gw {

// Parses `arguments` (the program's own name first) into the options of
// `app`; nothing when the program goes on, else the status to end with.
inline std::optional<int> parseCommandLine(CLI::App& app, std::string_view program,
                                           const std::vector<std::string>& arguments) {
  // CLI11 takes the arguments in reverse order.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend() - 1);
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return writeStandardOutput(app.help()) ? kExitSuccess : kExitError;
  } catch (const CLI::CallForVersion& v) {
    return writeStandardOutput(std::string(v.what()) + "\n") ? kExitSuccess : kExitError;
  } catch (const CLI::ParseError& e) {
    reportError(program, std::string(e.what()) + " (see --help)");
    return kExitError;
  }
  return std::nullopt;
}

}  // namespace gw
