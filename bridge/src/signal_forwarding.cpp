/*
 * Relays three signals to a single child process. holdForwardedSignals blocks them while no pid is
 * known; forwardSignalsTo must follow, because it stores the pid and installs the handler before
 * unblocking them.
 */
#include "signal_forwarding.h"

#include <signal.h>

namespace gw::bridge {

namespace {

constexpr int kForwarded[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t gChild = 0;

void forward(int signal) {
  pid_t child = gChild;
  // kill with 0 would signal the bridge's own process group, so nothing is sent until a pid is
  // stored.
  if (child > 0) kill(child, signal);
}

sigset_t forwardedSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kForwarded) sigaddset(&set, signal);
  return set;
}

}  // namespace

void holdForwardedSignals() {
  sigset_t set = forwardedSet();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

void forwardSignalsTo(pid_t pid) {
  gChild = pid;
  struct sigaction action {};
  action.sa_handler = forward;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: poll and waitpid see EINTR and look again
  for (int signal : kForwarded) sigaction(signal, &action, nullptr);
  sigset_t set = forwardedSet();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace gw::bridge
