// An output file of a companion program, written so that nobody ever finds
// it half-written: the bytes go to a new file beside it, which is renamed
// over the name given only when it is complete. A run that fails, or ends
// before the commit, removes that file and leaves whatever was at the name
// untouched.
//
// "-" is standard output. A name that is a device or a pipe (/dev/null,
// /dev/full, NUL) is written in place, since it cannot be replaced.
#pragma once

#include <string>
#include <string_view>

#include "textio/platform_io.h"

namespace gw {

class OutputFile {
 public:
  // Opens the file; error() tells whether that failed.
  explicit OutputFile(std::string name);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // "" or what went wrong, naming the file: "out/r.json: No such file or directory".
  const std::string& error() const { return error_; }
  bool ok() const { return error_.empty(); }

  // Appends bytes; after a failure nothing more is written.
  void write(std::string_view bytes);
  // Writes out, closes and renames into place; false on failure (error()).
  bool commit();

  const std::string& name() const { return name_; }

 private:
  void fail(int code);
  void abandon();

  std::string name_;
  std::string temporary_;  // empty when written in place
  platform::FileHandle handle_ = -1;
  bool ownsHandle_ = false;
  bool committed_ = false;
  std::string buffer_;
  std::string error_;
};

// The whole of `bytes` as the file `name`; "" or the error.
std::string writeOutputFile(const std::string& name, std::string_view bytes);

}  // namespace gw
