// The progress bar of a long study on standard error, where that is a
// terminal: shown once the run has lasted a second, redrawn at most ten
// times a second, cleared before anything else is written there.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace gw {

// The progress bar on standard error, when that is a terminal and the run
// lasts.
class ProgressDisplay {
 public:
  // `rowsOnScreen`: the CSV goes to standard output, which shows on the
  // same terminal; the bar would break its lines.
  ProgressDisplay(std::uint64_t total, bool rowsOnScreen);

  void update(std::uint64_t done);
  void clear();

 private:
  std::uint64_t total_;
  bool enabled_;
  std::chrono::steady_clock::time_point start_;
  double drawnAt_ = 0;  // seconds after the start
  std::size_t width_ = 0;
};

}  // namespace gw
