// What the design-file reader should give, worked out apart from it: the
// lines split here, each answer read by parseListReal or parseListInteger
// (the dialogue's own reading of one answer), every message built from its
// documented form. The design targets share it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design_file/design_file.h"
#include "textio/list_input.h"

namespace gw::fuzz {

// The input of a design target: the bytes of an answers file, then, after a
// first NUL byte, overrides NAME=VALUE separated by NUL bytes.
struct DesignBytes {
  std::string_view answers;
  std::vector<std::string> overrides;
};
DesignBytes splitDesignBytes(std::string_view bytes);

// What the console calculator reads of an answers file.
struct DialogueRead {
  // The 17 answers with the derived values formed, or the error that ends
  // them (no override applied, nothing after them looked at).
  DesignInput answers;
  // The answer to the report-file question: none where the file ends first.
  std::optional<ListItem<std::int32_t>> reportAnswer;
  // After the answer 1, the next line, its line end left out: the report
  // file's name (the calculator takes its first 40 bytes). None where the
  // file ends first.
  std::optional<std::string_view> fileNameLine;
};
DialogueRead modelDialogue(std::string_view name, std::string_view answers);

// The design, with its derived values formed and the inputs of the
// criteria profiles that were given, or the exact one-line error that
// parseDesign(name, answers, overrides) should give.
DesignInput modelDesign(std::string_view name, std::string_view answers, std::span<const std::string> overrides);

// Stops the fuzzer unless `got` is `want`: the same error, or no error, the
// same bits in every one of the 21 values and the same inputs of the
// criteria profiles (given or not, and their bits).
void expectSameDesign(const DesignInput& got, const DesignInput& want, std::string_view input);

}  // namespace gw::fuzz
