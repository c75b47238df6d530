// Fuzz target: the list-form number reader and the console input reader.
//
// The input is the bytes of the console input. Its first line is also read
// as one answer by parseListReal and parseListInteger, whose results are
// checked against a separate reading of the grammar: the kind (value, null,
// error), the exact message, and the value, which for a plain decimal
// number must be the float that std::from_chars reads. Then ConsoleInput
// reads the whole input with a sequence of reads chosen by the first byte,
// and every read must give what its line gives to the parser.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "textio/console_input.h"
#include "textio/list_input.h"
#include "textio/run_error.h"

namespace {

using gw::ListItem;
using gw::fuzz::expect;

constexpr std::string_view kZeroRepeat = "Zero repeat count in item 1 of list input";
constexpr std::string_view kRepeatOverflow = "Repeat count overflow in item 1 of list input";
constexpr std::string_view kBadInteger = "Bad integer for item 1 in list input";
constexpr std::string_view kIntegerOverflow = "Integer overflow while reading item 1";
constexpr std::string_view kBadReal = "Bad real number in item 1 of list input";
constexpr std::string_view kBadInfinity = "Bad infinity in item 1 of list input";
constexpr std::string_view kBadNaN = "Bad not-a-number in item 1 of list input";

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == ',' || c == '/'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// What an answer should give, worked out from the grammar alone.
struct Expected {
  enum class Kind { Value, Null, Error } kind;
  std::string_view message{};
  float real = 0;  // readReal: the value; a NaN stands for any NaN of its sign
  std::int32_t integer = 0;
  bool anyNaNOrBadNaN = false;  // "nan(...)": a NaN, or the NaN message
};

Expected null() { return {Expected::Kind::Null}; }
Expected error(std::string_view message) { return {Expected::Kind::Error, message}; }

// The answer's first item without its repeat count: empty for a null value.
// Sets `failure` for a bad count.
std::string_view valueText(std::string_view answer, std::optional<Expected>& failure) {
  if (answer.empty() || answer[0] == ',' || answer[0] == '/') return {};
  std::size_t digits = 0;
  while (digits < answer.size() && isDigit(answer[digits])) ++digits;
  if (digits > 0 && digits < answer.size() && answer[digits] == '*') {
    std::string_view count = answer.substr(0, digits);
    count.remove_prefix(std::min(count.find_first_not_of('0'), count.size()));
    if (count.empty()) failure = error(kZeroRepeat);
    else if (count.size() > 9 || std::stol(std::string(count)) > 200000000) failure = error(kRepeatOverflow);
    answer.remove_prefix(digits + 1);
  }
  std::size_t end = 0;
  while (end < answer.size() && !isSeparator(answer[end])) ++end;
  return answer.substr(0, end);
}

// [sign] mantissa [exponent], the mantissa digits with at most one point,
// the exponent a letter E e D d with an optional sign, or a sign alone,
// then digits. Returns the text from_chars takes ("1.5+3" -> "1.5e+3"), or
// nothing when the text is not of that form.
std::optional<std::string> plainDecimal(std::string_view t) {
  std::string out;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') out.push_back('-');
    ++i;
  }
  int mantissaDigits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (isDigit(t[i])) ++mantissaDigits;
    else if (t[i] == '.' && !point) point = true;
    else break;
    out.push_back(t[i]);
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i == t.size()) return out;
  char c = lower(t[i]);
  if (c == 'e' || c == 'd') ++i;
  else if (c != '+' && c != '-') return std::nullopt;
  out.push_back('e');
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) out.push_back(t[i++]);
  if (i == t.size()) return std::nullopt;
  for (; i < t.size(); ++i) {
    if (!isDigit(t[i])) return std::nullopt;
    out.push_back(t[i]);
  }
  return out;
}

// The float nearest to a plain decimal, by std::from_chars (round to
// nearest even); beyond the float range an infinity or a zero.
float nearestFloat(const std::string& text) {
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  expect(end == text.data() + text.size(), "from_chars takes the whole plain decimal", text);
  if (ec == std::errc::result_out_of_range) {
    const long double wide = std::strtold(text.c_str(), nullptr);
    const bool negative = text.front() == '-';
    const float magnitude = std::fabs(wide) >= 1 ? std::numeric_limits<float>::infinity() : 0.0f;
    return negative ? -magnitude : magnitude;
  }
  return v;
}

