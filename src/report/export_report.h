// The offer to write the whole calculation to a text file, and the file.
#pragma once

#include "calculation/calculation.h"
#include "textio/console_input.h"
#include "textio/report_channel.h"

namespace gw {

// Asks the question on the console; only the answer 1 reads a file name and
// writes the file (the header, the echo of the design conditions and every
// section in its file rendering). Ends with "テキストファイルを作成しました"
// after writing or "戻ります" when declined.
void exportReport(ReportChannel& console, ConsoleInput& input, const Calculation& calc);

}  // namespace gw
