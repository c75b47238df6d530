#include "cli/output_file.h"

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

bool OutputFile::commit() {
  if (!ok()) return false;
  if (int code = platform::writeAll(handle_, buffer_)) fail(code);
  buffer_.clear();
  if (ownsHandle_) {
    const int code = platform::closeFile(handle_);
    ownsHandle_ = false;
    if (code != 0) fail(code);
  }
  if (ok() && !temporary_.empty()) {
    if (int code = platform::replaceFile(temporary_, name_)) fail(code);
  }
  if (!ok()) return false;
  committed_ = true;
  return true;
}

void OutputFile::abandon() {
  if (ownsHandle_) platform::closeFile(handle_);
  ownsHandle_ = false;
  if (!temporary_.empty()) platform::removeFile(temporary_);
  temporary_.clear();
}

std::string writeOutputFile(const std::string& name, std::string_view bytes) {
  OutputFile out(name);
  out.write(bytes);
  out.commit();
  return out.error();
}

}  // namespace gw