Expected expectedReal(std::string_view answer) {
  std::optional<Expected> failure;
  std::string_view t = valueText(answer, failure);
  if (failure) return *failure;
  if (t.empty()) return null();
  const bool negative = t[0] == '-';
  std::string_view unsigned_ = (t[0] == '+' || t[0] == '-') ? t.substr(1) : t;
  if (!unsigned_.empty() && lower(unsigned_[0]) == 'i') {
    if (unsigned_.size() < 3 || lower(unsigned_[1]) != 'n' || lower(unsigned_[2]) != 'f') return error(kBadInfinity);
    const float inf = std::numeric_limits<float>::infinity();
    return {Expected::Kind::Value, {}, negative ? -inf : inf};
  }
  if (!unsigned_.empty() && lower(unsigned_[0]) == 'n') {
    if (unsigned_.size() < 3 || lower(unsigned_[1]) != 'a' || lower(unsigned_[2]) != 'n') return error(kBadNaN);
    const float quiet = std::numeric_limits<float>::quiet_NaN();
    Expected nan{Expected::Kind::Value, {}, std::copysign(quiet, negative ? -1.0f : 1.0f)};
    nan.anyNaNOrBadNaN = unsigned_.size() > 3 && unsigned_[3] == '(';
    return nan;
  }
  if (unsigned_.find_first_not_of('.') == std::string_view::npos && unsigned_.size() <= 1)
    return {Expected::Kind::Value, {}, negative ? -0.0f : 0.0f};  // "+", "-", ".", "-."
  if (std::optional<std::string> decimal = plainDecimal(t)) return {Expected::Kind::Value, {}, nearestFloat(*decimal)};
  return error(kBadReal);
}

Expected expectedInteger(std::string_view answer) {
  std::optional<Expected> failure;
  std::string_view t = valueText(answer, failure);
  if (failure) return *failure;
  if (t.empty()) return null();
  const bool negative = t[0] == '-';
  if (t[0] == '+' || t[0] == '-') t.remove_prefix(1);
  if (t.empty()) return error(kBadInteger);
  for (char c : t)
    if (!isDigit(c)) return error(kBadInteger);
  t.remove_prefix(std::min(t.find_first_not_of('0'), t.size()));
  if (t.size() > 10 || (t.size() == 10 && t > "2147483647")) return error(kIntegerOverflow);
  std::int32_t v = 0;
  std::from_chars(t.data(), t.data() + t.size(), v);
  Expected e{Expected::Kind::Value};
  e.integer = negative ? -v : v;
  return e;
}

// Bit for bit, except that NaNs need only agree in their sign.
bool sameFloat(float a, float b) {
  if (std::isnan(b)) return std::isnan(a) && std::signbit(a) == std::signbit(b);
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

void checkReal(std::string_view answer) {
  const ListItem<float> got = gw::parseListReal(answer);
  const Expected want = expectedReal(answer);
  if (want.anyNaNOrBadNaN && got.kind == ListItem<float>::Kind::Error) {
    expect(got.message == kBadNaN, "a NaN with a payload reads, or fails as a bad NaN", answer);
    return;
  }
  expect(static_cast<int>(got.kind) == static_cast<int>(want.kind), "parseListReal: kind", answer);
  if (want.kind == Expected::Kind::Error) expect(got.message == want.message, "parseListReal: message", answer);
  if (want.kind == Expected::Kind::Value) expect(sameFloat(got.value, want.real), "parseListReal: the value", answer);
}

void checkInteger(std::string_view answer) {
  const ListItem<std::int32_t> got = gw::parseListInteger(answer);
  const Expected want = expectedInteger(answer);
  expect(static_cast<int>(got.kind) == static_cast<int>(want.kind), "parseListInteger: kind", answer);
  if (want.kind == Expected::Kind::Error) expect(got.message == want.message, "parseListInteger: message", answer);
  if (want.kind == Expected::Kind::Value) expect(got.value == want.integer, "parseListInteger: value", answer);
}

// The lines of the console input: split at LF, a CR before the LF removed,
// a last line without LF kept.
std::vector<std::string_view> inputLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    std::size_t lf = bytes.find('\n');
    std::string_view line = bytes.substr(0, lf);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (lf == std::string_view::npos) break;
    bytes.remove_prefix(lf + 1);
  }
  return lines;
}

