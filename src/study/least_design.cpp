#include "study/least_design.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace gw {

namespace {

// NaN, which no comparison orders, counts as the greatest value.
double ordered(float v) { return std::isnan(v) ? HUGE_VAL : v; }

// The greatest objective that still counts as the least one, m.
double reach(double m) { return m + std::fabs(m) * kSameObjective; }

bool betterRank(const Candidate& a, const Candidate& b) {
  return std::tuple(ordered(a.margin), a.index) < std::tuple(ordered(b.margin), b.index);
}

}  // namespace

void LeastDesign::offer(const Candidate& c) {
  const double v = ordered(c.objective);
  if (!front_.empty() && v > reach(ordered(front_.front().objective))) return;
  for (const Candidate& e : front_)
    if (ordered(e.objective) <= v && betterRank(e, c)) return;
  std::erase_if(front_, [&](const Candidate& e) { return ordered(e.objective) >= v && betterRank(c, e); });
  const auto at =
      std::find_if(front_.begin(), front_.end(), [&](const Candidate& e) { return ordered(e.objective) > v; });
  front_.insert(at, c);
  const double most = reach(ordered(front_.front().objective));
  std::erase_if(front_, [&](const Candidate& e) { return ordered(e.objective) > most; });
}

void LeastDesign::merge(const LeastDesign& other) {
  for (const Candidate& c : other.front_) offer(c);
}

}  // namespace gw
