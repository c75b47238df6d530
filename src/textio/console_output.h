// The console channel's sink: standard output, written through at once so
// that a prompt is on the screen before the program waits for its answer.
#pragma once

#include "textio/report_channel.h"

namespace gw {

// Writes every byte to file descriptor 1 before put returns. A refused write
// (a full device, a closed pipe) ends the run with the error report: a run
// never ends with status 0 after losing console output.
class StandardOutputSink : public ByteSink {
 public:
  void put(std::string_view bytes, const std::source_location& where) override;
};

// Writes the error report to standard error, best effort.
void writeStandardError(std::string_view text);

}  // namespace gw
