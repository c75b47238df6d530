// An example design file calculated under a criteria profile, as
// gravity-wall-report --criteria calculates it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "design_file/design_file.h"

namespace gw::testing {

// examples/<file> with the overrides NAME=VALUE, calculated under `criteria`.
inline Calculation underProfile(const std::string& file, Criteria criteria,
                                const std::vector<std::string>& overrides = {}) {
  const DesignInput in = readDesignFile(std::string(GW_SOURCE_DIR) + "/examples/" + file, overrides);
  EXPECT_TRUE(in.ok()) << in.error;
  CalculationOptions options;
  options.criteria = criteria;
  options.practice = in.practice;
  return calculate(in.conditions, options);
}

}  // namespace gw::testing
