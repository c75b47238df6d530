/*
 * Bytes go from write into a buffer and from there to an open handle; finish closes the handle,
 * and publish then renames the temporary file over its target. The first error an OutputFile meets
 * stays in error_ and makes it refuse later writes, finish and publish. An OutputSet keeps two
 * lists: files opened as they are added, and files whose folder is missing, which hold their bytes
 * in memory until finish has made the folders. Call finish before publish, which does not test
 * that it ran.
 */
#include "cli/output_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cli/output_target.h"
#include "textio/platform_files.h"

namespace gw {

namespace {

// A write that brings the buffer to 262144 bytes or more sends all of it on; less waits for a
// later write or for finish.
constexpr std::size_t kFlushThreshold = 256 * 1024;
// Names a file tries before it gives up on a name of its own.
constexpr int kMostNewNames = 1000;

}  // namespace

OutputFile::OutputFile(std::string name, bool later) : name_(std::move(name)) {
  if (name_ == "-") {
    // ownsHandle_ stays false here, so neither finish nor abandon closes standard output.
    handle_ = platform::standardHandle(platform::StandardStream::Output);
    opened_ = true;
    return;
  }
  if (name_.empty()) {
    error_ = "an output file needs a name";
    return;
  }
  target_ = outputTarget(name_);
  if (!later) open();
}

void OutputFile::open() {
  opened_ = true;
  switch (platform::pathKind(target_)) {
    case platform::PathKind::Folder: error_ = name_ + ": is a folder"; return;
    // temporary_ stays empty on this path, which is how publish knows there is nothing to rename.
    case platform::PathKind::Other: {
      platform::OpenedFile opened = platform::openExistingForWriting(target_);
      if (opened.error != 0) {
        fail(opened.error);
        return;
      }
      handle_ = opened.handle;
      ownsHandle_ = true;
      return;
    }
    case platform::PathKind::Missing:
    case platform::PathKind::Regular: break;
  }
  platform::NewFile created = platform::createReplacementFor(target_);
  if (created.error != 0) {
    fail(created.error);
    return;
  }
  handle_ = created.handle;
  ownsHandle_ = true;
  temporary_ = created.name;
}

OutputFile::~OutputFile() {
  if (!committed_) abandon();
}

// Only the first error is kept: after a failed write, finish still closes the file, and an error
// from that close must not hide the cause.
void OutputFile::fail(int code) {
  if (error_.empty())
    error_ = (name_ == "-" ? std::string("standard output") : name_) + ": " + platform::errorDescriptionUtf8(code);
}

void OutputFile::write(std::string_view bytes) {
  if (!ok()) return;
  buffer_.append(bytes);
  if (!opened_ || buffer_.size() < kFlushThreshold) return;
  if (int code = platform::writeAll(handle_, buffer_)) fail(code);
  buffer_.clear();
}

bool OutputFile::finish() {
  if (!opened_ && ok()) open();
  if (!ok()) return false;
  if (int code = platform::writeAll(handle_, buffer_)) fail(code);
  buffer_.clear();
  // Closed even after a failed write, and the flag is dropped whatever the result, so that abandon
  // cannot close the handle a second time.
  if (ownsHandle_) {
    const int code = platform::closeFile(handle_);
    ownsHandle_ = false;
    if (code != 0) fail(code);
  }
  return ok();
}

bool OutputFile::publish() {
  if (!ok()) return false;
  if (!temporary_.empty()) {
    if (int code = platform::replaceFile(temporary_, target_)) fail(code);
    if (!ok()) return false;
    temporary_.clear();
  }
  published_ = name_;
  committed_ = true;
  return true;
}

bool OutputFile::publishUnderNewName(const std::function<std::string(int attempt)>& nameFor) {
  if (!ok()) return false;
  if (temporary_.empty()) return publish();
  for (int attempt = 1; attempt <= kMostNewNames; ++attempt) {
    const std::string name = nameFor(attempt);
    const int code = platform::renameWithoutReplacing(temporary_, name);
    if (code == 0) {
      temporary_.clear();
      published_ = name;
      committed_ = true;
      return true;
    }
    // Only a taken name leads to another try: with the first two taken, attempt 3 gets the file.
    // Any other error, or a taken name at attempt 1000, ends the search and leaves the temporary
    // file to the destructor.
    if (!platform::nameTaken(code) || attempt == kMostNewNames) {
      if (error_.empty()) error_ = name + ": " + platform::errorDescriptionUtf8(code);
      return false;
    }
  }
  return false;
}

bool OutputFile::commit() { return finish() && publish(); }

void OutputFile::abandon() {
  if (ownsHandle_) platform::closeFile(handle_);
  ownsHandle_ = false;
  if (!temporary_.empty()) platform::removeFile(temporary_);
  temporary_.clear();
}

OutputFile* OutputSet::add(const std::string& name) {
  // A file that fails to open stays in the list, so the set's finish fails too, even if the caller
  // ignores the null.
  files_.push_back(std::make_unique<OutputFile>(name));
  if (files_.back()->ok()) return files_.back().get();
  error_ = files_.back()->error();
  return nullptr;
}

OutputFile* OutputSet::addInFolder(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  switch (platform::pathKind(folder)) {
    case platform::PathKind::Folder: return add(path);
    case platform::PathKind::Missing: break;
    default: error_ = folder + ": is not a folder"; return nullptr;
  }
  if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end()) folders_.push_back(folder);
  later_.push_back(std::make_unique<OutputFile>(path, true));
  if (later_.back()->ok()) return later_.back().get();
  error_ = later_.back()->error();
  return nullptr;
}

