// An output file of a companion program, written so that nobody ever finds
// it half-written: the bytes go to a new file beside it, which is renamed
// over the name given only when it is complete. A run that fails, or ends
// before the commit, removes that file and leaves whatever was at the name
// untouched.
//
// The file keeps the intent of the one it replaces: a file this user may
// not write is refused when it is opened, as tee refuses it ("out.csv:
// Permission denied"); a replaced file keeps its permissions (and its group
// where the user may give it); a new one gets the default permissions.
//
// "-" is standard output. A name that is a device or a pipe (/dev/null,
// /dev/full, NUL) is written in place, since it cannot be replaced. A name
// that is a symbolic link replaces the file the link points to, written
// beside that file; the link stays.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "textio/platform_io.h"

namespace gw {

class OutputFile {
 public:
  // Opens the file; error() tells whether that failed. With `later`, the
  // bytes are kept until finish(), which opens it then: for a file in a
  // folder that is made only when the outputs are complete.
  explicit OutputFile(std::string name, bool later = false);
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
  // Renames the finished file to the first of nameFor(1), nameFor(2), ...
  // that no file has, instead of its own name, replacing nothing: what is
  // at its own name, and at every name tried, stays as it was. False on
  // failure (error()). A file written in place (standard output, a device)
  // has nothing to rename and keeps its name. The name it went to is then
  // publishedName().
  bool publishUnderNewName(const std::function<std::string(int attempt)>& nameFor);
  const std::string& publishedName() const { return published_; }

  const std::string& name() const { return name_; }
  // Written in place, not under a temporary name.
  bool inPlace() const { return temporary_.empty(); }

 private:
  void open();
  void fail(int code);
  void abandon();

  std::string name_;
  std::string target_;     // the file replaced: name_, or the file a link points to
  std::string temporary_;  // empty when written in place
  bool opened_ = false;
  platform::FileHandle handle_ = -1;
  bool ownsHandle_ = false;
  bool committed_ = false;
  std::string buffer_;
  std::string error_;
  std::string published_;
};

// The output files of one run, published together: each is opened when it
// is added (so that a bad name stops the run before any work), and none
// replaces what is at its name until every one of them is complete. A run
// that fails, or a set destroyed unpublished, leaves every name as it was,
// no temporary file and no folder it made.
class OutputSet {
 public:
  OutputSet() = default;
  OutputSet(const OutputSet&) = delete;
  OutputSet& operator=(const OutputSet&) = delete;
  ~OutputSet();

  // Opens the file; null, with the error in error(), when it cannot be.
  OutputFile* add(const std::string& name);
  // A file `name` in `folder`; a missing folder is made only when the set
  // is committed, after every other file is complete, and removed again
  // when its files cannot be written. Null, with the error, when `folder`
  // is something else than a folder or the file cannot be opened.
  OutputFile* addInFolder(const std::string& folder, const std::string& name);
  // Leaves the file out: it is removed, whatever was at its name stays.
  void discard(OutputFile* file);
  // Finishes every file (what goes to standard output is written then),
  // making the missing folders; false on the first failure (error()).
  bool finish();
  // Publishes every finished file: the renames that put them in place.
  // False on a failure (error()).
  bool publish();
  // finish, then publish.
  bool commit();
  const std::string& error() const { return error_; }

 private:
  bool makeFolders();
  void removeMadeFolders();

  std::vector<std::unique_ptr<OutputFile>> files_;
  std::vector<std::unique_ptr<OutputFile>> later_;  // in a folder still to be made
  std::vector<std::string> folders_;                // to be made
  std::vector<std::filesystem::path> made_;         // made by finish, in the order made
  bool published_ = false;
  std::string error_;
};

}  // namespace gw
