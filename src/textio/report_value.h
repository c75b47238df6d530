// A value handed to an output operation: a text (code page 932 bytes, every
// byte counted, trailing blanks included), a float or a 32-bit integer.
#pragma once

#include <cstdint>
#include <string_view>

namespace gw {

struct ReportValue {
  enum class Kind { Text, Real, Integer };

  Kind kind;
  std::string_view text{};
  float real = 0;
  std::int32_t integer = 0;

  constexpr ReportValue(std::string_view t) : kind(Kind::Text), text(t) {}
  constexpr ReportValue(const char* t) : kind(Kind::Text), text(t) {}
  constexpr ReportValue(float r) : kind(Kind::Real), real(r) {}
  constexpr ReportValue(std::int32_t i) : kind(Kind::Integer), integer(i) {}
};

}  // namespace gw
