/*
 * Sends bytes straight to the standard output and error streams.
 */
#include "textio/console_output.h"

#include "textio/platform_io.h"
#include "textio/run_error.h"

namespace gw {

void StandardOutputSink::put(std::string_view bytes, const std::source_location& where) {
  // A nonzero result is the system's error number, whose text goes into the report.
  if (int error = platform::writeAll(platform::standardHandle(platform::StandardStream::Output), bytes))
    failRun({RunErrorLocation::Kind::ConsoleWrite, where}, systemErrorText(error));
}

void writeStandardError(std::string_view text) {
  // The result is dropped: a failed report ends nothing.
  platform::writeAll(platform::standardHandle(platform::StandardStream::Error), text);
}

}  // namespace gw
