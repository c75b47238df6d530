// Starting the calculator with pipes on its standard input and output, and
// waiting for its end. Its standard error stays ours.
#pragma once

#include <sys/types.h>

#include <string>

namespace gw::bridge {

struct ChildProcess {
  pid_t pid = -1;
  int input = -1;   // our end of the child's standard input, non-blocking
  int output = -1;  // our end of the child's standard output
};

struct SpawnResult {
  ChildProcess child;
  std::string error;  // empty when the child runs
};

// Starts the program at `path` without arguments. The child begins with
// SIGINT, SIGTERM, SIGHUP and SIGPIPE at their default actions and no signal
// blocked, whatever the bridge has set for itself.
SpawnResult spawnChild(const std::string& path);

// Waits for the child to end and gives its status the way a shell shows it:
// the exit status, or 128 + the signal that killed it (143 for SIGTERM).
int waitForExit(pid_t pid);

}  // namespace gw::bridge
