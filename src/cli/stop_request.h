// A request to stop (Ctrl-C, SIGTERM, SIGHUP; on Windows Ctrl-C or
// Ctrl-Break) as the companion programs take it. startProgram takes the
// requests over before anything else, so one only marks the run; each
// program asks between the stages of its run and, once one has come, ends
// it there: its temporary files removed, every output left as it was, the
// status that of the signal (130, 143, 129).
#pragma once

#include <string_view>

namespace gw {

// Whether a stop has been requested, asked as the run enters `stage`
// ("outputs", "figures", "publish", ...).
//
// A testing aid: where the environment variable GW_STOP_AT names the
// stage, the program first says so on standard error
//   gravity-wall-report: at stage figures, waiting for a stop request
// and waits for one, so that a test can send it on that line and find
// what a stop at that stage leaves.
bool stopRequestedAt(std::string_view program, std::string_view stage);

// Ends a run that a stop request ended before it wrote anything: one line
// on standard error ("gravity-wall-report: interrupted; nothing written")
// and the status of the signal.
int stoppedRun(std::string_view program);

}  // namespace gw
