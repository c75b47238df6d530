// The project as an Excel workbook: the summary table (総括表) on its first
// sheet, laid out for A4, then a sheet per section with its inputs and
// every check row. Numbers are numbers, each the shortest decimal of its
// float (as the JSON writes it) shown with the report's decimals.
#pragma once

#include <string>
#include <vector>

#include "project/project_summary.h"
#include "workbook/workbook_file.h"

namespace gw {

// The workbook's bytes; its temporary files go in `folder` (beside the
// output, "" for the current folder).
WorkbookBytes projectWorkbook(const Project& project, const ProjectSummary& summary,
                              const std::vector<Calculation>& calculations, const std::string& folder);

}  // namespace gw
