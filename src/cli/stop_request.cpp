/*
 * Asks the platform whether a stop request has come, and can hold the run at one named stage until
 * one does.
 */
#include "cli/stop_request.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "cli/program.h"
#include "textio/platform_terminal.h"

namespace gw {

namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(2);

}  // namespace

bool stopRequestedAt(std::string_view program, std::string_view stage) {
  const char* stopAt = std::getenv("GW_STOP_AT");
  // A request that has already come skips both message and wait; otherwise the wait has no time
  // limit.
  if (stopAt != nullptr && stage == stopAt && !platform::interruptRequested()) {
    reportError(program, "at stage " + std::string(stage) + ", waiting for a stop request");
    while (!platform::interruptRequested()) std::this_thread::sleep_for(kWaitStep);
  }
  return platform::interruptRequested();
}

int stoppedRun(std::string_view program) {
  reportError(program, "interrupted; nothing written");
  return platform::interruptExitStatus();
}

}  // namespace gw
