// Code page 932 texts written readably in the source.
//
//   constexpr auto kTitle = cp932("重力式擁壁の設計計算");
//   static_assert(kTitle.size() == 20);
//
// The UTF-8 literal is converted while compiling, through the table that
// tools/gen_cp932_table.py generated from iconv: ASCII passes unchanged,
// every other character becomes its two CP932 bytes (NEC extensions such as
// ① and ∑ included). A character missing from the table stops the build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "textio/cp932_table.h"

namespace gw {

template <std::size_t Capacity>
struct Cp932Text {
  std::array<char, Capacity> bytes{};
  std::size_t length = 0;

  constexpr std::size_t size() const { return length; }
  constexpr std::string_view view() const { return {bytes.data(), length}; }
  constexpr operator std::string_view() const { return view(); }
};

namespace cp932_detail {

// constexpr rather than consteval: it runs only inside cp932, while
// compiling, and clang 14 (which builds the fuzz targets) rejects a consteval
// call on a local variable of a consteval template.
constexpr std::uint16_t lookup(std::uint32_t codePoint) {
  std::size_t lo = 0, hi = kTable.size();
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (kTable[mid].codePoint < codePoint) lo = mid + 1;
    else hi = mid;
  }
  if (lo == kTable.size() || kTable[lo].codePoint != codePoint)
    throw "character missing from the CP932 table: run tools/gen_cp932_table.py";
  return kTable[lo].code;
}

}  // namespace cp932_detail

// UTF-8 never takes fewer bytes than CP932 for the same text, so the
// literal's size bounds the converted text.
template <std::size_t N>
consteval Cp932Text<N> cp932(const char (&utf8)[N]) {
  Cp932Text<N> out;
  std::size_t i = 0;
  while (i + 1 < N) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[k])); };
    std::uint32_t b0 = byte(i);
    if (b0 < 0x80) {
      out.bytes[out.length++] = static_cast<char>(b0);
      ++i;
      continue;
    }
    std::uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
      cp = ((b0 & 0x1F) << 6) | (byte(i + 1) & 0x3F);
      i += 2;
    } else if ((b0 & 0xF0) == 0xE0) {
      cp = ((b0 & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
      i += 3;
    } else {
      throw "not a character of the basic multilingual plane";
    }
    std::uint16_t code = cp932_detail::lookup(cp);
    out.bytes[out.length++] = static_cast<char>(code >> 8);
    out.bytes[out.length++] = static_cast<char>(code & 0xFF);
  }
  return out;
}

}  // namespace gw
