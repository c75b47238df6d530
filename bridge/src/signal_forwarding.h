// Passing SIGINT, SIGTERM and SIGHUP on to the calculator, so that an
// interrupt or a hang-up ends it and the bridge reports how it ended
// instead of dying first.
#pragma once

#include <sys/types.h>

namespace gw::bridge {

// Blocks the three signals, so that one arriving while the child starts
// waits for forwardSignalsTo instead of being lost.
void holdForwardedSignals();

// From now on the three signals go to `pid`; the held ones go at once.
// Blocking calls of the bridge return with EINTR when one arrives.
void forwardSignalsTo(pid_t pid);

}  // namespace gw::bridge
