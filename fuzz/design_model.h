// What the design-file reader should give, worked out apart from it: the
// lines split here, each answer read by parseListReal (the dialogue's own
// reading of one answer), every message built from its documented form.
// The design targets share it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design_file/design_file.h"

namespace gw::fuzz {

// The input of a design target: the bytes of an answers file, then, after a
// first NUL byte, overrides NAME=VALUE separated by NUL bytes.
struct DesignBytes {
  std::string_view answers;
  std::vector<std::string> overrides;
};
DesignBytes splitDesignBytes(std::string_view bytes);

// The design, with its derived values formed, or the exact one-line error
// that parseDesign(name, answers, overrides) should give.
DesignInput modelDesign(std::string_view name, std::string_view answers, std::span<const std::string> overrides);

// Stops the fuzzer unless `got` is `want`: the same error, or no error and
// the same bits in every one of the 21 values.
void expectSameDesign(const DesignInput& got, const DesignInput& want, std::string_view input);

}  // namespace gw::fuzz
