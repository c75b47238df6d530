// A program run by a test with pipes on its standard input, output and
// error, in a folder of the test's choosing.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw::bridge::testing {

using std::chrono::milliseconds;

class ProcessSession {
 public:
  ProcessSession(const std::vector<std::string>& argv, const std::string& folder);
  ~ProcessSession();  // kills the program if it still runs
  ProcessSession(const ProcessSession&) = delete;
  ProcessSession& operator=(const ProcessSession&) = delete;

  // Queues bytes for the program's input; they are written while the
  // session waits. A program that stops reading drops the rest.
  void send(std::string_view bytes);
  // Closes the input once the queued bytes are written.
  void closeInput();

  // Waits until the output contains `text`; false on timeout or at its end.
  bool waitForOutput(std::string_view text, milliseconds timeout);
  // Waits for the end of the program and of its output; the raw wait
  // status, or nothing on timeout.
  std::optional<int> waitForExit(milliseconds timeout);

  pid_t pid() const { return pid_; }
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }

 private:
  bool pump(std::chrono::steady_clock::time_point deadline);  // false when nothing more can happen

  pid_t pid_ = -1;
  int in_ = -1, outFd_ = -1, errFd_ = -1;
  std::string queued_;
  bool closeWhenWritten_ = false;
  std::string out_, err_;
  std::optional<int> status_;
};

struct ProcessResult {
  std::string out;
  std::string err;
  std::optional<int> status;  // raw wait status; nothing when it timed out
};

// Runs the program to its end with `input` and then the end of input.
ProcessResult runProcess(const std::vector<std::string>& argv, std::string_view input, const std::string& folder);

// A fresh empty folder, removed with everything in it at the end of scope.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return path_; }
  std::vector<std::string> names() const;  // the names of its entries, sorted

 private:
  std::string path_;
};

}  // namespace gw::bridge::testing
