#include "cli/output_file.h"

#include <algorithm>

#include "textio/platform_files.h"

namespace gw {

namespace {

constexpr std::size_t kFlushThreshold = 256 * 1024;

}  // namespace

OutputFile::OutputFile(std::string name) : name_(std::move(name)) {
  if (name_ == "-") {
    handle_ = platform::standardHandle(platform::StandardStream::Output);
    return;
  }
  if (name_.empty()) {
    error_ = "an output file needs a name";
    return;
  }
  switch (platform::pathKind(name_)) {
    case platform::PathKind::Folder: error_ = name_ + ": is a folder"; return;
    case platform::PathKind::Other: {
      platform::OpenedFile opened = platform::openExistingForWriting(name_);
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
  platform::NewFile created = platform::createFileBeside(name_);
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

void OutputFile::fail(int code) {
  if (error_.empty()) error_ = name_ + ": " + platform::errorDescriptionUtf8(code);
}

void OutputFile::write(std::string_view bytes) {
  if (!ok()) return;
  buffer_.append(bytes);
  if (buffer_.size() < kFlushThreshold) return;
  if (int code = platform::writeAll(handle_, buffer_)) fail(code);
  buffer_.clear();
}

bool OutputFile::finish() {
  if (!ok()) return false;
  if (int code = platform::writeAll(handle_, buffer_)) fail(code);
  buffer_.clear();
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
    if (int code = platform::replaceFile(temporary_, name_)) fail(code);
    if (!ok()) return false;
    temporary_.clear();
  }
  committed_ = true;
  return true;
}

bool OutputFile::commit() { return finish() && publish(); }

void OutputFile::abandon() {
  if (ownsHandle_) platform::closeFile(handle_);
  ownsHandle_ = false;
  if (!temporary_.empty()) platform::removeFile(temporary_);
  temporary_.clear();
}

OutputFile* OutputSet::add(const std::string& name) {
  files_.push_back(std::make_unique<OutputFile>(name));
  if (files_.back()->ok()) return files_.back().get();
  error_ = files_.back()->error();
  return nullptr;
}

void OutputSet::discard(OutputFile* file) {
  std::erase_if(files_, [file](const std::unique_ptr<OutputFile>& f) { return f.get() == file; });
}

bool OutputSet::commit() {
  for (const auto& file : files_) {
    if (!file->finish()) {
      error_ = file->error();
      return false;
    }
  }
  for (const auto& file : files_) {
    if (!file->publish()) {
      error_ = file->error();
      return false;
    }
  }
  return true;
}

std::string checkDestinations(std::initializer_list<const std::optional<std::string>*> names,
                              int alreadyOnStandardOutput, std::string_view why) {
  int onStandardOutput = alreadyOnStandardOutput;
  std::vector<std::string> seen;
  for (const std::optional<std::string>* f : names) {
    if (!*f) continue;
    if (**f == "-") ++onStandardOutput;
    else if (std::find(seen.begin(), seen.end(), **f) != seen.end()) return **f + ": named for two outputs";
    seen.push_back(**f);
  }
  if (onStandardOutput > 1) return "only one output can go to standard output ('-')" + std::string(why);
  return {};
}

}  // namespace gw
