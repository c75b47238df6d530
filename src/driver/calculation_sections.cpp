/*
 * Lays out the calculation as a chain: each condition's wedge search feeds its load summary, and
 * that summary feeds both its printout and the stability checks. The normal pass hands nothing to
 * the seismic one.
 */
#include "driver/calculation_sections.h"

#include "earth/wedge_search.h"
#include "stability/load_summary.h"
#include "stability/stability_checks.h"

namespace gw {

void printCalculationSections(ReportChannel& out, const DesignConditions& dc, const WallWeight& ww,
                              const WaterLoads& wl) {
  printWallWeight(out, ww, dc);
  printWaterLoads(out, wl, dc);
  for (StabilityCase sc : {StabilityCase::Normal, StabilityCase::Seismic}) {
    WedgeSearch search = searchWedge(dc, sc);
    printWedgeSection(out, sc, search);
    LoadSummary summary = summarizeLoads(sc, dc, ww, wl, search.result);
    printLoadSummary(out, summary, dc);
    printStabilityChecks(out, evaluateStability(summary, dc));
  }
}

}  // namespace gw
