#include "study/study_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "model/design_values.h"
#include "textio/list_input.h"
#include "textio/shortest_decimal.h"

namespace gw {

namespace {

// More significant digits than anyone types; the products of the grid stay
// far inside the 127 bits.
constexpr int kMaxDigits = 36;
constexpr __int128 kScaledLimit = static_cast<__int128>(1'000'000'000'000'000'000) * 1'000'000'000'000'000'000;  // 1e36

// Written exponents are clamped here: far beyond any float, far below the
// range of std::int64_t even after adding the place of the point, and
// beyond the place any text can move the point to.
constexpr std::int64_t kExponentClamp = 1'000'000'000'000'000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number as written: its digits without leading or trailing zeros and
// the place of the last one (0 and 0 for zero), or what is wrong with it.
struct WrittenNumber {
  __int128 digits = 0;
  std::int64_t exponent = 0;
  enum class Problem { None, NotANumber, TooManyDigits } problem = Problem::None;
};

// "[+-]digits[.digits][(e|E|d|D)[+-]digits]", at least one digit before
// the exponent; nothing else.
WrittenNumber parseNumber(std::string_view text) {
  WrittenNumber n;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t mantissaBegin = i;
  std::size_t point = std::string_view::npos;
  for (; i < text.size() && (isDigit(text[i]) || (text[i] == '.' && point == std::string_view::npos)); ++i)
    if (text[i] == '.') point = i;
  const std::string_view mantissa = text.substr(mantissaBegin, i - mantissaBegin);
  if (mantissa.find_first_not_of('.') == std::string_view::npos) n.problem = WrittenNumber::Problem::NotANumber;
  std::int64_t written = 0;
  if (i < text.size()) {
    const char e = text[i++];
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if ((e != 'e' && e != 'E' && e != 'd' && e != 'D') || i == text.size())
      n.problem = WrittenNumber::Problem::NotANumber;
    for (; i < text.size(); ++i) {
      if (!isDigit(text[i])) n.problem = WrittenNumber::Problem::NotANumber;
      else written = std::min(written * 10 + (text[i] - '0'), kExponentClamp);
    }
    if (negativeExponent) written = -written;
  }
  if (n.problem != WrittenNumber::Problem::None) return n;

  // The significant digits: from the first non-zero one to the last.
  const std::size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string_view::npos) return n;  // zero
  const std::size_t last = mantissa.find_last_not_of("0.");
  const std::size_t pointAt = point == std::string_view::npos ? mantissa.size() : point - mantissaBegin;
  int significant = 0;
  for (std::size_t k = first; k <= last; ++k) {
    if (k == pointAt) continue;
    if (++significant > kMaxDigits) {
      n.problem = WrittenNumber::Problem::TooManyDigits;
      return n;
    }
    n.digits = n.digits * 10 + (mantissa[k] - '0');
  }
  // The place of the last significant digit: 0 just before the point.
  const std::int64_t place = static_cast<std::int64_t>(pointAt) - static_cast<std::int64_t>(last) - (last < pointAt);
  n.exponent = place + written;
  if (negative) n.digits = -n.digits;
  return n;
}

std::string digitsText(__int128 v) {
  if (v == 0) return "0";
  const bool negative = v < 0;
  std::string text;
  for (; v != 0; v /= 10) text.insert(text.begin(), static_cast<char>('0' + (negative ? -(v % 10) : v % 10)));
  return negative ? "-" + text : text;
}

// The float the dialogue reads for the decimal digits * 10^exponent.
float floatOf(__int128 digits, std::int64_t exponent) {
  return parseListReal(digitsText(digits) + "e" + std::to_string(exponent)).value;
}

// d.digits * 10^(d.exponent - to), when it takes at most 36 digits.
std::optional<__int128> scaled(const GridDecimal& d, int to) {
  __int128 v = d.digits;
  for (int e = d.exponent; e > to && v != 0; --e) {
    if (v >= kScaledLimit / 10 || v <= -kScaledLimit / 10) return std::nullopt;
    v *= 10;
  }
  return v;
}

int sign(const GridDecimal& d) { return d.digits > 0 ? 1 : (d.digits < 0 ? -1 : 0); }

// a <=> b, exactly. Numbers of one sign and one leading place differ in
// at most 36 places, where both can be scaled.
int compare(const GridDecimal& a, const GridDecimal& b) {
  if (sign(a) != sign(b) || sign(a) == 0) return sign(a) - sign(b);
  const auto leading = [](const GridDecimal& d) {
    int place = d.exponent;
    for (__int128 v = d.digits / 10; v != 0; v /= 10) ++place;
    return place;
  };
  if (leading(a) != leading(b)) return (leading(a) < leading(b) ? -1 : 1) * sign(a);
  const int common = std::min(a.exponent, b.exponent);
  const __int128 x = *scaled(a, common), y = *scaled(b, common);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// a x b, where it takes at most 36 digits.
std::optional<GridDecimal> product(const GridDecimal& a, const GridDecimal& b) {
  const __int128 x = a.digits < 0 ? -a.digits : a.digits, y = b.digits < 0 ? -b.digits : b.digits;
  if (y != 0 && x > kScaledLimit / y) return std::nullopt;
  return GridDecimal{a.digits * b.digits, a.exponent + b.exponent};
}

// The greatest integer at most a / b, and the least at least a / b; b > 0.
__int128 floorDivision(__int128 a, __int128 b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }
__int128 ceilingDivision(__int128 a, __int128 b) { return a / b + (a % b != 0 && a > 0 ? 1 : 0); }

}  // namespace

std::string decimalText(const GridDecimal& d) {
  if (d.digits == 0) return "0";
  const std::string digits = digitsText(d.digits < 0 ? -d.digits : d.digits);
  const auto length = static_cast<std::int64_t>(digits.size());
  // The digit at each place from the highest that is written down to the
  // lowest that is not a trailing zero after the point.
  const std::int64_t high = std::max<std::int64_t>(length + d.exponent - 1, 0);
  std::int64_t low = std::min<std::int64_t>(d.exponent, 0);
  const auto digitAt = [&](std::int64_t place) {
    const std::int64_t k = length - 1 - (place - d.exponent);
    return k >= 0 && k < length ? digits[static_cast<std::size_t>(k)] : '0';
  };
  while (low < 0 && digitAt(low) == '0') ++low;
  std::string text;
  if (d.digits < 0) text.push_back('-');
  for (std::int64_t place = high; place >= low; --place) {
    if (place == -1) text.push_back('.');
    text.push_back(digitAt(place));
  }
  return text;
}

GridDecimal decimalOfFloat(float v) {
  const WrittenNumber n = parseNumber(shortestDecimal(v));
  return {n.digits, static_cast<int>(std::clamp<std::int64_t>(n.exponent, -1000, 1000))};
}

GridDecimal gridDecimal(const VaryRange& range, std::uint64_t i) {
  return {range.from.digits + static_cast<__int128>(i) * range.step.digits, range.from.exponent};
}

VaryParse rangeAtHeight(const VaryRange& range, const GridDecimal& H) {
  VaryParse p;
  p.range = range;
  if (!range.relative()) return p;
  const std::string prefix = "--vary " + range.text + ": ";
  const auto fail = [&](const std::string& message) {
    p.error = prefix + message + " (at H = " + decimalText(H) + ")";
    return p;
  };
  const auto bound = [&](const RangeBound& b) { return b.relative ? product(b.number, H) : b.number; };
  const std::optional<GridDecimal> from = bound(range.fromBound), to = bound(range.toBound);
  if (!from || !to) return fail("FROM or TO times H has more than 36 digits");
  const GridDecimal& step = range.step;
  int common = step.exponent;
  for (const GridDecimal* d : {&*from, &*to})
    if (d->digits != 0) common = std::min(common, d->exponent);
  const std::optional<__int128> F = scaled(*from, common), T = scaled(*to, common), S = scaled(step, common);
  if (!F || !T || !S) return fail("FROM, TO and STEP span more than 36 digits: the grid cannot be stepped exactly");
  const __int128 first = ceilingDivision(*F, *S), last = floorDivision(*T, *S);
  if (first > last)
    return fail("no multiple of STEP (" + decimalText(step) + ") lies between " + decimalText(*from) + " and " +
                decimalText(*to));
  const __int128 count = last - first + 1;
  p.range.from = {first * *S, common};
  p.range.step = {*S, common};
  p.range.approximateCount = static_cast<double>(count);
  p.range.count = count > static_cast<__int128>(std::numeric_limits<std::uint64_t>::max())
                      ? std::numeric_limits<std::uint64_t>::max()
                      : static_cast<std::uint64_t>(count);
  p.range.fromBound = p.range.toBound = {};
  return p;
}

VaryParse parseVary(std::string_view text, HeightShares shares) {
  VaryParse p;
  const std::string prefix = "--vary " + std::string(text) + ": ";
  const auto fail = [&](const std::string& message) {
    p.error = prefix + message;
    return p;
  };
  p.range.text = std::string(text);

  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return fail("not NAME=FROM:TO:STEP");
  const std::string_view name = text.substr(0, equals);
  const NamedValue named = namedTypedValue(name, "varied");
  if (!named.value) return fail(named.error);
  const std::optional<DesignValue>& value = named.value;
  p.range.name = std::string(name);
  p.range.field = value->field;

  std::string_view parts[3];
  std::string_view rest = text.substr(equals + 1);
  for (int i = 0; i < 3; ++i) {
    const std::size_t colon = rest.find(':');
    if ((i < 2) == (colon == std::string_view::npos)) return fail("not NAME=FROM:TO:STEP");
    parts[i] = rest.substr(0, colon);
    if (i < 2) rest.remove_prefix(colon + 1);
  }
  constexpr const char* kPartNames[3] = {"FROM", "TO", "STEP"};
  GridDecimal numbers[3];
  bool relative[3] = {false, false, false};
  for (int i = 0; i < 3; ++i) {
    const std::string quoted = std::string(kPartNames[i]) + " (" + std::string(parts[i]) + ")";
    // A share of the height: "0.1H", or "H" alone for 1 x H.
    std::string_view number = parts[i];
    if (shares == HeightShares::Allowed && number.ends_with('H')) {
      relative[i] = true;
      number.remove_suffix(1);
      if (i == 2) return fail(quoted + " is in the value's unit, not a share of H: write it without H");
      if (value->field == &DesignConditions::H) return fail("H cannot be given as a share of itself");
      if (number.empty()) number = "1";
    }
    const WrittenNumber n = parseNumber(number);
    if (n.problem == WrittenNumber::Problem::NotANumber) return fail(quoted + " is not a number");
    if (n.problem == WrittenNumber::Problem::TooManyDigits)
      return fail(quoted + " has more than 36 significant digits");
    const float f = floatOf(n.digits, n.exponent);
    if (std::isinf(f)) return fail(quoted + " is beyond the range of a float");
    // Not zero, yet read as zero: so far below 1 that no grid of it could
    // be stepped (and its exponent stays small).
    if (f == 0 && n.digits != 0) return fail(quoted + " is below the range of a float");
    numbers[i] = {n.digits, static_cast<int>(n.exponent)};
  }
  const auto& [from, to, step] = numbers;
  if (step.digits <= 0) return fail("the step must be greater than 0");
  if (relative[0] || relative[1]) {
    // The values are formed at each height; bounds of one kind can be compared now.
    if (relative[0] == relative[1] && compare(from, to) > 0) return fail("FROM is greater than TO");
    p.range.fromBound = {relative[0], from};
    p.range.toBound = {relative[1], to};
    p.range.step = step;
    return p;
  }
  if (compare(from, to) > 0) return fail("FROM is greater than TO");

  // All three at the lowest place any of them has a digit in (zero has none).
  int common = step.exponent;
  for (const GridDecimal& d : {from, to})
    if (d.digits != 0) common = std::min(common, d.exponent);
  const std::optional<__int128> F = scaled(from, common), T = scaled(to, common), S = scaled(step, common);
  if (!F || !T || !S) return fail("FROM, TO and STEP span more than 36 digits: the grid cannot be stepped exactly");
  const __int128 count = (*T - *F) / *S + 1;
  p.range.from = {*F, common};
  p.range.step = {*S, common};
  p.range.approximateCount = static_cast<double>(count);
  p.range.count = count > static_cast<__int128>(std::numeric_limits<std::uint64_t>::max())
                      ? std::numeric_limits<std::uint64_t>::max()
                      : static_cast<std::uint64_t>(count);
  return p;
}

StudyGrid::StudyGrid(std::vector<GridAxis> axes) : axes_(std::move(axes)) {
  for (const GridAxis& a : axes_) size_ *= a.values.size();
}

std::vector<std::size_t> StudyGrid::position(std::uint64_t index) const {
  std::vector<std::size_t> p(axes_.size());
  for (std::size_t i = axes_.size(); i-- > 0;) {
    p[i] = static_cast<std::size_t>(index % axes_[i].values.size());
    index /= axes_[i].values.size();
  }
  return p;
}

void StudyGrid::apply(std::span<const std::size_t> position, DesignConditions& dc) const {
  for (std::size_t i = 0; i < axes_.size(); ++i) dc.*axes_[i].field = axes_[i].values[position[i]];
}

bool StudyGrid::advance(std::vector<std::size_t>& position) const {
  for (std::size_t i = axes_.size(); i-- > 0;) {
    if (++position[i] < axes_[i].values.size()) return true;
    position[i] = 0;
  }
  return false;
}

GridPlan planGrid(std::span<const VaryRange> ranges, std::uint64_t maxDesigns, std::string_view limitHint) {
  GridPlan plan;
  for (const VaryRange& r : ranges)
    if (r.relative()) {
      plan.error = "--vary " + r.text + ": its bounds are shares of H, and the height is not known";
      return plan;
    }
  for (std::size_t i = 0; i < ranges.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (ranges[i].name == ranges[j].name) {
        plan.error = "--vary " + ranges[i].text + ": " + ranges[i].name + " is varied twice";
        return plan;
      }

  // The count, exact while it fits in 64 bits.
  std::uint64_t designs = 1;
  bool exact = true;
  long double approximateDesigns = 1;
  for (const VaryRange& s : ranges) {
    approximateDesigns *= s.approximateCount;
    if (s.count == std::numeric_limits<std::uint64_t>::max() ||
        (s.count != 0 && designs > std::numeric_limits<std::uint64_t>::max() / s.count))
      exact = false;
    else designs *= s.count;
  }
  if (!exact || designs > maxDesigns) {
    char about[32];
    std::snprintf(about, sizeof about, "about %.3Lg", approximateDesigns);
    plan.error = "the study has " + (exact ? std::to_string(designs) : std::string(about)) + " designs, more than " +
                 std::to_string(maxDesigns) + std::string(limitHint);
    return plan;
  }

  std::vector<GridAxis> axes;
  for (const VaryRange& s : ranges) {
    GridAxis axis{s.name, s.field, {}};
    axis.values.reserve(s.count);
    for (std::uint64_t i = 0; i < s.count; ++i)
      axis.values.push_back(floatOf(s.from.digits + static_cast<__int128>(i) * s.step.digits, s.from.exponent));
    axes.push_back(std::move(axis));
  }
  plan.grid = StudyGrid(std::move(axes));
  return plan;
}

}  // namespace gw
