// gravity-wall-studio: the whole design loop on one page in the browser, from
// a local HTTP server that calculates exactly as gravity-wall does.
#pragma once

namespace gw {

// The program's entry point; returns the exit status: 0 after Ctrl-C, 2 on
// an error.
int runStudioProgram(int argc, char** argv);

}  // namespace gw
