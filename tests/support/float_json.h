// Reading JSON results back in tests: numbers parsed straight to float (with
// the rounding of strtof), so that each reads back as the float written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gw::testing {

using FloatJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

}  // namespace gw::testing
