// Building and splitting expected report bytes in tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/design_conditions.h"

namespace gw::testing {

// Lines joined with their CR LF ends; each line given as pieces.
inline std::string lines(std::initializer_list<std::initializer_list<std::string_view>> all) {
  std::string out;
  for (auto pieces : all) {
    for (std::string_view p : pieces) out.append(p);
    out.append("\r\n");
  }
  return out;
}

// The lines of report bytes without their CR LF ends; every line must have one.
inline std::vector<std::string> splitLines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    out.push_back(bytes.substr(start, end - start));
  EXPECT_EQ(start, bytes.size()) << "output does not end with CR LF";
  return out;
}

// The flat-backfill worked example of the earth pressure: gamma_d = 18,
// phi = 30, q = 10, KH = 0.15, H = 5, B1 = B2 = B3 = 1 (B = 3), L = 0,
// N = 1.5, Ho = 0.
inline DesignConditions flatBackfill() {
  DesignConditions dc;
  dc.gamma_d = 18;
  dc.phi = 30;
  dc.q = 10;
  dc.KH = 0.15f;
  dc.H = 5;
  dc.B1 = 1;
  dc.B2 = 1;
  dc.B3 = 1;
  dc.B = 3;
  dc.N = 1.5f;
  return dc;
}

}  // namespace gw::testing
