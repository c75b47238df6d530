/*
 * Reads standard input, or a string, line by line through one refillable buffer. The reads go
 * through takeLine, which refills the buffer from the source and leaves in line_ just the bytes
 * the read can use. Number reads pass over blank lines and parse what is left; text reads cut it
 * or return it as it stands. The views handed out point into line_, so they hold only until the
 * next read. The functions named read end the run through failRun when they fail, while those
 * named next hand the end of the input or a parse error back to the caller.
 */
#include "textio/console_input.h"

#include <algorithm>
#include <cstring>

#include "textio/list_input.h"
#include "textio/platform_io.h"
#include "textio/run_error.h"

namespace gw {
namespace {

constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::string_view kEndOfFile = "End of file";

class StandardInputSource : public ByteSource {
 public:
  std::size_t read(char* buffer, std::size_t capacity) override {
    return platform::readBytes(platform::standardHandle(platform::StandardStream::Input), buffer, capacity).bytes;
  }
};

class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    // pos_ never passes the size, so the subtraction cannot wrap; once all bytes are out n is 0,
    // which takeLine takes as the end of the input.
    std::size_t n = std::min(capacity, bytes_.size() - pos_);
    std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

bool isBlank(char c) { return kAnswerBlanks.find(c) != std::string_view::npos; }

// An answer keeps its bytes from the first non-blank one up to and including
// the blank after it: the number read from it ends at that blank if not
// before, so what follows on the line cannot matter.
void keepAnswerPiece(std::string& kept, std::string_view piece) {
  // A line may arrive in several pieces: "  12" and then "3 4" keep "12" and then "123 ". Leading
  // blanks are dropped only while nothing is kept.
  if (kept.empty()) piece.remove_prefix(std::find_if_not(piece.begin(), piece.end(), isBlank) - piece.begin());
  // A blank at the end of kept marks the answer as complete, so later pieces of the line add
  // nothing.
  if (piece.empty() || (!kept.empty() && isBlank(kept.back()))) return;
  auto blank = std::find_if(piece.begin(), piece.end(), isBlank);
  kept.append(piece.begin(), blank == piece.end() ? blank : blank + 1);
}

void keepTextPiece(std::string& kept, std::string_view piece, std::size_t limit) {
  // With limit 5 and 3 bytes kept, 2 more are taken; at the limit the count is 0 and the rest is
  // dropped.
  kept.append(piece.substr(0, limit - std::min(limit, kept.size())));
}

[[noreturn]] void failRead(const std::source_location& where, std::string_view message) {
  failRun({RunErrorLocation::Kind::ConsoleRead, where}, message);
}

}  // namespace

std::unique_ptr<ByteSource> standardInputSource() { return std::make_unique<StandardInputSource>(); }

std::unique_ptr<ByteSource> stringSource(std::string bytes) { return std::make_unique<StringSource>(std::move(bytes)); }

ConsoleInput::ConsoleInput(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

bool ConsoleInput::takeLine(LineUse use, std::size_t textLimit) {
  line_.clear();
  // Counted up front and put back when the input ends before any byte, so that the end of the
  // input does not count as a line.
  const std::size_t before = linesRead_++;
  bool anyByte = false;
  for (;;) {
    if (bufferPos_ == buffer_.size()) {
      if (sourceEnded_) {
        if (!anyByte) linesRead_ = before;
        return anyByte;
      }
      buffer_.resize(kChunkSize);
      std::size_t n = source_->read(buffer_.data(), buffer_.size());
      // The size shrinks to the bytes read, so bufferPos_ reaching it means the buffer is used up.
      buffer_.resize(n);
      bufferPos_ = 0;
      if (n == 0) {
        // Remembered so that later calls do not ask the source again.
        sourceEnded_ = true;
        if (!anyByte) linesRead_ = before;
        return anyByte;  // a last line without its LF
      }
    }
    anyByte = true;
    const char* start = buffer_.data() + bufferPos_;
    std::size_t available = buffer_.size() - bufferPos_;
    const void* lf = std::memchr(start, '\n', available);
    std::size_t length = lf == nullptr ? available : static_cast<std::size_t>(static_cast<const char*>(lf) - start);
    if (use == LineUse::Answer) keepAnswerPiece(line_, {start, length});
    else keepTextPiece(line_, {start, length}, textLimit);
    if (lf == nullptr) {
      bufferPos_ = buffer_.size();
      continue;
    }
    bufferPos_ += length + 1;
    // A CR kept at the end stood right before the LF; or it ends an answer,
    // or lies beyond the bytes a text takes, where dropping it changes nothing.
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return true;
  }
}

std::optional<ListItem<float>> ConsoleInput::nextReal() {
  std::optional<std::string_view> answer = nextAnswer();
  if (!answer) return std::nullopt;
  return parseListReal(*answer);
}

std::optional<ListItem<std::int32_t>> ConsoleInput::nextInteger() {
  std::optional<std::string_view> answer = nextAnswer();
  if (!answer) return std::nullopt;
  return parseListInteger(*answer);
}

std::optional<std::string_view> ConsoleInput::nextLine(std::size_t limit) {
  if (!takeLine(LineUse::Text, limit + 1)) return std::nullopt;
  return line_;
}

std::optional<std::string_view> ConsoleInput::nextLineStart() {
  if (!takeLine(LineUse::Answer)) return std::nullopt;
  return line_;
}

std::optional<float> ConsoleInput::readReal(std::source_location where) {
  std::string_view answer = nextAnswer(where);
  ListItem<float> item = parseListReal(answer);
  if (item.kind == ListItem<float>::Kind::Error) failRead(where, item.message);
  // An empty result here is the null value, whereas in nextReal it is the end of the input.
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
  std::size_t width = static_cast<std::size_t>(std::max(w, 0));
  // One byte more than the text takes tells a CR before the LF from a CR
  // that belongs to the text.
  if (!takeLine(LineUse::Text, width + 1)) failRead(where, kEndOfFile);
  std::string text = line_.substr(0, width);
  // Pads a short line: with width 4, "ab" gains two blanks.
  text.resize(width, ' ');
  return text;
}

std::optional<std::string_view> ConsoleInput::nextAnswer() {
  for (;;) {
    if (!takeLine(LineUse::Answer)) return std::nullopt;
    // Blank lines leave line_ empty and are passed over, yet each still counts in linesRead_.
    if (!line_.empty()) return line_;
  }
}

std::string_view ConsoleInput::nextAnswer(const std::source_location& where) {
  std::optional<std::string_view> answer = nextAnswer();
  if (!answer) failRead(where, kEndOfFile);
  return *answer;
}

}  // namespace gw
