#include "textio/run_error.h"

#include "textio/platform_io.h"

namespace gw {

std::string formatRunError(const RunErrorLocation& location, std::string_view message) {
  std::string report = "At line ";
  report += std::to_string(location.where.line());
  report += " of file ";
  report += location.where.file_name();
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
