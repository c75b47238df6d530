// The calculation record as JSON: every input, derived value, intermediate
// and verdict, under the names the code uses, in a fixed key order.
//
// Each number is the shortest decimal that reads back to the same float
// (106.91357 for the float the report prints as 106.9136); infinities and
// NaN, which JSON lacks, are the strings "Infinity", "-Infinity" and "NaN".
// The text is the same bytes on every run and every platform.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "calculation/calculation.h"
#include "calculation/warnings.h"

namespace gw {

// Which program wrote the result, and from which design.
struct ResultSource {
  std::string_view program;                 // "gravity-wall-report"
  std::string_view designFile;              // the design file's name, without its folders
  std::span<const std::string> overrides;   // NAME=VALUE as given
};

// A float as a JSON value: a number, or one of the three strings.
nlohmann::ordered_json jsonNumber(float v);

nlohmann::ordered_json resultJson(const Calculation& calc, std::span<const Warning> warnings,
                                  const ResultSource& source);

// resultJson dumped with an indent of two and a final line end.
std::string resultJsonText(const Calculation& calc, std::span<const Warning> warnings, const ResultSource& source);

}  // namespace gw
