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
  std::string_view program;                // "gravity-wall-report"
  std::string_view designFile;             // the design file's name, without its folders
  std::span<const std::string> overrides;  // NAME=VALUE as given
};

// A float as a JSON value: a number holding it exactly, or one of the three
// strings.
nlohmann::ordered_json jsonNumber(float v);

// Writes a document built of jsonNumber values with an indent of two: every
// number as the shortest decimal that reads back as its float (the library's
// own writer gives the shortest decimal of the double, which may run to 17
// digits), every string as the library escapes it.
void writeJson(std::string& out, const nlohmann::ordered_json& value, int depth = 0);

nlohmann::ordered_json resultJson(const Calculation& calc, std::span<const Warning> warnings,
                                  const ResultSource& source);

// resultJson written by writeJson, with a final line end.
std::string resultJsonText(const Calculation& calc, std::span<const Warning> warnings, const ResultSource& source);

}  // namespace gw
