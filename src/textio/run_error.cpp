#include "textio/run_error.h"

#include <algorithm>

#include "textio/platform_io.h"

namespace gw {

namespace {

// The source file's name from the repository's top, whatever folder the
// compiler was given it from: "../src/driver/x.cpp" (relative to the build
// folder) and "/home/a/gravity-wall/src/driver/x.cpp" are both
// "src/driver/x.cpp".
std::string_view repositoryPath(std::string_view path) {
  while (path.starts_with("../")) path.remove_prefix(3);
  if (!path.starts_with('/')) return path;
  const std::size_t at = std::max(path.rfind("/src/") + 1, path.rfind("/tests/") + 1);
  return at == 0 ? path : path.substr(at);
}

}  // namespace

std::string formatRunError(const RunErrorLocation& location, std::string_view message) {
  std::string report = "At line ";
  report += std::to_string(location.where.line());
  report += " of file ";
  report += repositoryPath(location.where.file_name());
  switch (location.kind) {
    case RunErrorLocation::Kind::ConsoleRead: report += " (Unit 5)"; break;
    case RunErrorLocation::Kind::ConsoleWrite: report += " (Unit 6)"; break;
    case RunErrorLocation::Kind::FileOpen: report += " file: \"" + location.fileName + "\""; break;
    case RunErrorLocation::Kind::FileWrite: report += " (Unit 8 \"" + location.fileName + "\")"; break;
  }
  report += "\nError termination. No traceback available.\nRuntime error: ";
  report += message;
  report += '\n';
  return report;
}

void failRun(const RunErrorLocation& location, std::string_view message) {
  throw RunError(formatRunError(location, message));
}

std::string systemErrorText(int errorNumber) { return platform::errorDescription(errorNumber); }

}  // namespace gw
