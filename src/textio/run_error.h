// The run-time error report that ends a run on unreadable input or a file
// that cannot be opened or written.
//
// failRun does not return: it throws RunError, which runCalculation catches
// at the top of the run. Unwinding closes the report file (keeping what was
// written to it); the driver then writes the report text to standard error
// and ends the process with exit status 2.
#pragma once

#include <exception>
#include <source_location>
#include <string>
#include <string_view>

namespace gw {

// Where the run failed: the statement in this program's source, and what it
// was doing.
struct RunErrorLocation {
  enum class Kind {
    ConsoleRead,   // At line N of file F (Unit 5)
    ConsoleWrite,  // At line N of file F (Unit 6)
    FileOpen,      // At line N of file F file: "name"
    FileWrite,     // At line N of file F (Unit 8 "name")
  };
  Kind kind;
  std::source_location where;
  std::string fileName{};  // the report file's name, for FileOpen and FileWrite
};

// The three lines of the report, each ended by LF:
//   At line 41 of file src/driver/read_design_conditions.cpp (Unit 5)
//   Error termination. No traceback available.
//   Runtime error: End of file
std::string formatRunError(const RunErrorLocation& location, std::string_view message);

// The report is kept as bytes: a file name in it may hold any byte, a NUL too.
class RunError : public std::exception {
 public:
  explicit RunError(std::string report) : report_(std::move(report)) {}
  const char* what() const noexcept override { return report_.c_str(); }
  const std::string& report() const { return report_; }

 private:
  std::string report_;
};

[[noreturn]] void failRun(const RunErrorLocation& location, std::string_view message);

// The operating system's description of one of its error codes: an errno
// value on Linux ("No space left on device"), a system error code on Windows
// ("There is not enough space on the disk.").
std::string systemErrorText(int errorNumber);

}  // namespace gw
