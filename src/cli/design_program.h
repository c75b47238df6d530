// gravity-wall-design: design studies. Sweeps design values over grids,
// calculates every design as the console calculator does, and writes the
// results as CSV, finds the design of least concrete that passes every
// check, and draws the design chart of a sweep over two values.
#pragma once

namespace gw {

// The program's entry point; returns the exit status: 0, 1 when --minimize
// finds no passing design, 2 on any error, 130 after Ctrl-C.
int runDesignProgram(int argc, char** argv);

}  // namespace gw
