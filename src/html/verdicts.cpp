#include "html/verdicts.h"

#include <cmath>
#include <limits>

#include "drawing/number_text.h"

namespace gw::html {

namespace {

using drawing::reportNumber;

// value / limit for a check that wants value < limit, limit / value for
// one that wants value > limit.
double ratio(double value, double limit, bool below) {
  const double r = below ? value / limit : limit / value;
  return std::isfinite(r) ? r : std::numeric_limits<double>::infinity();
}

// The relation the text report prints: the one asked for when the check
// passes, the other when it fails ("Fs = 0.965 < 1.20 N,G").
std::string printed(bool wantsBelow, bool passed) { return wantsBelow == passed ? "<" : ">"; }

}  // namespace

VerdictSummary summarizeVerdicts(const Calculation& calc) {
  VerdictSummary s;
  const WaterLoads& w = calc.water;
  // FS = W / U against 1.00; without water U = 0 and FS is +Inf, nothing to fear.
  s.verdicts.push_back({std::nullopt, "浮力", "FS", reportNumber(w.FS, 10, 2), printed(false, w.buoyancyPassed()),
                        "1.00", w.buoyancyPassed(), w.FS > 0 && std::isinf(w.FS) ? 0.0 : ratio(w.FS, 1.0, false)});
  for (const ConditionResult* r : {&calc.normal, &calc.seismic}) {
    const StabilityChecks& c = r->checks;
    const bool normal = r->sc == StabilityCase::Normal;
    const double factor = normal ? 1.5 : 1.2;
    // The printed check takes e with its sign; its margin takes |e|, so that
    // a resultant beyond the band on the heel side shows as it is.
    s.verdicts.push_back({r->sc, "転倒", "e", reportNumber(c.e, 10, 3), printed(true, c.overturningPassed),
                          std::string(normal ? "B/6 = " : "B/3 = ") + reportNumber(c.eLimit, 10, 3),
                          c.overturningPassed, ratio(std::fabs(c.e), c.eLimit, true)});
    s.verdicts.push_back({r->sc, "滑動", "Fs", reportNumber(c.Fs, 10, 3), printed(false, c.slidingPassed),
                          normal ? "1.50" : "1.20", c.slidingPassed, ratio(c.Fs, factor, false)});
    const std::string allowed = std::string(normal ? "Qa = " : "Qae = ") + reportNumber(c.Qallow, 10, 3);
    s.verdicts.push_back({r->sc, "地盤反力 (つま先側)", "Q", reportNumber(c.Qtoe, 10, 3), printed(true, c.toePassed),
                          allowed, c.toePassed, ratio(c.Qtoe, c.Qallow, true)});
    s.verdicts.push_back({r->sc, "地盤反力 (かかと側)", "Q", reportNumber(c.Qheel, 10, 3), printed(true, c.heelPassed),
                          allowed, c.heelPassed, ratio(c.Qheel, c.Qallow, true)});
  }
  for (std::size_t i = 1; i < s.verdicts.size(); ++i) {
    const Verdict& v = s.verdicts[i];
    const Verdict& g = s.verdicts[s.governing];
    // A failed check before a passed one, then the larger ratio.
    if ((!v.passed && g.passed) || (v.passed == g.passed && v.ratio > g.ratio)) s.governing = i;
  }
  return s;
}

}  // namespace gw::html
