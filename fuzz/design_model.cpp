#include "design_model.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "fuzz_check.h"
#include "model/derived_values.h"
#include "model/design_values.h"
#include "textio/list_input.h"

namespace gw::fuzz {
namespace {

// What the console skips before an answer, and what makes a line blank.
constexpr std::string_view kBlanks = " \t\r";

// The list reader's messages for a real, and their short forms in a design
// file's messages.
constexpr std::pair<std::string_view, std::string_view> kShortForms[] = {
    {"Bad real number in item 1 of list input", "Bad real number"},
    {"Bad infinity in item 1 of list input", "Bad infinity"},
    {"Bad not-a-number in item 1 of list input", "Bad not-a-number"},
    {"Zero repeat count in item 1 of list input", "Zero repeat count"},
    {"Repeat count overflow in item 1 of list input", "Repeat count overflow"},
};

std::string shortForm(std::string_view message) {
  for (const auto& [full, brief] : kShortForms)
    if (message == full) return std::string(brief);
  expect(false, "a message of the list reader for a real", message);
  return {};
}

const std::string kNamesTail = "; the names are " + std::string(kTypedValueNames);

DesignInput failure(std::string message) { return {DesignConditions{}, std::move(message)}; }

// "ends after 12 answers; B3, Hw, L, N, Ho are missing"
std::string endsAfter(std::size_t read) {
  std::string missing;
  for (std::size_t i = read; i < kTypedValues.size(); ++i)
    missing += (i == read ? "" : ", ") + std::string(kTypedValues[i].name);
  const bool one = kTypedValues.size() - read == 1;
  return "ends after " + std::to_string(read) + (read == 1 ? " answer; " : " answers; ") + missing +
         (one ? " is missing" : " are missing");
}

// One assignment NAME=VALUE applied to `dc`: an empty string, or why it
// cannot be (the text is the assignment, as the messages quote it). The
// value is read as the dialogue reads an answer: from its first non-blank byte.
std::string modelAssignment(DesignConditions& dc, std::string_view text) {
  const std::string quoted(text);
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return quoted + ": not NAME=VALUE" + kNamesTail;
  const std::string_view name = text.substr(0, equals);
  for (const DesignValue& v : kDerivedValues)
    if (v.name == name)
      return quoted + ": " + std::string(name) + " is derived from the other values and cannot be set" + kNamesTail;
  const DesignValue* target = nullptr;
  for (const DesignValue& v : kTypedValues)
    if (v.name == name) target = &v;
  if (target == nullptr)
    return quoted + ": unknown name " + (name.empty() ? std::string("(none)") : std::string(name)) + kNamesTail;
  std::string_view value = text.substr(equals + 1);
  value.remove_prefix(std::min(value.find_first_not_of(kBlanks), value.size()));
  const ListItem<float> item = parseListReal(value);
  if (item.kind == ListItem<float>::Kind::Error)
    return quoted + ": the value is not a number: " + shortForm(item.message) + kNamesTail;
  if (item.kind == ListItem<float>::Kind::Null) return quoted + ": the value is missing" + kNamesTail;
  dc.*target->field = item.value;
  return {};
}

}  // namespace

DesignBytes splitDesignBytes(std::string_view bytes) {
  DesignBytes split{bytes.substr(0, bytes.find('\0')), {}};
  if (split.answers.size() == bytes.size()) return split;
  std::string_view rest = bytes.substr(split.answers.size() + 1);
  for (std::size_t end; (end = rest.find('\0')) != std::string_view::npos; rest.remove_prefix(end + 1))
    split.overrides.emplace_back(rest.substr(0, end));
  split.overrides.emplace_back(rest);
  return split;
}

DesignInput modelDesign(std::string_view name, std::string_view answers, std::span<const std::string> overrides) {
  const std::string file(name);
  DesignInput in;
  std::size_t read = 0;  // answers read
  std::size_t lineNumber = 0;
  // The lines split at LF; the bytes after the last LF, if any, are a last line.
  while (read < kTypedValues.size() && !answers.empty()) {
    const std::size_t lf = answers.find('\n');
    std::string_view line = answers.substr(0, lf);
    answers.remove_prefix(lf == std::string_view::npos ? answers.size() : lf + 1);
    ++lineNumber;
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) continue;
    const std::string_view answer = line.substr(first);
    const DesignValue& v = kTypedValues[read];
    const ListItem<float> item = parseListReal(answer);
    if (item.kind == ListItem<float>::Kind::Error) {
      const std::string where = file + ":" + std::to_string(lineNumber) + ": ";
      if (read == 0 && answer.starts_with("\xEF\xBB\xBF"))
        return failure(where +
                       "the file begins with a UTF-8 byte order mark, which the calculator reads as part of the first "
                       "answer: save the file without it");
      return failure(where + "the answer for " + std::string(v.name) + " (" + std::string(v.description) +
                     ") is not a number: " + shortForm(item.message));
    }
    if (item.kind == ListItem<float>::Kind::Value) in.conditions.*v.field = item.value;
    ++read;
  }
  if (read < kTypedValues.size()) return failure(file + ": " + endsAfter(read));
  // What follows the 17 answers (the report-file answer, its name) is not read.
  for (const std::string& assignment : overrides)
    if (std::string error = modelAssignment(in.conditions, assignment); !error.empty()) return failure(error);
  deriveValues(in.conditions);
  return in;
}

void expectSameDesign(const DesignInput& got, const DesignInput& want, std::string_view input) {
  if (got.error != want.error)
    expect(false, "the reader's outcome\n    got:  " + escaped(got.error) + "\n    want: " + escaped(want.error),
           input);
  if (!want.ok()) return;
  for (const DesignValue& v : kAllValues) {
    const auto gotBits = std::bit_cast<std::uint32_t>(got.conditions.*v.field);
    const auto wantBits = std::bit_cast<std::uint32_t>(want.conditions.*v.field);
    if (gotBits != wantBits) expect(false, "the bits of " + std::string(v.name), input);
  }
}

}  // namespace gw::fuzz
