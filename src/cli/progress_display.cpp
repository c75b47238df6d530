#include "cli/progress_display.h"

#include <algorithm>

#include "cli/progress_bar.h"
#include "textio/console_output.h"
#include "textio/platform_terminal.h"

namespace gw {

namespace {

// A study shows its progress once it has run this long, and redraws it at
// most this often: a terminal needs no more, and a remote one is slowed by more.
constexpr double kProgressAfterSeconds = 1.0;
constexpr double kProgressRedrawSeconds = 0.1;

}  // namespace

ProgressDisplay::ProgressDisplay(std::uint64_t total, bool rowsOnScreen)
    : total_(total),
      enabled_(platform::isTerminal(platform::StandardStream::Error) && !rowsOnScreen),
      start_(std::chrono::steady_clock::now()) {}

void ProgressDisplay::update(std::uint64_t done) {
  if (!enabled_) return;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  if (seconds < kProgressAfterSeconds || (width_ > 0 && seconds < drawnAt_ + kProgressRedrawSeconds)) return;
  drawnAt_ = seconds;
  const std::string line = progressLine(done, total_, seconds);
  writeStandardError(std::string("\r").append(line).append(width_ > line.size() ? width_ - line.size() : 0, ' '));
  width_ = std::max(width_, line.size());
}

void ProgressDisplay::clear() {
  if (width_ > 0) writeStandardError(std::string("\r").append(width_, ' ').append("\r"));
  width_ = 0;
}

}  // namespace gw
