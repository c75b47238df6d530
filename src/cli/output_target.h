// Where an output of a companion program really goes: the file that
// writing a name replaces (through symbolic links), and whether two names
// of one run are the same file however they are written ("c.csv",
// "./c.csv", "$PWD/c.csv", "x/../c.csv", a link, a hard link).
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace gw {

// A UTF-8 name as a path of the system (wide on Windows), and back.
std::filesystem::path utf8Path(const std::string& name);
std::string pathText(const std::filesystem::path& path);

// The file that writing `name` replaces: `name` itself, or where it is a
// symbolic link the file it points to, followed link by link ("out.csv"
// -> "../data/out.csv"); a dangling link gives the missing file it names,
// which writing creates. The link stays a link.
std::string outputTarget(const std::string& name);

// The name a partial output is kept under beside `name`: ".partial" before
// its last extension. "study.csv" -> "study.partial.csv",
// "out/study" -> "out/study.partial", "a.b/.csv" -> "a.b/.csv.partial".
// A later `attempt`, for when that name is taken, numbers it:
// "study.partial-2.csv", "study.partial-3.csv", ...
std::string partialName(const std::string& name, int attempt = 1);

// Whether two full names of files that do not exist yet name one file:
// equal, or where `ignoreCase` (the rule of Windows) equal but for the case
// of letters ("C:/w/Study.CSV" and "c:/w/study.csv"; "ÄB" and "äb").
bool sameNewFileName(std::string_view a, std::string_view b, bool ignoreCase);

struct OutputNames {
  std::span<const std::string> outputs;  // as given; "-" is standard output
  std::string designFile;                // read by the run, never replaced
  int alreadyOnStandardOutput = 0;       // a report the program prints there anyway
  std::string_view why = "";             // appended to the message about standard output
};

// The outputs of one run, before any is written: at most one on standard
// output, no file named for two outputs whatever the names, and none the
// design file. A file that exists is known by its identity (a hard link is
// the same file), a new one by its folder's full name and its own; a
// device (/dev/null) is written in place and may take several. "" or the
// message: "./c.csv: named for two outputs (c.csv is the same file)".
std::string checkDestinations(const OutputNames& names);

}  // namespace gw
