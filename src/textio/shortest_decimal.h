// The shortest decimal that reads back as the same float, for the machine
// outputs (JSON, CSV, SVG labels): 106.91357, 18, 1e+07, 0.1. Infinities and
// NaN as the words Infinity, -Infinity and NaN.
#pragma once

#include <string>

namespace gw {

// Appends the text to `out` without a heap allocation of its own.
void appendShortestDecimal(std::string& out, float v);

// The same text as a string of its own, for labels and summaries.
std::string shortestDecimal(float v);

}  // namespace gw
