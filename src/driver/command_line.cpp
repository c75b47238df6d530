/*
 * Looks through the arguments for one it can answer, writes the text to the standard output handle
 * and hands back an exit status. An empty optional tells the caller to go on with the run.
 */
#include "driver/command_line.h"

#include <string>
#include <string_view>

#include "textio/platform_io.h"
#include "version.h"

namespace gw {

namespace {

// ASCII only, whatever the console's code page; lines end with CR LF as
// everything the calculator writes.
constexpr std::string_view kUsage =
    "Usage: gravity-wall [--help | --version]\r\n"
    "\r\n"
    "The design check of a gravity retaining wall. gravity-wall reads the answers\r\n"
    "to its prompts on standard input (soil constants, concrete unit weight,\r\n"
    "surcharge, seismic coefficient, the wall's shape), prints the whole\r\n"
    "calculation in code page 932, and on the answer 1 to its last question\r\n"
    "writes it to a report file as well. Answers can come from a file:\r\n"
    "\r\n"
    "  gravity-wall < examples/flat_backfill.txt\r\n"
    "\r\n"
    "gravity-wall-utf8 runs it on a UTF-8 terminal. Exit status: 0, or 2 after\r\n"
    "an error report on standard error.\r\n";

int print(std::string_view text) {
  return platform::writeAll(platform::standardHandle(platform::StandardStream::Output), text) == 0 ? 0 : 2;
}

}  // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv) {
  // Argument 0, the program's name, is skipped. The first match decides: "--version --help" prints
  // only the version, while "x --help" still prints the usage.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return print(kUsage);
    // The joined string is a temporary that lives until print has returned, so the view of it
    // stays valid during the write.
    if (argument == "--version") return print("gravity-wall " + std::string(kVersion) + "\r\n");
  }
  return std::nullopt;
}

}  // namespace gw
