// Files of the companion programs: names in UTF-8 on both systems (on
// Windows turned into the wide names of the system, so any name works),
// opened for reading, written beside their target and renamed over it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "textio/platform_io.h"

namespace gw::platform {

// The command line as UTF-8 texts: argv itself on Linux; on Windows the
// wide command line, whatever the ANSI code page.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// A file opened for reading in binary, or null with errno set.
std::FILE* openForReading(const std::string& name);

enum class PathKind { Missing, Regular, Folder, Other };
// What is at `name`: nothing, a regular file, a folder, or something else
// (a device such as /dev/null or NUL, a pipe).
PathKind pathKind(const std::string& name);

struct NewFile {
  FileHandle handle = -1;
  std::string name;  // the name it was created under
  int error = 0;     // the error code when none was created
};

// A new file in the folder of `target`, under a name no file has yet:
// "<target>.tmp<number>".
NewFile createFileBeside(const std::string& target);

// Opens an existing file, or a device, for writing in place without
// cutting it (a device has nothing to cut).
OpenedFile openExistingForWriting(const std::string& name);

// Renames `from` over `to`, replacing a file that is there; 0 or the error code.
int replaceFile(const std::string& from, const std::string& to);

// Removes a file; 0 or the error code.
int removeFile(const std::string& name);

// The system's description of an error code in UTF-8, one line.
std::string errorDescriptionUtf8(int error);

}  // namespace gw::platform
