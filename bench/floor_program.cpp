// The floor for timing whole runs of the calculator: a process that does a
// run's input and output and nothing else. It reads standard input to its
// end, copies CONSOLE_FILE to standard output and REPORT_FILE to report.txt
// in the current folder (created, or cut to nothing first), then ends.
//
//   gravity_wall_floor tests/golden/flat_backfill.console tests/golden/flat_backfill.report
//
// Built like the calculator and linked to the same C++ library, so that
// what bench/run-benchmark measures beyond it is the calculator's own work.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string readAll(int fd) {
  std::string bytes;
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  return bytes;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string readFile(const char* path) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string bytes = readAll(fd);
  ::close(fd);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: gravity_wall_floor CONSOLE_FILE REPORT_FILE\n", stderr);
    return 2;
  }
  std::string console = readFile(argv[1]);
  std::string report = readFile(argv[2]);
  readAll(STDIN_FILENO);
  if (!writeAll(STDOUT_FILENO, console)) return 2;
  int fd = ::open("report.txt", O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0 || !writeAll(fd, report) || ::close(fd) != 0) return 2;
  return 0;
}
