// The two-way passage between the terminal and the calculator.
#pragma once

namespace gw::bridge {

struct RelayEnds {
  int terminalIn;   // what the user types, UTF-8
  int terminalOut;  // what the user sees, UTF-8
  int childIn;      // the calculator's standard input, CP932
  int childOut;     // the calculator's standard output, CP932
};

// Carries bytes both ways, converting each piece as soon as it arrives, until
// the calculator's output has ended and everything has been shown.
//
// The end of the terminal input closes the calculator's input (after the
// bytes still on their way), so the calculator sees its end of file. When
// the calculator has stopped reading, the rest of the typed input is
// dropped; when nobody reads our output any more, the calculator's output is
// closed too. Closes childIn and childOut; never terminalIn or terminalOut.
// SIGPIPE must be ignored: a vanished reader shows up as EPIPE.
void relay(const RelayEnds& ends);

}  // namespace gw::bridge
