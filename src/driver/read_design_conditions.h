// The dialogue of the design conditions on the console.
#pragma once

#include "model/design_conditions.h"
#include "textio/console_input.h"
#include "textio/report_channel.h"

namespace gw {

// Prints the title and the prompts, reads the 17 typed values and shows the
// 4 derived ones (B, N1, N2, Ho / H) in list form on their prompt lines.
// A prompt leaves its line open; the answer is read from the next input
// line, and the program writes no line end of its own after it.
DesignConditions readDesignConditions(ReportChannel& console, ConsoleInput& input);

}  // namespace gw
