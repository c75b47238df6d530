#include "textio/console_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "textio/list_input.h"
#include "textio/run_error.h"

namespace gw {
namespace {

constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::string_view kEndOfFile = "End of file";

class StandardInputSource : public ByteSource {
 public:
  std::size_t read(char* buffer, std::size_t capacity) override {
    for (;;) {
      ssize_t n = ::read(STDIN_FILENO, buffer, capacity);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) return 0;
    }
  }
};

class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    std::size_t n = std::min(capacity, bytes_.size() - pos_);
    std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

[[noreturn]] void failRead(const std::source_location& where, std::string_view message) {
  failRun({RunErrorLocation::Kind::ConsoleRead, where}, message);
}

}  // namespace

std::unique_ptr<ByteSource> standardInputSource() { return std::make_unique<StandardInputSource>(); }

std::unique_ptr<ByteSource> stringSource(std::string bytes) {
  return std::make_unique<StringSource>(std::move(bytes));
}

ConsoleInput::ConsoleInput(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

bool ConsoleInput::takeLine() {
  line_.clear();
  bool anyByte = false;
  for (;;) {
    if (bufferPos_ == buffer_.size()) {
      if (sourceEnded_) return anyByte;
      buffer_.resize(kChunkSize);
      std::size_t n = source_->read(buffer_.data(), buffer_.size());
      buffer_.resize(n);
      bufferPos_ = 0;
      if (n == 0) {
        sourceEnded_ = true;
        return anyByte;  // a last line without its LF
      }
    }
    anyByte = true;
    const char* start = buffer_.data() + bufferPos_;
    std::size_t available = buffer_.size() - bufferPos_;
    const void* lf = std::memchr(start, '\n', available);
    if (lf == nullptr) {
      line_.append(start, available);
      bufferPos_ = buffer_.size();
      continue;
    }
    std::size_t length = static_cast<const char*>(lf) - start;
    line_.append(start, length);
    bufferPos_ += length + 1;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return true;
  }
}

std::optional<float> ConsoleInput::readReal(std::source_location where) {
  std::string_view answer = nextAnswer(where);
  ListItem<float> item = parseListReal(answer);
  if (item.kind == ListItem<float>::Kind::Error) failRead(where, item.message);
  if (item.kind == ListItem<float>::Kind::Null) return std::nullopt;
  return item.value;
}

std::optional<std::int32_t> ConsoleInput::readInteger(std::source_location where) {
  std::string_view answer = nextAnswer(where);
  ListItem<std::int32_t> item = parseListInteger(answer);
  if (item.kind == ListItem<std::int32_t>::Kind::Error) failRead(where, item.message);
  if (item.kind == ListItem<std::int32_t>::Kind::Null) return std::nullopt;
  return item.value;
}

std::string ConsoleInput::readText(int w, std::source_location where) {
  if (!takeLine()) failRead(where, kEndOfFile);
  std::size_t width = static_cast<std::size_t>(std::max(w, 0));
  std::string text = line_.substr(0, width);
  text.resize(width, ' ');
  return text;
}

std::string_view ConsoleInput::nextAnswer(const std::source_location& where) {
  for (;;) {
    if (!takeLine()) failRead(where, kEndOfFile);
    std::size_t first = 0;
    while (first < line_.size() && isBlank(line_[first])) ++first;
    if (first < line_.size()) return std::string_view(line_).substr(first);
  }
}

}  // namespace gw
