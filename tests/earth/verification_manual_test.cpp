// docs/verification.md carries two tables of this comparison; this test
// builds them afresh and checks that the document still shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "earth/wedge_verification.h"
#include "support/generated_doc.h"

namespace gw::verification {
namespace {

using test::formatted;

// Each wall gives one row of 15 cells: five inputs, then five results per stability case. kCases
// must keep Normal before Seismic, since the header puts Pa and Coulomb before Pae and
// Mononobe–Okabe.
std::string levelTable() {
  std::string t =
      "| φ (°) | H (m) | B3 (m) | q (kN/m²) | KH "
      "| ω (ω*) | Pa | Coulomb | rel. diff. | bound "
      "| ω (ω*) | Pae | Mononobe–Okabe | rel. diff. | bound |\n"
      "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const auto& c : kLevelCases) {
    t += formatted("| %g | %g | %g | %g | %g ", c.phi, c.H, c.B3, c.q, c.KH);
    for (StabilityCase sc : kCases) {
      const Verification v = verify(levelConditions(c), sc);
      t += formatted("| %d (%.2Lf) ", v.program.omega, v.omegaStar);
      t += formatted("| %.4f | %.4Lf ", v.program.Pa, v.closed);
      // Positive when the search falls short of the closed form. The bound covers that side only;
      // v.excess, the rounding allowance for the other side, is not printed.
      t += formatted("| %+.1Le | %.1Le ", (v.closed - v.program.Pa) / v.closed, v.shortfall / v.closed);
    }
    t += "|\n";
  }
  return t;
}

// The worked example's wall and soil (phi 30, H 5, B3 1, q 10, KH 0.15) with
// an embankment 1 : 1.5, as the level part L grows past the widest wedge.
std::string longLevelPartTable() {
  constexpr float H = 5, B3 = 1;
  // Reach of the steepest plane, omega = 80, at wall-top level: 5 tan 10° + 1, about 1.88 m. The
  // flattest, omega = 10, reaches about 29.36 m, so L = 1.5 gives "all", 5 "some" and 30 "none".
  const float allClear = H * std::tan(10 * std::numbers::pi_v<float> / 180) + B3;
  const float noneClear = H / std::tan(10 * std::numbers::pi_v<float> / 180) + B3;
  std::string t =
      "| L (m) | Ho (m) | planes past the toe "
      "| ω | Pa | theory ω* | theory Pa | rel. diff. "
      "| ω | Pae | theory ω* | theory Pae | rel. diff. |\n"
      "|---:|---:|:---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  for (float L : {0.0f, 1.5f, 5.0f, 10.0f, 30.0f, 60.0f}) {
    // Ho = 0 is not redundant: in the normal case the surcharge still starts at L.
    for (float Ho : {0.0f, 1.0f}) {
      const char* reach = L <= allClear ? "all" : L >= noneClear ? "none" : "some";
      t += formatted("| %g | %g | %s ", L, Ho, reach);
      for (StabilityCase sc : kCases) {
        const DesignConditions dc = conditions(30, H, B3, 10, 0.15f, L, 1.5f, Ho);
        const WedgeResult program = searchWedge(dc, sc).result;
        const theory::WedgeAngles a = storedAngles(dc, sc);
        const theory::Backfill b = backfill(dc, sc);
        // The search stops at its first fall, whereas this scans the whole range, so a higher
        // second peak would show as a positive difference. peak.omega is in radians, unlike
        // omegaStar above.
        const theory::Peak peak = rangeMaximum([&](Real omega) { return theory::wedgeThrust(a, b, omega); });
        t += formatted("| %d | %.4f | %.2Lf | %.4Lf ", program.omega, program.Pa, peak.omega / kDegree, peak.P);
        t += formatted("| %+.1Le ", (peak.P - program.Pa) / peak.P);
      }
      t += "|\n";
    }
  }
  return t;
}

TEST(VerificationManual, TablesMatchAFreshRun) {
  // The last argument repeats this test's full name; rename both together.
  test::expectDocumentSections("verification.md",
                               {{"level-backfill", levelTable()}, {"long-level-part", longLevelPartTable()}},
                               "VerificationManual.TablesMatchAFreshRun");
}

}  // namespace
}  // namespace gw::verification
