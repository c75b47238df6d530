#include "textio/platform_terminal.h"

#include <atomic>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>

#include <csignal>
#endif

namespace gw::platform {

namespace {

// The signal that asked the program to stop, 0 while none has.
std::atomic<int> interruption{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

}  // namespace

#ifdef _WIN32

namespace {

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI onConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  interruption = 2;  // as SIGINT
  return TRUE;
}

}  // namespace

bool isTerminal(StandardStream stream) {
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(standardHandle(stream)), &mode) != 0;
}

void catchInterrupt() { SetConsoleCtrlHandler(onConsoleControl, TRUE); }

#else

namespace {

void onInterrupt(int signal) { interruption = signal; }

}  // namespace

bool isTerminal(StandardStream stream) { return ::isatty(static_cast<int>(standardHandle(stream))) == 1; }

void catchInterrupt() {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // Ctrl-C, and the requests to stop that kill(1) and a closed terminal send.
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

#endif

bool interruptRequested() { return interruption.load() != 0; }

int interruptExitStatus() { return 128 + (interruption.load() != 0 ? interruption.load() : 2); }

}  // namespace gw::platform
