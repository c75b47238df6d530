#include "textio/console_output.h"

#include <cerrno>
#include <unistd.h>

#include "textio/run_error.h"

namespace gw {

namespace {

// Writes all bytes to fd; returns 0 or the errno of the refused write.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

void StandardOutputSink::put(std::string_view bytes, const std::source_location& where) {
  if (int error = writeAll(STDOUT_FILENO, bytes))
    failRun({RunErrorLocation::Kind::ConsoleWrite, where}, systemErrorText(error));
}

void writeStandardError(std::string_view text) { writeAll(STDERR_FILENO, text); }

}  // namespace gw
