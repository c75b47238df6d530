// What parseVary should give for one --vary text, worked out apart from it:
// the grammar read here, the numbers held as decimal digit strings of any
// length, FROM + i * STEP formed by adding STEP i times, and each value read
// by parseListReal (the dialogue's reading of the decimal).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/design_conditions.h"

namespace gw::fuzz {

struct ModelRange {
  std::string error;  // parseVary's whole message; empty when it reads the range
  std::string name;
  float DesignConditions::*field = nullptr;
  // The number of values, exactly while it is below UINT64_MAX; `huge` from
  // there on, where the messages give it approximately.
  std::uint64_t count = 0;
  bool huge = false;
  long double approximateCount = 0;
  std::vector<float> values;  // every value, when there are at most the `cap` given
};

ModelRange modelVary(std::string_view text, std::uint64_t cap);

}  // namespace gw::fuzz
