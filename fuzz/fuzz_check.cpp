/*
 * Judges bytes against text formats in scans that keep no state between calls, and ends the
 * process when a check does not hold. The predicates only return a verdict; the caller hands it to
 * expect, which passes the detail through escaped before printing it and aborting. isFixedField
 * judges the shape of a number, not its value.
 */
#include "fuzz_check.h"

#include <cstdio>
#include <cstdlib>

namespace gw::fuzz {

void expect(bool ok, std::string_view what, std::string_view detail) {
  if (ok) return;
  std::fprintf(stderr, "\n*** check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) {
    // The end of a long text: where a run's output went wrong is mostly there.
    constexpr std::size_t kShown = 3000;
    // The cut comes before the escaping, so more than 3000 characters can be printed: 0x82 alone
    // becomes four.
    std::string text =
        detail.size() > kShown ? "..." + escaped(detail.substr(detail.size() - kShown)) : escaped(detail);
    std::fprintf(stderr, "    %s\n", text.c_str());
  }
  std::abort();
}

std::string escaped(std::string_view bytes) {
  std::string out;
  // Unsigned, so that 0x82 compares as 130 and prints as two hex digits, not sign-extended.
  for (unsigned char c : bytes) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else if (c >= 0x20 && c < 0x7F) out.push_back(static_cast<char>(c));
    else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

bool crLfLineEnds(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
  }
  return true;
}

bool wellFormedCp932(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xDF)) continue;
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (!lead || i + 1 == bytes.size()) return false;
    // Steps over the trail byte, which may be 0x5C or 0x81 and must not be judged as a character
    // of its own.
    const auto t = static_cast<unsigned char>(bytes[++i]);
    if (!((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC))) return false;
  }
  return true;
}

std::vector<std::string_view> splitCrLf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  for (;;) {
    // A CR or LF alone stays inside its line.
    std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) break;
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
  if (!bytes.empty()) lines.push_back(bytes);
  return lines;
}

namespace {

// True for an empty text, which lets isFixedField take "12." when d is 0.
bool allDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

bool isFixedField(std::string_view field, int w, int d) {
  if (static_cast<int>(field.size()) != w) return false;
  if (field.find_first_not_of('*') == std::string_view::npos) return true;
  std::string_view text = field.substr(field.find_first_not_of(' '));
  if (text == "+Inf" || text == "-Inf" || text == "NaN" || (w == 3 && text == "Inf")) return true;
  // Taken before the minus sign goes: " .250" in F5.3 is not full, so its missing 0 is refused
  // below.
  const bool full = text.size() == field.size();
  if (text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return false;
  std::string_view whole = text.substr(0, point);
  std::string_view decimals = text.substr(point + 1);
  if (static_cast<int>(decimals.size()) != d || !allDigits(whole) || !allDigits(decimals)) return false;
  if (whole.empty()) return full;  // ".250" in F4.3, "-.250" in F5.3
  // 0.250 passes, 00.250 and 012.5 do not.
  return whole.size() == 1 || whole.front() != '0';
}

}  // namespace gw::fuzz
