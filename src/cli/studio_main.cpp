/*
 * Hands the command line to runStudioProgram and returns its exit status.
 */
#include "gravity_wall.h"

int main(int argc, char** argv) { return gw::runStudioProgram(argc, argv); }
