// What a long-running companion program asks of the system beyond files:
// whether a standard stream is a terminal (for a progress display), and
// whether the user has pressed Ctrl-C.
#pragma once

#include "textio/platform_io.h"

namespace gw::platform {

// True when the stream is a terminal (on Windows, a console).
bool isTerminal(StandardStream stream);

// From now on a request to stop (Ctrl-C, SIGTERM or SIGHUP on Linux; the
// console's Ctrl-C or Ctrl-Break on Windows) no longer ends the process but
// is noted for interruptRequested, so that the program can stop cleanly.
void catchInterrupt();
bool interruptRequested();

// The exit status of a run so stopped, as a shell gives it: 128 + the
// signal, 130 for Ctrl-C, 143 for SIGTERM.
int interruptExitStatus();

}  // namespace gw::platform
