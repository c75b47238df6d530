/*
 * Works out the expected reading of a NAME=FROM:TO:STEP text in decimal digit strings, so that no
 * binary rounding enters the grid. modelVary cuts the text apart, readNumber turns each part into
 * sign, digits and power of ten, and atPlace brings the three to one power so that they add and
 * divide as whole numbers. The first check that fails decides the message, so the order of the
 * checks is part of the result.
 */
#include "vary_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "model/design_values.h"
#include "textio/list_input.h"

namespace gw::fuzz {
namespace {

// A natural number in decimal digits without leading zeros; "" is 0.
using Natural = std::string;

// The longer number is the larger only because leading zeros are barred; at equal length the
// digits sort as text.
int compare(const Natural& a, const Natural& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

Natural add(const Natural& a, const Natural& b) {
  Natural sum;
  int carry = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
    const int d =
        carry + (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) + (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
    sum.push_back(static_cast<char>('0' + d % 10));
    carry = d / 10;
  }
  std::reverse(sum.begin(), sum.end());
  return sum;
}

// a - b, for a >= b.
Natural subtract(const Natural& a, const Natural& b) {
  Natural difference = a;
  int borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char& d = difference[a.size() - 1 - i];
    int v = (d - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
    borrow = v < 0;
    // v lies between -10 and 9, so adding 10 keeps the remainder from being negative; borrow
    // already records the debt.
    d = static_cast<char>('0' + (v + 10) % 10);
  }
  difference.erase(0, std::min(difference.find_first_not_of('0'), difference.size()));
  return difference;
}

// floor(a / b), for b > 0, by long division.
Natural quotient(const Natural& a, const Natural& b) {
  Natural q, rest;
  for (char digit : a) {
    rest.push_back(digit);
    rest.erase(0, std::min(rest.find_first_not_of('0'), rest.size()));
    char qd = '0';
    // rest is below b before each digit comes in, so at most nine subtractions are needed and qd
    // stays a digit. With b = 0 the loop would not end.
    for (; compare(rest, b) >= 0; ++qd) rest = subtract(rest, b);
    // Zeros are dropped only in front: 125 / 6 gives nothing, then 2, then 0, hence 20.
    if (!q.empty() || qd != '0') q.push_back(qd);
  }
  return q;
}

// (-1)^negative * digits * 10^exponent; the digits without trailing zeros.
struct Signed {
  bool negative = false;
  Natural digits;
  std::int64_t exponent = 0;
};

// Adds the digits as whole numbers, so both operands must share one exponent, which atPlace gives
// them. Operands that cancel leave a zero without a sign.
Signed plus(const Signed& a, const Signed& b) {
  if (a.negative == b.negative) return {a.negative, add(a.digits, b.digits), a.exponent};
  const int c = compare(a.digits, b.digits);
  if (c == 0) return {false, "", a.exponent};
  return c > 0 ? Signed{a.negative, subtract(a.digits, b.digits), a.exponent}
               : Signed{b.negative, subtract(b.digits, a.digits), a.exponent};
}

// The written exponent is held up to 10^15: far beyond any float, so a
// number that needs more is out of range whichever it is.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

// "[+-]digits[.digits][(e|E|d|D)[+-]digits]", at least one digit before
// the exponent.
std::optional<Signed> readNumber(std::string_view t) {
  std::size_t i = 0;
  Signed n;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) n.negative = t[i++] == '-';
  bool point = false;
  std::int64_t fraction = 0;
  for (; i < t.size(); ++i) {
    if (t[i] == '.' && !point) point = true;
    else if (t[i] >= '0' && t[i] <= '9') {
      n.digits.push_back(t[i]);
      fraction += point;
    } else break;
  }
  if (n.digits.empty()) return std::nullopt;
  std::int64_t written = 0;
  if (i < t.size()) {
    if (std::string_view("eEdD").find(t[i]) == std::string_view::npos) return std::nullopt;
    ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return std::nullopt;
      // Capped at every digit, so the product stays near 10^16 and cannot overflow, however long
      // the exponent is.
      written = std::min(written * 10 + (t[i] - '0'), kExponentCap);
    }
    if (negative) written = -written;
  }
  n.digits.erase(0, std::min(n.digits.find_first_not_of('0'), n.digits.size()));
  const std::size_t last = n.digits.find_last_not_of('0');
  const std::size_t trailing = last == std::string::npos ? 0 : n.digits.size() - 1 - last;
  n.digits.resize(n.digits.size() - trailing);
  // 1.250 has the digits 1250, three of them a fraction and one a trailing zero, so it becomes 125
  // with exponent 0 - 3 + 1 = -2.
  n.exponent = n.digits.empty() ? 0 : written - fraction + static_cast<std::int64_t>(trailing);
  return n;
}

// The float the dialogue reads for the decimal.
float floatOf(const Signed& n) {
  if (n.digits.empty()) return 0.0f;
  return parseListReal((n.negative ? "-" : "") + n.digits + "e" + std::to_string(n.exponent)).value;
}

Signed atPlace(const Signed& n, std::int64_t place) {
  if (n.digits.empty()) return {false, "", place};
  // place must not be above the exponent, or the number of zeros would wrap round. 125e-2 at place
  // -4 becomes 12500. modelVary tests the float range first, which keeps the padding short.
  return {n.negative, n.digits + std::string(static_cast<std::size_t>(n.exponent - place), '0'), place};
}

long double approximately(const Natural& n) { return n.empty() ? 0.0L : std::strtold(n.c_str(), nullptr); }

constexpr std::size_t kMaxDigits = 36;
const Natural kUint64Max = "18446744073709551615";

}  // namespace

