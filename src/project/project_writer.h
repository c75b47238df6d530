// A project written as the project file the reader reads (project_file.h):
// the title block and the criteria at the top, in [shared] every value
// that is the same float in every section, and each section's name,
// station and the values that differ. Every number is the shortest decimal
// that the dialogue's reader reads back to the same float bits; the design
// values, then the profile's inputs given, in the order of their lists.
#pragma once

#include <string>
#include <string_view>

#include "project/project_file.h"

namespace gw {

// The file's text; `comment`, where given, opens it as lines of "# ...".
std::string projectFileText(const Project& project, std::string_view comment = "");

// A TOML basic string: "市道 \"東\" 線" with quotes, backslashes and
// control characters escaped.
std::string tomlString(std::string_view text);

}  // namespace gw
