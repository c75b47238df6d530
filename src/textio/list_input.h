// List-form reading of one number from the text of an answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

// What reading one item gives: a value, the null value, or the message of a
// failed read ("Bad real number in item 1 of list input").
template <typename T>
struct ListItem {
  enum class Kind { Value, Null, Error };
  Kind kind;
  T value{};
  std::string message{};
};

// The blanks the console skips before an answer (and the lines made of
// nothing else): blanks, tabs and CRs.
inline constexpr std::string_view kAnswerBlanks = " \t\r";

// `answer` is the text from the first non-blank character of the answer to
// the end of its line (the reader has already skipped blanks and blank
// lines). Only the first item is read; the rest of the line is ignored.
//   "3.5 4.0" -> 3.5      "1.5+3" -> 1500     "2*7.5" -> 7.5    "," -> null
//   "-" -> -0.0           "1e39" -> +inf      "1e" -> error
ListItem<float> parseListReal(std::string_view answer);
//   "+1" -> 1    "1.0" -> error    "2147483648" -> error (overflow)
ListItem<std::int32_t> parseListInteger(std::string_view answer);

}  // namespace gw
