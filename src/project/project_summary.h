// The summary table of a project (総括表): one row per section with its
// dimensions, the governing check of each condition and the overall
// verdict, all read from each section's own calculation.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "calculation/calculation.h"
#include "project/project_file.h"

namespace gw {

struct SummaryRow {
  const ProjectSection* section = nullptr;
  float H = 0, B1 = 0, B2 = 0, B3 = 0;
  float area = 0;  // concrete area of the section (m2), as a study counts it
  // The governing row of each condition the criteria check (by
  // CheckCondition), none where the criteria have no such condition.
  std::array<std::optional<CheckRow>, kCheckConditions> governing{};
  Outcome outcome = Outcome::Fail;  // the section's decision
  CheckRow deciding;                // its governing row
};

struct ProjectSummary {
  std::vector<CheckCondition> conditions;  // the columns: the conditions the criteria check, in order
  std::vector<SummaryRow> rows;
};

// Every section calculated, on up to `threads` threads; the calculations
// are the same bits for any number of threads.
std::vector<Calculation> calculateProject(const Project& project, unsigned threads);

ProjectSummary summarizeProject(const Project& project, const std::vector<Calculation>& calculations);

}  // namespace gw
