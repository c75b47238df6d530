// The operating system under the console and the report file: the only
// place where the Linux and the Windows program differ.
//
// Above this interface a file is an opaque FileHandle and a failure an int
// error code, described by systemErrorText. On Linux they are a file
// descriptor and an errno value; on Windows a HANDLE and a Windows system
// error code (GetLastError's), described in Windows' own words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gw::platform {

using FileHandle = std::intptr_t;

enum class StandardStream { Input, Output, Error };

// Makes the standard streams carry bytes unchanged in both directions and
// lets a write to a closed pipe, or past the file size limit, fail with an
// error code instead of ending the process. On Windows the C runtime's
// streams are put in binary mode: in text mode a written CR LF would become
// CR CR LF and an input byte 0x1A would end the input.
void prepareStandardStreams();

FileHandle standardHandle(StandardStream stream);

struct ReadResult {
  std::size_t bytes = 0;  // 0 at the end of the input
  int error = 0;          // the error code of a failed read, else 0
};

// Up to `capacity` bytes; an interrupted read is tried again.
ReadResult readBytes(FileHandle handle, char* buffer, std::size_t capacity);

// Writes every byte, taking partial writes in turn; 0, or the error code of
// the write that was refused (what was written before it stays written).
int writeAll(FileHandle handle, std::string_view bytes);

struct OpenedFile {
  FileHandle handle = -1;
  bool readOnly = false;  // the file exists and the system lets it be read only
  int error = 0;          // the error code when no handle was opened
};

// Opens `name` for reading and writing, creating it when it is missing and
// discarding its old content; the name's bytes are code page 932 on both
// systems. A file that exists but may not be written (its permissions, a
// read-only medium or the read-only attribute) is opened for reading only.
// Any other refusal, a file another program keeps locked among them, gives
// the error code of the first attempt. The file that is the process's own
// standard input (the same file, however named) is refused as a file in
// use, EBUSY or ERROR_SHARING_VIOLATION, and left as it is.
OpenedFile openReportFileHandle(const std::string& name);

// 0, or the error code of a failed close.
int closeFile(FileHandle handle);

// The system's description of an error code, one line without a line end:
//   Linux ENOSPC -> "No space left on device"
//   Windows ERROR_SHARING_VIOLATION -> "The process cannot access the file
//     because it is being used by another process." (in the language of the
//     user's Windows, as code page 932 bytes)
std::string errorDescription(int error);

#ifdef _WIN32
// The same from Windows, in the code page given (932 for the calculator's
// report, 65001 for UTF-8).
std::string windowsErrorDescription(int error, unsigned codePage);
#endif

}  // namespace gw::platform