// The error line of the run-time error report.
std::string_view errorMessage(const gw::RunError& e) {
  std::string_view report = e.report();
  expect(report.size() > 1 && report.back() == '\n', "the error report ends with LF", report);
  report.remove_suffix(1);
  constexpr std::string_view kLabel = "Runtime error: ";
  std::size_t at = report.rfind('\n');
  std::string_view last = report.substr(at + 1);
  expect(last.substr(0, kLabel.size()) == kLabel, "the error line", e.report());
  expect(report.find("(Unit 5)") != std::string_view::npos, "a console read names unit 5", e.report());
  return last.substr(kLabel.size());
}

// Reads the input through ConsoleInput; `plan` chooses each read (two bits:
// real, integer, or text of a width from the plan) until the input ends.
void checkConsoleInput(std::string_view bytes, std::uint64_t plan) {
  const std::vector<std::string_view> lines = inputLines(bytes);
  std::size_t next = 0;  // the next line the model takes
  gw::ConsoleInput input(gw::stringSource(std::string(bytes)));
  for (int read = 0; read < 64; ++read, plan = (plan >> 2) | (plan << 62)) {
    const int choice = static_cast<int>(plan & 3);
    // The model: text reads take one line, number reads the first non-blank one.
    std::optional<std::string_view> line;
    if (choice == 3) {
      if (next < lines.size()) line = lines[next++];
    } else {
      while (next < lines.size() && !line) {
        std::string_view l = lines[next++];
        std::size_t first = l.find_first_not_of(" \t\r");
        if (first != std::string_view::npos) line = l.substr(first);
      }
    }
    try {
      if (choice == 3) {
        const int w = static_cast<int>((plan >> 8) & 63);
        std::string text = input.readText(w);
        expect(line.has_value(), "readText after the end of the input");
        std::string want(line->substr(0, static_cast<std::size_t>(w)));
        want.resize(static_cast<std::size_t>(w), ' ');
        expect(text == want, "readText: the first w bytes, padded", *line);
      } else if (choice == 2) {
        std::optional<std::int32_t> v = input.readInteger();
        expect(line.has_value(), "readInteger after the end of the input");
        ListItem<std::int32_t> item = gw::parseListInteger(*line);
        expect(item.kind != ListItem<std::int32_t>::Kind::Error, "readInteger returned on a bad answer", *line);
        expect(v.has_value() == (item.kind == ListItem<std::int32_t>::Kind::Value) && (!v || *v == item.value),
               "readInteger: the answer on its line", *line);
      } else {
        std::optional<float> v = input.readReal();
        expect(line.has_value(), "readReal after the end of the input");
        ListItem<float> item = gw::parseListReal(*line);
        expect(item.kind != ListItem<float>::Kind::Error, "readReal returned on a bad answer", *line);
        expect(v.has_value() == (item.kind == ListItem<float>::Kind::Value) && (!v || sameFloat(*v, item.value)),
               "readReal: the answer on its line", *line);
      }
    } catch (const gw::RunError& e) {
      std::string_view message = errorMessage(e);
      if (!line) {
        expect(message == "End of file", "a read past the end fails with End of file", e.report());
      } else if (choice == 2) {
        expect(message == gw::parseListInteger(*line).message, "readInteger fails with the parser's message",
               e.report());
      } else {
        expect(choice != 3, "readText fails only at the end of the input", e.report());
        expect(message == gw::parseListReal(*line).message, "readReal fails with the parser's message", e.report());
      }
      return;  // a failed read ends the run
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::uint64_t plan = 0;
  for (std::size_t i = 0; i < 8 && i < size; ++i) plan |= std::uint64_t{data[i]} << (8 * i);

  std::string_view firstLine = bytes.substr(0, bytes.find('\n'));
  checkReal(firstLine);
  checkInteger(firstLine);
  checkConsoleInput(bytes, plan);
  return 0;
}
