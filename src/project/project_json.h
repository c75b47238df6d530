// A project's results as JSON: the title block, the summary table's rows
// (`summary`) and beside them every section's result object as the single
// report gives it (`sections`), in the order of the project file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "project/project_summary.h"

namespace gw {

std::string projectJsonText(std::string_view program, std::string_view projectFile, const Project& project,
                            const ProjectSummary& summary, const std::vector<Calculation>& calculations);

}  // namespace gw
