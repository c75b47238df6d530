// A progress bar on a terminal for a run of many items: one line, redrawn
// in place.
#pragma once

#include <cstdint>
#include <string>

namespace gw {

// The line for `done` of `total` after `seconds`, without a line end:
//   "[##########----------]  50%  80000 / 160000 designs  40000/s  2 s left"
// The rate and the time left appear once there is a rate to tell.
std::string progressLine(std::uint64_t done, std::uint64_t total, double seconds);

}  // namespace gw
