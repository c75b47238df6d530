// The calculator's command line: it reads everything it calculates on
// standard input, so the only arguments it answers are --help and
// --version; any other is ignored.
#pragma once

#include <optional>

namespace gw {

// Prints the usage or the version when an argument asks for it and gives
// the exit status (0; 2 when standard output cannot be written); nothing
// when the run goes on with the dialogue.
std::optional<int> answerCommandLine(int argc, const char* const* argv);

}  // namespace gw
