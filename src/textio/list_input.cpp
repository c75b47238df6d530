#include "textio/list_input.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>

namespace gw {
namespace {

constexpr std::string_view kZeroRepeat = "Zero repeat count in item 1 of list input";
constexpr std::string_view kRepeatOverflow = "Repeat count overflow in item 1 of list input";
constexpr std::string_view kBadInteger = "Bad integer for item 1 in list input";
constexpr std::string_view kIntegerOverflow = "Integer overflow while reading item 1";
constexpr std::string_view kBadReal = "Bad real number in item 1 of list input";
constexpr std::string_view kBadInfinity = "Bad infinity in item 1 of list input";
constexpr std::string_view kBadNaN = "Bad not-a-number in item 1 of list input";

constexpr std::int64_t kMaxRepeatCount = 200000000;

// Significant digits kept for the conversion. The nearest float of any
// decimal is decided within the first 112 significant digits, plus whether
// anything non-zero follows them; 800 leaves a wide margin.
constexpr std::size_t kKeptDigits = 800;

// Written exponents are clamped here: far beyond any float, far below the
// range of std::int64_t even after adding the position of the point.
constexpr std::int64_t kExponentClamp = 1'000'000'000'000'000;

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == ',' || c == '/'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int hexDigitValue(char c) {
  if (isDigit(c)) return c - '0';
  c = lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

template <typename T>
ListItem<T> nullItem() {
  return {ListItem<T>::Kind::Null};
}

template <typename T>
ListItem<T> valueItem(T value) {
  return {ListItem<T>::Kind::Value, value};
}

template <typename T>
ListItem<T> errorItem(std::string_view message) {
  return {ListItem<T>::Kind::Error, T{}, std::string(message)};
}

// The answer reduced to its value text: the repeat count and its asterisk
// taken off, cut at the first separator. Empty when the answer is a null value.
struct ValueText {
  std::string_view text;
  std::string_view error;  // a bad repeat count
};

ValueText splitValueText(std::string_view answer) {
  std::size_t pos = 0;
  std::size_t digits = 0;
  while (digits < answer.size() && isDigit(answer[digits])) ++digits;
  if (digits > 0 && digits < answer.size() && answer[digits] == '*') {
    std::int64_t count = 0;
    for (std::size_t i = 0; i < digits; ++i) {
      count = count * 10 + (answer[i] - '0');
      if (count > kMaxRepeatCount) return {{}, kRepeatOverflow};
    }
    if (count == 0) return {{}, kZeroRepeat};
    pos = digits + 1;
  }
  std::size_t end = pos;
  while (end < answer.size() && !isSeparator(answer[end])) ++end;
  return {answer.substr(pos, end - pos), {}};
}

float withSign(bool negative, float magnitude) { return negative ? -magnitude : magnitude; }

// "Inf", "Infinity" in any case; what follows the word is ignored.
ListItem<float> parseInfinity(std::string_view word, bool negative) {
  if (word.size() < 3 || lower(word[1]) != 'n' || lower(word[2]) != 'f') return errorItem<float>(kBadInfinity);
  return valueItem(withSign(negative, std::numeric_limits<float>::infinity()));
}

// "NaN" in any case, optionally followed at once by "(hex digits)", which
// become the low bits of the payload of a quiet NaN: "nan(1f)" -> 0x7FC0001F.
ListItem<float> parseNaN(std::string_view word, bool negative) {
  if (word.size() < 3 || lower(word[1]) != 'a' || lower(word[2]) != 'n') return errorItem<float>(kBadNaN);
  constexpr std::uint32_t kPayloadMask = 0x003FFFFFu;
  std::uint32_t payload = 0;
  if (word.size() > 3 && word[3] == '(') {
    std::size_t i = 4;
    while (i < word.size() && hexDigitValue(word[i]) >= 0) {
      payload = ((payload << 4) | static_cast<std::uint32_t>(hexDigitValue(word[i]))) & kPayloadMask;
      ++i;
    }
    if (i == 4 || i >= word.size() || word[i] != ')') return errorItem<float>(kBadNaN);
  }
  std::uint32_t bits = 0x7FC00000u | payload;
  if (negative) bits |= 0x80000000u;
  return valueItem(std::bit_cast<float>(bits));
}

// The float nearest to a decimal number with digits, at most one point and
// an optional exponent, rounded once. Overflow gives an infinity, underflow
// a subnormal number or zero.
ListItem<float> parseDecimal(std::string_view text, bool negative) {
  auto digitRun = [&text](std::size_t from) {
    while (from < text.size() && isDigit(text[from])) ++from;
    return from;
  };
  // The mantissa: integer digits [0, intEnd), fraction digits [fracBegin, i).
  std::size_t intEnd = digitRun(0);
  std::size_t fracBegin = intEnd;
  std::size_t i = intEnd;
  if (i < text.size() && text[i] == '.') {
    fracBegin = i + 1;
    i = digitRun(fracBegin);
    if (i < text.size() && text[i] == '.') return errorItem<float>(kBadReal);
  }
  std::string_view intDigits = text.substr(0, intEnd);
  std::string_view fracDigits = text.substr(fracBegin, i - fracBegin);
  bool anyDigit = !intDigits.empty() || !fracDigits.empty();

  // The value is 0.<significant> x 10^exponent10, leading zeros dropped.
  std::string significant = "0.";
  std::int64_t exponent10 = 0;
  bool sticky = false;  // a non-zero digit beyond the kept ones
  auto keep = [&significant, &sticky](std::string_view digits) {
    std::size_t room = kKeptDigits - (significant.size() - 2);
    significant.append(digits.substr(0, room));
    if (digits.size() > room && digits.find_first_not_of('0', room) != std::string_view::npos) sticky = true;
  };
  if (std::size_t first = intDigits.find_first_not_of('0'); first != std::string_view::npos) {
    exponent10 = static_cast<std::int64_t>(intDigits.size() - first);
    keep(intDigits.substr(first));
    keep(fracDigits);
  } else if (first = fracDigits.find_first_not_of('0'); first != std::string_view::npos) {
    exponent10 = -static_cast<std::int64_t>(first);
    keep(fracDigits.substr(first));
  }

  std::int64_t writtenExponent = 0;
  if (i < text.size()) {
    // Only an exponent may follow the digits: a letter with an optional
    // sign, or a sign alone ("1.5+3"), then at least one digit.
    if (!anyDigit) return errorItem<float>(kBadReal);
    char c = lower(text[i]);
    if (c == 'e' || c == 'd') ++i;
    else if (c != '+' && c != '-') return errorItem<float>(kBadReal);
    bool exponentNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    if (i == text.size()) return errorItem<float>(kBadReal);
    for (; i < text.size(); ++i) {
      if (!isDigit(text[i])) return errorItem<float>(kBadReal);
      if (writtenExponent < kExponentClamp) writtenExponent = writtenExponent * 10 + (text[i] - '0');
    }
    exponent10 += exponentNegative ? -writtenExponent : writtenExponent;
  }

  // No significant digit: "0", "-.", "+", "0.000e7" are all zero.
  if (significant.size() == 2) return valueItem(withSign(negative, 0.0f));
  if (sticky) significant.push_back('1');
  // 0.1 x 10^40 is beyond the largest float, 1 x 10^-46 below half the
  // smallest subnormal; keep the exponent text short and in range.
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (exponent10 > 40) return valueItem(withSign(negative, kInfinity));
  if (exponent10 < -46) return valueItem(withSign(negative, 0.0f));
  significant.push_back('e');
  significant.append(std::to_string(exponent10));

  float magnitude = 0.0f;
  auto [end, ec] = std::from_chars(significant.data(), significant.data() + significant.size(), magnitude);
  if (ec == std::errc::result_out_of_range) magnitude = exponent10 > 0 ? kInfinity : 0.0f;
  return valueItem(withSign(negative, magnitude));
}

}  // namespace

ListItem<float> parseListReal(std::string_view answer) {
  if (answer.empty() || answer[0] == ',' || answer[0] == '/') return nullItem<float>();
  ValueText value = splitValueText(answer);
  if (!value.error.empty()) return errorItem<float>(value.error);
  std::string_view text = value.text;
  if (text.empty()) return nullItem<float>();

  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (!text.empty()) {
    char first = lower(text[0]);
    if (first == 'i') return parseInfinity(text, negative);
    if (first == 'n') return parseNaN(text, negative);
  }
  return parseDecimal(text, negative);
}

ListItem<std::int32_t> parseListInteger(std::string_view answer) {
  if (answer.empty() || answer[0] == ',' || answer[0] == '/') return nullItem<std::int32_t>();
  ValueText value = splitValueText(answer);
  if (!value.error.empty()) return errorItem<std::int32_t>(value.error);
  std::string_view text = value.text;
  if (text.empty()) return nullItem<std::int32_t>();

  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return errorItem<std::int32_t>(kBadInteger);
  for (char c : text)
    if (!isDigit(c)) return errorItem<std::int32_t>(kBadInteger);

  constexpr std::int64_t kMaxMagnitude = std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  for (char c : text) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kMaxMagnitude) return errorItem<std::int32_t>(kIntegerOverflow);
  }
  auto v = static_cast<std::int32_t>(magnitude);
  return valueItem(negative ? -v : v);
}

}  // namespace gw
