// The design that --minimize finds, as the text the program prints and as
// an answers file that the console calculator reads.
#pragma once

#include "model/title_block.h"

#include <cstdint>
#include <string>

#include "calculation/calculation.h"
#include "model/practice_inputs.h"
#include "study/design_outcome.h"
#include "study/study_grid.h"

namespace gw {

struct OptimumSummary {
  bool passes = false;  // the least design, or else the one closest to passing
  Objective objective = Objective::Area;
  std::uint64_t index = 0;    // its place in the grid, from 0
  std::uint64_t designs = 0;  // designs of the study
  std::uint64_t passing = 0;  // designs that pass
};

// What --minimize prints: which design, its dimensions, area and weight,
// each check with its value, limit, verdict and margin, and the governing
// one. `calc` is the design's calculation.
std::string optimumReport(const OptimumSummary& summary, const StudyGrid& grid, const Calculation& calc,
                          const DesignOutcome& outcome);

// What --minimize prints when the sweep varies no value of the objective
// (the area takes H, B1, B2 and B3; the weight also gamma_c): every design
// has the same section, so that none is the least. `calc` is one of them.
//   "The sweep does not change the area: the 961 designs have one section,
//    and 571 of them pass every check.", then the section.
std::string sameSectionReport(Objective objective, std::uint64_t designs, std::uint64_t passing,
                              const Calculation& calc);

// The 17 typed values, one a line as the shortest decimals that read back
// to the same floats, then the answer 0 to the report-file question:
// `gravity-wall < FILE` calculates this design.
// The inputs of the criteria profiles that were given follow the answer 0
// as NAME=VALUE lines, which the calculator never reads.
std::string answersFileText(const DesignConditions& dc, const PracticeInputs& practice = {},
                            const TitleBlock& title = {});

}  // namespace gw
