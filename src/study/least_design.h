// The least design of a study, chosen the same way whatever order the
// designs arrive in: m is the least area (or weight) of the passing
// designs; the candidates are the passing designs of at most m (1 + 1e-6),
// since float sums of the same concrete differ in their last bits (B1 +
// B3 = 1.25 gives an area of 3.675 for one pair and 3.6750002 for another);
// of those the one of least governing ratio wins, then the first in sweep
// order.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace gw {

inline constexpr std::uint64_t kNoDesign = std::numeric_limits<std::uint64_t>::max();

// A design that stands out, by its index in the grid.
struct Candidate {
  std::uint64_t index = kNoDesign;
  float objective = 0;        // its area or weight
  float margin = 0;           // its governing ratio
  bool inputsInRange = true;  // a design out of range is never the closest to passing
  bool found() const { return index != kNoDesign; }
};

// Designs whose objective counts as the least's: within this share of it.
inline constexpr double kSameObjective = 1e-6;

class LeastDesign {
 public:
  // A passing design.
  void offer(const Candidate& c);
  void merge(const LeastDesign& other);
  // The least design; not found() when no design was offered.
  Candidate best() const { return front_.empty() ? Candidate{} : front_.back(); }

 private:
  // The designs that can still win, by objective ascending and each better
  // than the one before by (margin, index): a design with no less concrete
  // and no better rank than another can never be chosen, nor one beyond
  // the reach of the least objective so far. A few at most.
  std::vector<Candidate> front_;
};

}  // namespace gw
