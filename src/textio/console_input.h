// The reader of the console input (standard input), by lines.
//
// Every read takes the next line first and drops what is left of the line
// before, so each answer stands on its own line. A read that fails calls
// failRun; the location line names the statement that called the read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "textio/list_input.h"

namespace gw {

// Where the input bytes come from: standard input, or a string in tests.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `capacity` bytes into `buffer`; 0 at the end of the input.
  // A read error counts as the end of the input.
  virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

std::unique_ptr<ByteSource> standardInputSource();
std::unique_ptr<ByteSource> stringSource(std::string bytes);

class ConsoleInput {
 public:
  explicit ConsoleInput(std::unique_ptr<ByteSource> source);

  // One number in list form; std::nullopt is the null value (a comma, a
  // slash, "r*" before a separator), which leaves the receiving quantity as
  // it was.
  std::optional<float> readReal(std::source_location where = std::source_location::current());
  std::optional<std::int32_t> readInteger(std::source_location where = std::source_location::current());

  // One line with the layout (A) into a text of w bytes: cut after w bytes,
  // padded with blanks on the right.
  std::string readText(int w, std::source_location where = std::source_location::current());

  // The next answer read as a real, without ending the run: nothing at the
  // end of the input, else the value, the null value or the error.
  std::optional<ListItem<float>> nextReal();
  // The same for an integer.
  std::optional<ListItem<std::int32_t>> nextInteger();
  // The next line as it stands, blank or not, up to `limit` bytes (one more
  // tells a longer line) and without its line end: nothing at the end of
  // the input.
  std::optional<std::string_view> nextLine(std::size_t limit);
  // The next line, blank or not, kept as an answer is kept: from its first
  // non-blank byte up to and including the blank after it ("" for a blank
  // line), whatever the line's length. Nothing at the end of the input.
  std::optional<std::string_view> nextLineStart();

  // The lines taken so far: after a read, the number of the line it read.
  std::size_t linesRead() const { return linesRead_; }
  // What the last read kept of its line: the answer from its first non-blank byte.
  std::string_view lastAnswer() const { return line_; }

 private:
  // Takes the next line as the current one; false at the end of the input.
  // Only what the read can use is kept, so that a line of any length costs
  // no more memory than that: for an answer, the bytes from the first
  // non-blank one up to and including the blank after it (a line of blanks
  // keeps nothing); for a text, the first `textLimit` bytes.
  enum class LineUse { Answer, Text };
  bool takeLine(LineUse use, std::size_t textLimit = 0);
  // Takes lines until one holds a non-blank byte; returns the answer from
  // that byte on, or nothing at the end of the input.
  std::optional<std::string_view> nextAnswer();
  // The same; the end of the input fails the read with "End of file".
  std::string_view nextAnswer(const std::source_location& where);

  std::unique_ptr<ByteSource> source_;
  std::string buffer_;
  std::size_t bufferPos_ = 0;
  bool sourceEnded_ = false;
  std::string line_;
  std::size_t linesRead_ = 0;
};

}  // namespace gw
