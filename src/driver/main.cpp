/*
 * Runs the calculation unless the command line already gave a status.
 */
#include "gravity_wall.h"

int main(int argc, char** argv) {
  // Tests presence, not value: a status of 0 also ends here.
  if (std::optional<int> status = gw::answerCommandLine(argc, argv)) return *status;
  return gw::runCalculation();
}