// Destroying the object is what removes its temporary file, so the caller's pointer is dead
// afterwards.
void OutputSet::discard(OutputFile* file) {
  for (auto* list : {&files_, &later_})
    std::erase_if(*list, [file](const std::unique_ptr<OutputFile>& f) { return f.get() == file; });
}

bool OutputSet::makeFolders() {
  for (const std::string& folder : folders_) {
    std::error_code error;
    std::vector<std::filesystem::path> missing;  // the innermost first
    for (std::filesystem::path p = utf8Path(folder); !p.empty() && !std::filesystem::exists(p, error);
         p = p.parent_path()) {
      missing.push_back(p);
      // The root is its own parent, so without this the walk up would not end.
      if (p == p.parent_path()) break;
    }
    std::filesystem::create_directories(utf8Path(folder), error);
    // Recorded even when the creation failed, since it may have made the outer folders. With only
    // "a" present, "a/b/c" adds "a/b" and then "a/b/c"; the removal goes backwards, innermost
    // first.
    made_.insert(made_.end(), missing.rbegin(), missing.rend());
    if (error) {
      error_ = folder + ": " + error.message();
      removeMadeFolders();
      return false;
    }
  }
  return true;
}

void OutputSet::removeMadeFolders() {
  // Only empty ones: removing a folder that holds anything fails and keeps it.
  for (auto p = made_.rbegin(); p != made_.rend(); ++p) {
    std::error_code error;
    std::filesystem::remove(*p, error);
  }
  made_.clear();
}

OutputSet::~OutputSet() {
  if (published_) return;
  files_.clear();  // their temporary files go first, then the folders
  later_.clear();
  removeMadeFolders();
}

bool OutputSet::finish() {
  for (const auto& file : files_) {
    if (!file->finish()) {
      error_ = file->error();
      return false;
    }
  }
  if (!later_.empty()) {
    if (!makeFolders()) return false;
    for (const auto& file : later_) {
      // A failure here also destroys the files addInFolder returned, so their pointers must not be
      // used after it.
      if (!file->finish()) {
        error_ = file->error();
        later_.clear();  // their temporary files go first, then the folders
        removeMadeFolders();
        return false;
      }
    }
  }
  return true;
}

bool OutputSet::publish() {
  published_ = true;  // from the first rename on, the folders made hold outputs
  for (auto* list : {&files_, &later_}) {
    for (const auto& file : *list) {
      // Files renamed before a failure stay in place; those not yet renamed lose their temporary
      // files when the set is destroyed.
      if (!file->publish()) {
        error_ = file->error();
        return false;
      }
    }
  }
  return true;
}

bool OutputSet::commit() { return finish() && publish(); }

}  // namespace gw
