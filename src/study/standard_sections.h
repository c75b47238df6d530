// A table of standard sections (標準断面表): for each height of a range,
// the least passing section of a study of the other dimensions at that
// height, chosen as --minimize chooses it (least_design.h). The ranges may
// be relative to the height ("B1=0.1H:0.8H:0.05"), and the profile's
// inputs that follow the height (the least embedment D_f of the
// residential profile) follow it.
//
// A height at which no design passes shows the design closest to passing:
// the one of least governing ratio (the ratio of its worst check, demand
// over capacity: it passes below 1, and ratio - 1 is its shortfall), a
// design with an input outside its physical range only where every one
// has one, the first in sweep order of equals (StudyResult::closest).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "study/design_outcome.h"
#include "study/study_grid.h"

namespace gw {

// One height of the table before it is studied.
struct HeightStudy {
  GridDecimal H;                  // exactly as the range of heights gives it
  DesignConditions base;          // the design at that height (derived values not formed)
  PracticeInputs practice;        // the profile's inputs at that height
  std::vector<VaryRange> ranges;  // the --vary ranges placed at the height
  StudyGrid grid;
};

struct StandardSectionsPlan {
  std::vector<HeightStudy> heights;
  std::uint64_t designs = 0;  // over every height
  std::string error;          // "--standard-sections H=1:6:0: the step must be greater than 0"
  bool ok() const { return error.empty(); }
};

// The heights of `heights` ("H=1:6:0.5", read by parseVary), each with the
// design `base` at that height, the profile's inputs at it and the grid of
// `ranges` placed at it; refused when the heights are not of H, when H is
// varied as well, when a relative range holds no value at a height, or when
// the designs of every height together are more than maxDesigns.
StandardSectionsPlan planStandardSections(std::string_view heights, const std::vector<VaryRange>& ranges,
                                          const DesignConditions& base, const PracticeInputs& practice,
                                          Criteria criteria, std::uint64_t maxDesigns);

// The section of one height: the least passing design, else the closest.
struct StandardSection {
  GridDecimal H;
  std::uint64_t designs = 0;  // studied at this height
  std::uint64_t passing = 0;  // of them passing every check
  bool passed = false;        // a passing design was found, and it is shown
  std::uint64_t index = 0;    // the design shown, in the height's grid
  Calculation calc;           // its whole calculation
  DesignOutcome outcome;
  PracticeInputs practice;  // the profile's inputs it was calculated with
};

struct StandardSectionsHooks {
  std::function<bool()> stopRequested = [] { return false; };
  // The designs done so far, over every height.
  std::function<void(std::uint64_t done)> tick = [](std::uint64_t) {};
};

struct StandardSectionsResult {
  std::vector<StandardSection> sections;  // one per height, in order
  bool stopped = false;
  std::string error;
};

// Studies every height, each on `jobs` threads as a study runs.
StandardSectionsResult runStandardSections(const StandardSectionsPlan& plan, const CalculationOptions& options,
                                           Objective objective, unsigned jobs, const StandardSectionsHooks& hooks = {});

}  // namespace gw
