// The head of the report file: the title and an echo of every design
// condition, with the file's own labels and fields.
#pragma once

#include "model/design_conditions.h"
#include "textio/report_channel.h"

namespace gw {

void writeConditionsEcho(ReportChannel& out, const DesignConditions& dc);

}  // namespace gw
