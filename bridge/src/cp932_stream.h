// Incremental conversion between code page 932 and UTF-8, for bytes that
// arrive in pieces of any size.
//
// A character cut at the end of a piece is held back and completed by the
// next piece, so the same text gives the same result however it is split:
//
//   StreamConverter toUtf8(Direction::Cp932ToUtf8);
//   toUtf8.convert("\x87");    // -> ""        (first byte of ① held)
//   toUtf8.convert("\x40=");   // -> "①="
//
// A byte sequence that has no counterpart in the other code is replaced and
// the conversion goes on after it: by U+FFFD toward UTF-8, by "?" toward
// CP932. "\x85\x40" (an unassigned CP932 code) gives one U+FFFD; "\x81\n"
// gives U+FFFD and then the line end, which is never swallowed.
#pragma once

#include <string>
#include <string_view>

namespace gw::bridge {

enum class Direction { Cp932ToUtf8, Utf8ToCp932 };

class StreamConverter {
 public:
  // Throws std::runtime_error if the C library cannot convert between the
  // two codes.
  explicit StreamConverter(Direction direction);
  ~StreamConverter();
  StreamConverter(const StreamConverter&) = delete;
  StreamConverter& operator=(const StreamConverter&) = delete;

  // The converted text of everything complete so far.
  std::string convert(std::string_view bytes);

  // At the end of the stream: a character still held back can no longer be
  // completed and becomes one replacement.
  std::string finish();

 private:
  Direction direction_;
  void* cd_;  // iconv_t
  std::string held_;
};

}  // namespace gw::bridge
