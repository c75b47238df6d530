#include "textio/utf8.h"

namespace gw {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

Utf8Character utf8At(std::string_view s, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1, true};
  // The length of the sequence, and the range of its second byte, which
  // rules out overlong forms, surrogates and code points beyond U+10FFFF.
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  if (length == 0) return {0, 1, false};
  char32_t c = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k >= s.size() || byte(at + k) < low || byte(at + k) > high) return {0, k, false};
    c = (c << 6) | (byte(at + k) & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {c, length, true};
}

std::string validUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t at = 0; at < s.size();) {
    const Utf8Character c = utf8At(s, at);
    if (c.valid) out.append(s.substr(at, c.length));
    else out.append(kReplacement);
    at += c.length;
  }
  return out;
}

}  // namespace gw