ModelRange modelVary(std::string_view text, std::uint64_t cap) {
  ModelRange r;
  const auto fail = [&r, text](const std::string& message) {
    r.error = "--vary " + std::string(text) + ": " + message;
    return r;
  };
  const std::string names = "; the names are " + std::string(kTypedValueNames);
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return fail("not NAME=FROM:TO:STEP");
  const std::string name(text.substr(0, equals));
  for (const DesignValue& v : kDerivedValues)
    if (v.name == name) return fail(name + " is derived from the other values and cannot be varied" + names);
  for (const DesignValue& v : kTypedValues)
    if (v.name == name) r.field = v.field;
  if (r.field == nullptr) return fail("unknown name " + (name.empty() ? "(none)" : name) + names);
  r.name = name;

  const std::string_view rest = text.substr(equals + 1);
  if (std::count(rest.begin(), rest.end(), ':') != 2) return fail("not NAME=FROM:TO:STEP");
  const std::size_t first = rest.find(':'), second = rest.find(':', first + 1);
  const std::string_view parts[3] = {rest.substr(0, first), rest.substr(first + 1, second - first - 1),
                                     rest.substr(second + 1)};
  constexpr const char* kPartNames[3] = {"FROM", "TO", "STEP"};
  Signed numbers[3];
  for (int i = 0; i < 3; ++i) {
    const std::string quoted = std::string(kPartNames[i]) + " (" + std::string(parts[i]) + ")";
    const std::optional<Signed> n = readNumber(parts[i]);
    if (!n) return fail(quoted + " is not a number");
    if (n->digits.size() > kMaxDigits) return fail(quoted + " has more than 36 significant digits");
    const float f = parseListReal(parts[i]).value;
    if (std::isinf(f)) return fail(quoted + " is beyond the range of a float");
    if (f == 0 && !n->digits.empty()) return fail(quoted + " is below the range of a float");
    numbers[i] = *n;
  }
  const Signed& from = numbers[0];
  const Signed& to = numbers[1];
  const Signed& step = numbers[2];
  if (step.digits.empty() || step.negative) return fail("the step must be greater than 0");

  // Every number at the lowest place any of them writes a digit in.
  std::int64_t place = step.exponent;
  // A zero is passed over because its exponent of 0 stands for no written digit. In 0:1e38:1e37
  // the place stays 37 and TO is 10; counting the zero would make TO 39 digits long and fail the
  // limit below.
  for (const Signed& n : numbers)
    if (!n.digits.empty()) place = std::min(place, n.exponent);
  const Signed F = atPlace(from, place), T = atPlace(to, place), S = atPlace(step, place);
  const Signed distance = plus(T, {!F.negative, F.digits, place});
  if (distance.negative && !distance.digits.empty()) return fail("FROM is greater than TO");
  if (F.digits.size() > kMaxDigits || T.digits.size() > kMaxDigits || S.digits.size() > kMaxDigits)
    return fail("FROM, TO and STEP span more than 36 digits: the grid cannot be stepped exactly");
  // FROM itself is the one added. For 0:1:0.3 the place is -1, the distance 10 and the step 3, so
  // the count is 3 + 1 = 4 and the last value is 0.9, not TO.
  const Natural count = add(quotient(distance.digits, S.digits), "1");
  r.approximateCount = approximately(count);
  // UINT64_MAX itself already counts as huge; anything below it fits stoull.
  if (compare(count, kUint64Max) >= 0) {
    r.huge = true;
    return r;
  }
  r.count = std::stoull(count);
  // Above the cap the count is still given, with no error and no values.
  if (r.count > cap) return r;
  Signed v = F;
  // v stays exact and only floatOf rounds, so no error builds up from step to step.
  for (std::uint64_t i = 0; i < r.count; ++i, v = plus(v, S)) r.values.push_back(floatOf(v));
  return r;
}

}  // namespace gw::fuzz
