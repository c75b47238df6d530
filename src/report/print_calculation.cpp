/*
 * Fixes the order of the calculation sections: the wall and water parts once, then three sections
 * for each stability case.
 */
#include "report/print_calculation.h"

namespace gw {

void printCalculation(ReportChannel& out, const Calculation& calc) {
  printWallWeight(out, calc.wall, calc.conditions);
  printWaterLoads(out, calc.water, calc.conditions);
  // Pointers let one loop serve both cases without copying their results; the normal case prints
  // first.
  for (const ConditionResult* r : {&calc.normal, &calc.seismic}) {
    printWedgeSection(out, r->sc, r->wedge);
    printLoadSummary(out, r->loads, calc.conditions);
    printStabilityChecks(out, r->checks);
  }
}

}  // namespace gw
