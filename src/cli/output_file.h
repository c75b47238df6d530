// An output file of a companion program, written so that nobody ever finds
// it half-written: the bytes go to a new file beside it, which is renamed
// over the name given only when it is complete. A run that fails, or ends
// before the commit, removes that file and leaves whatever was at the name
// untouched.
//
// "-" is standard output. A name that is a device or a pipe (/dev/null,
// /dev/full, NUL) is written in place, since it cannot be replaced.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // Writes out and closes; the file is complete under its temporary name.
  // False on failure (error()).
  bool finish();
  // Renames the finished file into place; false on failure (error()).
  bool publish();
  // finish, then publish.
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

// The output files of one run, published together: each is opened when it
// is added (so that a bad name stops the run before any work), and none
// replaces what is at its name until every one of them is complete. A run
// that fails, or a set destroyed unpublished, leaves every name as it was.
// The output names of one run: at most one "-" (standard output) among
// them and the `alreadyOnStandardOutput` ones, no name given twice; "" or
// the message, `why` appended to the one about standard output.
std::string checkDestinations(std::initializer_list<const std::optional<std::string>*> names,
                              int alreadyOnStandardOutput = 0, std::string_view why = "");

class OutputSet {
 public:
  // Opens the file; null, with the error in error(), when it cannot be.
  OutputFile* add(const std::string& name);
  // Leaves the file out: it is removed, whatever was at its name stays.
  void discard(OutputFile* file);
  // Finishes every file, then publishes them all; false on the first
  // failure (error()), after which none is published.
  bool commit();
  const std::string& error() const { return error_; }

 private:
  std::vector<std::unique_ptr<OutputFile>> files_;
  std::string error_;
};

}  // namespace gw
