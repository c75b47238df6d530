// UTF-8 text as the outputs of the companion programs need it: read
// character by character, and made valid where a name or a title typed by
// the user is not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gw {

struct Utf8Character {
  char32_t codePoint = 0;  // when valid
  std::size_t length = 0;  // bytes taken, at least 1
  bool valid = false;
};

// The character at s[at] (at < s.size()): a well-formed sequence, or else
// the longest start of one that is not (a stray byte, a sequence cut short
// or broken off), which counts as one invalid character. "\xE3\x81A" is
// an invalid character of two bytes, then "A"; "\xC0\x80" is two.
Utf8Character utf8At(std::string_view s, std::size_t at);

// The text with each invalid character replaced by U+FFFD, as the JSON
// result writes it: "T\xFFitle" -> "T\uFFFDitle".
std::string validUtf8(std::string_view s);

}  // namespace gw
