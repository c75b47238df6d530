// A project's results as JSON: the title block, the summary table's rows
// (`summary`) and beside them every section's result object as the single
// report gives it (`sections`), in the order of the project file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "project/project_summary.h"

namespace gw {

// The summary table's rows as the JSON's `summary` holds them: each
// section's name, station, dimensions, area, the governing row of each
// condition, its outcome and its governing row.
nlohmann::ordered_json summaryJson(const ProjectSummary& summary);

std::string projectJsonText(std::string_view program, std::string_view projectFile, const Project& project,
                            const ProjectSummary& summary, const std::vector<Calculation>& calculations);

}  // namespace gw
