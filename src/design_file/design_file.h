// Designs read from answers files: exactly the bytes the console calculator
// reads on standard input (the 17 design values, one answer per line, by
// the same reading rules; a report-file answer and a file name after them
// are ignored), with named overrides NAME=VALUE applied after reading.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/design_conditions.h"

namespace gw {

// A design, or the one-line description of what is wrong with it:
//   "slope.txt:9: the answer for KH (horizontal seismic coefficient) is not a number: Bad real number"
//   "wall.txt: ends after 12 answers; B3, Hw, L, N, Ho are missing"
//   "H=abc: the value is not a number: Bad real number"
struct DesignInput {
  DesignConditions conditions;  // typed values, overrides applied, derived values formed
  std::string error;            // empty when the design was read

  bool ok() const { return error.empty(); }
};

// The answers in `bytes`; `name` is the file's name for the messages.
DesignInput parseDesign(std::string_view name, std::string_view bytes, std::span<const std::string> overrides = {});

// The answers file at `path` (a missing file, a folder or one that cannot
// be read gives its error, naming `path` as given).
DesignInput readDesignFile(const std::string& path, std::span<const std::string> overrides = {});

// One override "NAME=VALUE" applied to `dc`; an empty string, or what is
// wrong ("Hx=1: unknown name; the names are gamma_d, phi, ...").
std::string applyOverride(DesignConditions& dc, std::string_view assignment);

// A value written as text, read as the dialogue reads a typed answer, after
// any leading blanks: "1.5D2" -> 150, "3 4" -> 3, "2*7.5" -> 7.5; else what
// is wrong: "the value is not a number: Bad real number", "the value is
// missing" (blanks, or a null answer such as "," or "/").
struct AnswerValue {
  float value = 0;
  std::string error;
  bool ok() const { return error.empty(); }
};
AnswerValue readAnswerValue(std::string_view text);

}  // namespace gw
