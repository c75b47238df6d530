// gravity-wall: the design check of a gravity retaining wall.
//
// The public face of the library that the programs share: the programs'
// entry points, and the calculation they are built on: a design's values
// (DesignConditions), calculated in one record (calculate) and assessed
// (assessWarnings).
#pragma once

#include "calculation/calculation.h"
#include "calculation/warnings.h"
#include "driver/command_line.h"
#include "model/design_conditions.h"
#include "model/numeric_model.h"

namespace gw {

// gravity-wall: the console calculator on the standard streams, after
// answerCommandLine (--help, --version).
int runCalculation();

// gravity-wall-report DESIGN [NAME=VALUE ...] [--html FILE] [--svg-dir DIR] [--dxf FILE] [--json FILE] ...
int runReportProgram(int argc, char** argv);

// gravity-wall-design DESIGN [NAME=VALUE ...] --vary NAME=FROM:TO:STEP ... [--csv FILE] [--minimize area|weight] ...
int runDesignProgram(int argc, char** argv);

// gravity-wall-studio [DESIGN] [--port N] [--host ADDRESS] [--allow-host NAME] [--no-browser]
int runStudioProgram(int argc, char** argv);

}  // namespace gw
