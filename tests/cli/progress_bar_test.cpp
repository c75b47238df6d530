/*
 * Checks the text of a progress line against worked cases, from a run not yet begun to a finished
 * one.
 */
#include "cli/progress_bar.h"

#include <gtest/gtest.h>

#include <string_view>

namespace gw {
namespace {

struct ProgressCase {
  std::uint64_t done, total;
  double seconds;
  std::string_view want;
};

// Figures are cut, not rounded: 1000 designs in 1.5 s show 666/s, and the 14998 s left show 4 h 9
// min. At 0 s there is no rate to show.
const ProgressCase kProgressCases[] = {
    {0, 160000, 0, "[--------------------]   0%  0 / 160000 designs"},
    {80000, 160000, 2, "[##########----------]  50%  80000 / 160000 designs  40000/s  2 s left"},
    {1000, 10000000, 1.5, "[--------------------]   0%  1000 / 10000000 designs  666/s  4 h 9 min left"},
    {3000000, 10000000, 3, "[######--------------]  30%  3000000 / 10000000 designs  1000000/s  7 s left"},
    {100, 10000, 2, "[--------------------]   1%  100 / 10000 designs  50/s  3 min 18 s left"},
    {10000, 10000, 2, "[####################] 100%  10000 / 10000 designs  5000/s  0 s left"},
};

TEST(ProgressBar, Table) {
  for (const ProgressCase& c : kProgressCases) EXPECT_EQ(c.want, progressLine(c.done, c.total, c.seconds)) << c.done;
}

}  // namespace
}  // namespace gw
