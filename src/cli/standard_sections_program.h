// gravity-wall-design --standard-sections H=FROM:TO:STEP: the table of
// standard sections, the least passing section of each height, as text on
// standard output and as the CSV, JSON, sheet, figure and project file
// asked for.
#pragma once

#include <vector>

#include "cli/design_options.h"
#include "design_file/design_file.h"
#include "study/study_grid.h"

namespace gw {

// Runs the table; the exit status: 0 when every height has a passing
// section, 1 when one has none (the outputs are written all the same), 2
// on an error, the signal's after a stop request.
int runStandardSectionsProgram(const DesignOptions& options, const DesignInput& design,
                               const std::vector<VaryRange>& ranges);

}  // namespace gw
