// The content of the report file, the same bytes on a file's channel and
// in memory: the echo of the design conditions, then every section of the
// calculation in its file rendering.
#pragma once

#include <string>

#include "calculation/calculation.h"
#include "textio/report_channel.h"

namespace gw {

// Writes the report on `file`, a channel of the report file's kind.
void writeReport(ReportChannel& file, const Calculation& calc);

// The bytes gravity-wall writes to the report file for this calculation
// (code page 932, CR LF line ends).
std::string reportFileText(const Calculation& calc);

}  // namespace gw
