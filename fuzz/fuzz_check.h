// Checks shared by the fuzz targets. A failed check prints what failed and
// aborts, so that libFuzzer keeps the input that caused it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw::fuzz {

// Stops the fuzzer when `ok` is false; `detail` (any bytes; only its end
// when it is long) is printed escaped after `what`.
void expect(bool ok, std::string_view what, std::string_view detail = {});

// Bytes as C-style escapes, for messages: "a\r\n\x82" -> a\r\n\x82.
std::string escaped(std::string_view bytes);

// Every LF is preceded by a CR and every CR followed by a LF.
bool crLfLineEnds(std::string_view bytes);

// Code page 932 with no control byte but CR and LF: printable ASCII,
// half-width katakana (0xA1-0xDF), and lead bytes 0x81-0x9F or 0xE0-0xFC
// each followed by a trail byte 0x40-0x7E or 0x80-0xFC.
bool wellFormedCp932(std::string_view bytes);

// The lines of a text split at CR LF; the bytes after the last CR LF, if
// any, form the last element (an open line).
std::vector<std::string_view> splitCrLf(std::string_view bytes);

// Whether `field` is what an Fw.d item can print: exactly w bytes, either w
// asterisks or blanks followed by +Inf, -Inf, NaN or a fixed-point number
// with d decimals (its leading 0 or -0 left out only where the field is full).
bool isFixedField(std::string_view field, int w, int d);

}  // namespace gw::fuzz
