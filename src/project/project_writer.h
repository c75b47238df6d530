// A project written back as the TOML file the project reader reads: the
// title block and the criteria at the top, the values every section shares
// in [shared], then each section as [[section]] with its name, its station
// and the values it does not share. Every value is the shortest decimal of
// its float, which the dialogue's reader reads back to the same bits, so a
// project read, written and read again has every section's design bit for
// bit. No section names an answers file: a section read from its own file
// is written with its values in its table, and the text stands alone.
//
//   project = "市道 東町線 道路改良工事 擁壁工"
//   criteria = "road"
//
//   [shared]
//   gamma_d = 18
//   ...
//
//   [[section]]
//   name = "No.1"
//   station = "No.10+0.0"
//   H = 2
//   B1 = 0.6
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "project/project_file.h"

namespace gw {

// The project's text; `comment`, where given, opens it as lines of "# ...".
// The sections named in `inFull` (a section changed by
// hand, say) have every design value and every profile input they hold in
// their own table, [shared] standing for none of their values; the shared
// values are those the other sections hold with the same bits (and, for a
// profile input, which no table can take back, every section).
std::string projectFileText(const Project& project, std::span<const std::string> inFull = {},
                            std::string_view comment = "");

// A TOML basic string: "市道 \"東\" 線" with quotes, backslashes and
// control characters escaped.
std::string tomlString(std::string_view text);

}  // namespace gw
