// The files of the source tree that many tests read: the examples, the
// console's golden outputs, and the foundation ground the profiles' tests
// give a design.
#pragma once

#include <string>
#include <vector>

#include "support/program_run.h"

namespace gw::testing {

// examples/flat_backfill.txt and examples/retaining_wall_3m.txt.
inline const std::string kFlat = sourcePath("examples/flat_backfill.txt");
inline const std::string kWall = sourcePath("examples/retaining_wall_3m.txt");

// tests/golden/, with its closing slash.
inline const std::string kGoldenDir = sourcePath("tests/golden/");

// A medium-dense foundation ground under a base embedded 0.6 m, as overrides.
inline const std::vector<std::string> kFoundationGround = {"c_f=5", "phi_f=32", "gamma_f1=18", "gamma_f2=17",
                                                           "D_f=0.6"};

// The arguments (or overrides) `args` followed by `more`.
inline std::vector<std::string> with(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

}  // namespace gw::testing
