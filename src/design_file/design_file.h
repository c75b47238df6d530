// Designs read from answers files: exactly the bytes the console calculator
// reads on standard input (the 17 design values, one answer per line, by
// the same reading rules; then the answer to the report-file question and,
// after the answer 1, the file name), with named overrides NAME=VALUE
// applied after reading.
//
// After the complete dialogue, where the calculator never reads, the file
// may go on with the inputs of the criteria profiles as NAME=VALUE lines
// (gamma_w, KH_large, c_f, phi_f, gamma_f1, gamma_f2, D_f, sigma_ck), the
// texts of the report's title block (project, section_name, station,
// author, checker, date: UTF-8, the rest of the line after '=' without the
// blanks around it; a text that is not valid UTF-8 or holds a control
// character is refused with its line) and comment lines starting with #:
//
//   18           <- the 17 answers
//   ...
//   0            <- the report-file question
//   # the foundation ground
//   c_f=5
//   phi_f=32
//
// The rules, after the 17 answers:
// - The next answer (blank lines skipped, as the dialogue reads) is the
//   answer to the report-file question, read as the dialogue reads an
//   integer. A line that starts (after blanks) with '#' or with NAME=
//   (letters, digits, underscores, then '=') there is refused: the
//   calculator would read it as that answer. An answer that is not an
//   integer is refused only where a NAME=VALUE line follows it somewhere
//   (the calculator stops at it, and what follows would be lost); else the
//   rest of the file is ignored, as it always was.
// - After the answer 1 the next line, blank or not, is the report file's
//   name; a comment or NAME= line there is refused.
// - Then every line is blank, a comment ('#' after blanks), or NAME=VALUE
//   with a name of the criteria profiles' inputs (blanks around the name
//   and before the value allowed; the value read as the dialogue reads an
//   answer), at most 4096 bytes long. The 17 names, the derived ones and
//   unknown names are refused, with the line.
// - Other text there (notes, a stray answer) is ignored as it always was in
//   a file without NAME=VALUE lines after the dialogue. Where the file has
//   them it is refused, at its first line; and a line that begins with an
//   input's name but is no NAME=VALUE ("c_f 5") is always refused: the
//   input would be lost without a word.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/design_conditions.h"
#include "model/practice_inputs.h"
#include "model/title_block.h"

namespace gw {

// A design, or the one-line description of what is wrong with it:
//   "slope.txt:9: the answer for KH (horizontal seismic coefficient) is not a number: Bad real number"
//   "wall.txt: ends after 12 answers; B3, Hw, L, N, Ho are missing"
//   "H=abc: the value is not a number: Bad real number"
struct DesignInput {
  DesignConditions conditions;  // typed values, overrides applied, derived values formed
  PracticeInputs practice;      // the inputs of the criteria profiles that were given
  std::string error;            // empty when the design was read
  TitleBlock title;             // the report's title block, as given after the dialogue and by overrides

  bool ok() const { return error.empty(); }
};

// The answers in `bytes`; `name` is the file's name for the messages.
DesignInput parseDesign(std::string_view name, std::string_view bytes, std::span<const std::string> overrides = {});

// The answers file at `path` (a missing file, a folder or one that cannot
// be read gives its error, naming `path` as given).
DesignInput readDesignFile(const std::string& path, std::span<const std::string> overrides = {});

// One override "NAME=VALUE" applied to the design: a design value or an
// input of the criteria profiles. An empty string, or what is wrong
// ("Hx=1: unknown name Hx; the names are gamma_d, phi, ...").
std::string applyOverride(DesignInput& design, std::string_view assignment);

// One text of the title block set from `value`, its blanks around it (and a
// CR) dropped; "" or what is wrong: "the text is not valid UTF-8 (byte 3 of
// the value)", "the text holds a control character".
std::string setTitleText(TitleBlock& title, const TitleField& f, std::string_view value);

// What is wrong with the residual level Hr for a wall of the height H: ""
// where it is not given or lies in 0 <= Hr <= H, else "the residual water
// level behind the wall (m above the base) must lie between 0 and the
// wall's height H = 5 m".
std::string residualLevelError(const PracticeInputs& practice, float H);

// A value written as text, read as the dialogue reads a typed answer, after
// any leading blanks, tabs and CRs: "1.5D2" -> 150, "3 4" -> 3, "2*7.5" -> 7.5; else what
// is wrong: "the value is not a number: Bad real number", "the value is
// missing" (blanks, or a null answer such as "," or "/").
struct AnswerValue {
  float value = 0;
  std::string error;
  bool ok() const { return error.empty(); }
};
AnswerValue readAnswerValue(std::string_view text);

}  // namespace gw
