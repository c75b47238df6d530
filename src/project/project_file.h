// A project of many sections of one wall, read from a TOML file:
//
//   project = "県道 ○○線 道路改良工事"        # the title block
//   author  = "設計 太郎"
//   checker = "照査 花子"
//   date    = "2026-12-17"
//   criteria = "road"                         # classic, road, residential
//   design  = "base.txt"                      # optional: an answers file every section starts from
//
//   [shared]                                  # values every section takes
//   phi = 30
//   c_f = 10
//
//   [[section]]
//   name    = "No.1"
//   station = "No.12+5.0"
//   design  = "wall_a.txt"                    # optional: this section's own answers file
//   H  = 3.0                                  # the values that differ
//   B1 = "0.5"                                # a value may be written as text
//
// A section with its own answers file is that file with the section's own
// values applied as overrides are; any other section is the project's
// answers file with the shared values and then its own applied, or, where
// the project names no file, the 17 design values taken from the shared
// values and its own, read in the order of the dialogue. Every number is
// read from its own text by the dialogue's reader, so a value in a project
// is the same float as the same value typed; numbers in forms the dialogue
// reads otherwise (0x10, 1_000, inf) are refused: write them as decimals.
// Answers files are found beside the project file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "design_file/design_file.h"
#include "model/criteria_profiles.h"
#include "model/title_block.h"

namespace gw {

struct ProjectSection {
  std::string name;
  std::string station;
  int line = 0;        // where its [[section]] begins in the project file
  DesignInput design;  // the section's design, read; its title block the project's with the section's name and station
};

struct Project {
  TitleBlock title;  // project, author, checker, date (no section: each has its own)
  Criteria criteria = Criteria::Classic;
  std::vector<ProjectSection> sections;
  std::string error;  // "site.toml:12: section No.3: H=abc: the value is not a number: ..."

  bool ok() const { return error.empty(); }
};

// The project in `text`, named `name` in the messages, its answers files
// found in `folder` ("" for the current folder).
Project parseProject(std::string_view name, std::string_view text, const std::string& folder);

// The project file at `path`.
Project readProject(const std::string& path);

}  // namespace gw
