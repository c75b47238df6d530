#include "study/least_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>

#include "support/float_values.h"

namespace gw {
namespace {

using gw::testing::kNaN;

struct PickCase {
  std::vector<Candidate> designs;  // {index, objective, margin}
  std::uint64_t want;
  const char* what;
};

const PickCase kPickCases[] = {
    {{{4, 3.675f, 0.998f}, {14, 3.6750002f, 0.95f}, {20, 3.7f, 0.5f}},
     14,
     "float sums of one area tie: the less margin wins, the greater area beyond reach loses"},
    {{{7, 3.675f, 0.9f}, {3, 3.6750002f, 0.9f}, {9, 3.675f, 0.9f}}, 3, "equal margins: the first in sweep order"},
    {{{1, 10.0f, 0.2f}, {2, 10.0001f, 0.1f}}, 1, "a ten-thousandth more is more concrete"},
    {{{5, kNaN, 0.1f}, {6, 2.0f, 0.9f}}, 6, "an objective that is NaN is never the least"},
    {{{5, kNaN, 0.3f}, {6, kNaN, 0.2f}}, 6, "only NaN: the least margin"},
    {{{8, 2.0f, kNaN}, {9, 2.0f, 0.99f}}, 9, "a margin that is NaN loses"},
    // A design dropped from the front by a later one of less concrete must
    // not come back when the least one arrives.
    {{{30, 5.0f, 0.1f}, {31, 4.99999f, 0.2f}, {32, 4.0f, 0.9f}, {33, 4.000003f, 0.3f}}, 33, "the least moves down"},
};

TEST(LeastDesign, TheSameWinnerInEveryOrderOfArrival) {
  for (const PickCase& c : kPickCases) {
    std::vector<std::size_t> order(c.designs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    do {
      LeastDesign one;
      for (std::size_t i : order) one.offer(c.designs[i]);
      EXPECT_EQ(c.want, one.best().index) << c.what;
      // Split in two, merged: as the chunks of two threads.
      LeastDesign first, second;
      for (std::size_t k = 0; k < order.size(); ++k) (k % 2 ? second : first).offer(c.designs[order[k]]);
      first.merge(second);
      EXPECT_EQ(c.want, first.best().index) << c.what << ", merged";
    } while (std::next_permutation(order.begin(), order.end()));
  }
  EXPECT_FALSE(LeastDesign{}.best().found());
}

}  // namespace
}  // namespace gw
