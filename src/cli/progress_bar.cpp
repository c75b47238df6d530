/*
 * Builds the text of a progress line from plain counts and elapsed seconds; it keeps no state and
 * writes nothing, so the caller decides when and where it is drawn.
 */
#include "cli/progress_bar.h"

#include <cmath>

namespace gw {

namespace {

constexpr int kBarWidth = 20;

std::string timeLeft(double seconds) {
  // Rounded up, so 0.2 s still reads "1 s left"; 3725 s reads "1 h 2 min left".
  const auto s = static_cast<std::uint64_t>(std::ceil(seconds));
  if (s < 60) return std::to_string(s) + " s left";
  if (s < 3600) return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s left";
  return std::to_string(s / 3600) + " h " + std::to_string(s / 60 % 60) + " min left";
}

}  // namespace

std::string progressLine(std::uint64_t done, std::uint64_t total, double seconds) {
  const double fraction = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  // Cut, not rounded: at 99.9% 19 marks of 20 are filled.
  const int filled = static_cast<int>(fraction * kBarWidth);
  std::string line = "[";
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kBarWidth - filled), '-');
  line += "] ";
  const std::string percent = std::to_string(static_cast<int>(fraction * 100)) + "%";
  // Padded to the four characters of "100%"; this relies on `done` not exceeding `total`.
  line += std::string(4 - percent.size(), ' ') + percent;
  line += "  " + std::to_string(done) + " / " + std::to_string(total) + " designs";
  if (done > 0 && seconds > 0) {
    const double rate = static_cast<double>(done) / seconds;
    line += "  " + std::to_string(static_cast<std::uint64_t>(rate)) + "/s";
    line += "  " + timeLeft(static_cast<double>(total - done) / rate);
  }
  return line;
}

}  // namespace gw
