#include "cp932_stream.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace gw::bridge {

namespace {

constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kCp932Replacement = "?";

unsigned char byteAt(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

bool isCp932Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isCp932Trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// The number of bytes at the start of `rest` that the C library rejected
// and that stand for one character: a lead and trail byte pair with no
// assigned character, a well-formed UTF-8 character that CP932 lacks (é, an
// emoji), or else a single stray byte.
std::size_t rejectedLength(Direction direction, std::string_view rest) {
  if (direction == Direction::Cp932ToUtf8)
    return rest.size() >= 2 && isCp932Lead(byteAt(rest, 0)) && isCp932Trail(byteAt(rest, 1)) ? 2 : 1;

  unsigned char lead = byteAt(rest, 0);
  std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 1;
  if (length > rest.size()) return 1;
  for (std::size_t i = 1; i < length; ++i)
    if ((byteAt(rest, i) & 0xC0) != 0x80) return 1;
  return length;
}

iconv_t handle(void* cd) { return static_cast<iconv_t>(cd); }

}  // namespace

StreamConverter::StreamConverter(Direction direction) : direction_(direction) {
  iconv_t cd = direction == Direction::Cp932ToUtf8 ? iconv_open("UTF-8", "CP932") : iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error(std::string("cannot convert between CP932 and UTF-8: ") + std::strerror(errno));
  cd_ = cd;
}

StreamConverter::~StreamConverter() { iconv_close(handle(cd_)); }

std::string StreamConverter::convert(std::string_view bytes) {
  held_.append(bytes);
  std::string out;
  std::size_t pos = 0;
  char buffer[4096];
  while (pos < held_.size()) {
    char* in = held_.data() + pos;
    std::size_t inLeft = held_.size() - pos;
    char* next = buffer;
    std::size_t room = sizeof buffer;
    std::size_t result = iconv(handle(cd_), &in, &inLeft, &next, &room);
    int error = errno;
    out.append(buffer, static_cast<std::size_t>(next - buffer));
    pos = held_.size() - inLeft;
    if (result != static_cast<std::size_t>(-1)) break;
    if (error == E2BIG) continue;
    if (error == EINVAL) break;  // a character cut at the end: wait for the rest
    out.append(direction_ == Direction::Cp932ToUtf8 ? kUtf8Replacement : kCp932Replacement);
    pos += rejectedLength(direction_, std::string_view(held_).substr(pos));
    iconv(handle(cd_), nullptr, nullptr, nullptr, nullptr);
  }
  held_.erase(0, pos);
  return out;
}

std::string StreamConverter::finish() {
  if (held_.empty()) return {};
  held_.clear();
  iconv(handle(cd_), nullptr, nullptr, nullptr, nullptr);
  return std::string(direction_ == Direction::Cp932ToUtf8 ? kUtf8Replacement : kCp932Replacement);
}

}  // namespace gw::bridge
