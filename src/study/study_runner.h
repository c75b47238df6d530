// A study run on several threads: the designs of the grid in chunks of
// consecutive designs, each thread taking the next chunk, the results
// handed on in the order of the grid, so that everything the run gives is
// the same for any number of threads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "calculation/calculation.h"
#include "model/design_conditions.h"
#include "study/design_outcome.h"
#include "study/least_design.h"
#include "study/study_grid.h"

namespace gw {

// The chart's cell of a design: the governing check (packCheckId), with
// this bit when it passes.
inline constexpr std::uint8_t kCellPassed = 0x80;

struct StudyPlan {
  DesignConditions base;  // the design file with its overrides
  const StudyGrid* grid = nullptr;
  CalculationOptions options;  // what each design is asked beyond its checks
  Objective objective = Objective::Area;
  bool rows = false;              // CSV rows, warnings included
  std::uint8_t* cells = nullptr;  // when set, grid->size() cells for the chart
  unsigned jobs = 1;              // calculating threads
  float* objectives = nullptr;    // when set, grid->size() areas or weights for the chart
};

struct StudyHooks {
  // The CSV rows of the next designs, in the order of the grid.
  std::function<void(std::string_view rows)> writeRows = [](std::string_view) {};
  // Asked about ten times a second; true ends the run early.
  std::function<bool()> stopRequested = [] { return false; };
  // About ten times a second: the designs done so far.
  std::function<void(std::uint64_t done)> tick = [](std::uint64_t) {};
};

struct StudyResult {
  std::uint64_t done = 0;  // the designs handed on: the first `done` of the grid
  std::uint64_t passedCount = 0;
  Candidate best;        // the least design (least_design.h)
  Candidate closest;     // least margin among all designs, the first of equals
  bool stopped = false;  // stopRequested ended it
  std::string error;     // a thread could not be set up for the calculation
};

// Runs the study; every hook is called on the calling thread. Each
// calculating thread sets the floating-point unit to the model's control
// word first (a Windows thread starts with a 53-bit significand).
StudyResult runStudy(const StudyPlan& plan, const StudyHooks& hooks = {});

}  // namespace gw
