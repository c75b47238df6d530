/*
 * Passes the process arguments on and returns the program's exit status.
 */
#include "gravity_wall.h"

int main(int argc, char** argv) { return gw::runDesignProgram(argc, argv); }
