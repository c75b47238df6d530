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

// A new file in the folder of `target`, under a name no file has yet
// ("<target>.tmp<number>"), that is to replace `target` once complete, so
// it takes on the intent of the file it replaces. A `target` that exists
// but that this user may not write (its permissions, a read-only medium,
// Windows' read-only attribute) is refused with the error code that
// writing it gives, as tee refuses it. Otherwise the new file gets the
// permissions of `target` (and its owner and group where the user may set
// them), or, where `target` is missing, the default permissions under the
// umask. The new file is never more open than its target while written.
NewFile createReplacementFor(const std::string& target);

// Opens an existing file, or a device, for writing in place without
// cutting it (a device has nothing to cut).
OpenedFile openExistingForWriting(const std::string& name);

// Renames `from` over `to`, replacing a file that is there; 0 or the error code.
int replaceFile(const std::string& from, const std::string& to);

// Renames `from` to `to` only where nothing is at `to`: 0, or the error
// code, which nameTaken() tells apart when a file is already there.
int renameWithoutReplacing(const std::string& from, const std::string& to);
bool nameTaken(int error);

// Removes a file; 0 or the error code.
int removeFile(const std::string& name);

// The system's description of an error code in UTF-8, one line.
std::string errorDescriptionUtf8(int error);

}  // namespace gw::platform
