// The whole run: dialogue, calculation sections, report file.
#pragma once

#include "textio/console_input.h"
#include "textio/report_channel.h"

namespace gw {

// The program's entry point on the standard streams; returns the exit
// status: 0 after a normal run, 2 after the run-time error report.
int runCalculation();

// The same run on the given console; the error report, if any, goes to
// `errorReport` instead of standard error.
int runCalculation(ReportChannel& console, ConsoleInput& input, std::string& errorReport);

}  // namespace gw
