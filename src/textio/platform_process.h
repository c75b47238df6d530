// Running another program to its end under a deadline: the one place where
// starting, waiting for and ending a child process differ between Linux
// and Windows. The child and every process it starts form one group (a
// process group on Linux, a job object on Windows), which is ended as a
// whole when the deadline passes or the user asks the run to stop.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace gw::platform {

enum class RunEnd {
  Exited,       // the program ended by itself; `status` is its exit status
  TimedOut,     // the deadline passed: the group was ended
  Stopped,      // `stop()` said so: the group was ended
  CouldNotRun,  // it could not be started; `error` says why
};

struct ProcessRun {
  RunEnd end = RunEnd::CouldNotRun;
  int status = -1;
  std::string error;
};

struct ProcessRequest {
  std::string program;                   // the executable's full name, UTF-8
  std::vector<std::string> arguments;    // after the program's name, UTF-8
  std::string outputLog;                 // a file that takes its standard output and error
  std::chrono::milliseconds deadline{};  // from the start
  std::function<bool()> stop;            // asked while waiting: end it now
};

ProcessRun runToEnd(const ProcessRequest& request);

// Whether the program runs with the rights of the system's administrator
// (root on Linux); never on Windows, whose browsers sandbox themselves.
bool runningAsAdministrator();

}  // namespace gw::platform
