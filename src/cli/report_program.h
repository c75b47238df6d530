// gravity-wall-report: one design, calculated as the console calculator
// calculates it, written as structured results.
#pragma once

namespace gw {

// The program's entry point; returns the exit status (0, or 2 on any error).
int runReportProgram(int argc, char** argv);

}  // namespace gw
