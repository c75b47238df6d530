#include "study/study_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "model/design_values.h"
#include "textio/list_input.h"

namespace gw {

namespace {

// More significant digits than anyone types; the products of the grid stay
// far inside the 127 bits.
constexpr int kMaxDigits = 36;
constexpr __int128 kScaledLimit = static_cast<__int128>(1'000'000'000'000'000'000) * 1'000'000'000'000'000'000;  // 1e36

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal "[+-]digits[.digits][(e|E|d|D)[+-]digits]", at least one digit
// before the exponent; nothing else.
std::optional<GridDecimal> parseDecimal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  GridDecimal d;
  int significant = 0;
  int mantissaDigits = 0;
  bool point = false;
  int exponent = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!isDigit(c)) break;
    ++mantissaDigits;
    if (point) --exponent;
    if (significant == 0 && c == '0') continue;
    if (++significant > kMaxDigits) return std::nullopt;
    d.digits = d.digits * 10 + (c - '0');
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < text.size()) {
    const char e = text[i];
    if (e != 'e' && e != 'E' && e != 'd' && e != 'D') return std::nullopt;
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    long written = 0;
    for (; i < text.size(); ++i) {
      if (!isDigit(text[i])) return std::nullopt;
      written = std::min<long>(written * 10 + (text[i] - '0'), 100'000);
    }
    exponent += static_cast<int>(negativeExponent ? -written : written);
  }
  d.exponent = d.digits == 0 ? 0 : exponent;
  if (negative) d.digits = -d.digits;
  return d;
}

std::string digitsText(__int128 v) {
  if (v == 0) return "0";
  const bool negative = v < 0;
  std::string text;
  for (; v != 0; v /= 10) text.insert(text.begin(), static_cast<char>('0' + (negative ? -(v % 10) : v % 10)));
  return negative ? "-" + text : text;
}

// The float the dialogue reads for the decimal digits * 10^exponent.
float floatOf(__int128 digits, int exponent) {
  return parseListReal(digitsText(digits) + "e" + std::to_string(exponent)).value;
}

long double approximate(const GridDecimal& d) {
  return static_cast<long double>(d.digits) * std::pow(10.0L, static_cast<long double>(d.exponent));
}

// d.digits * 10^(d.exponent - to), when it stays within kScaledLimit.
std::optional<__int128> scaled(const GridDecimal& d, int to) {
  __int128 v = d.digits;
  for (int e = d.exponent; e > to; --e) {
    if (v > kScaledLimit / 10 || v < -kScaledLimit / 10) return std::nullopt;
    v *= 10;
  }
  return v;
}

}  // namespace

VaryParse parseVary(std::string_view text) {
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
  for (int i = 0; i < 3; ++i) {
    const std::optional<GridDecimal> d = parseDecimal(parts[i]);
    if (!d) return fail(std::string(kPartNames[i]) + " (" + std::string(parts[i]) + ") is not a number");
    numbers[i] = *d;
    if (std::isinf(floatOf(d->digits, d->exponent)))
      return fail(std::string(kPartNames[i]) + " (" + std::string(parts[i]) + ") is beyond the range of a float");
  }
  const auto& [from, to, step] = numbers;
  if (step.digits <= 0) return fail("the step must be greater than 0");

  const int common = std::min({from.exponent, to.exponent, step.exponent});
  const std::optional<__int128> F = scaled(from, common), T = scaled(to, common), S = scaled(step, common);
  if (!F || !T || !S) {
    if (approximate(from) > approximate(to)) return fail("FROM is greater than TO");
    // So far apart in magnitude that the grid cannot be stepped exactly;
    // such a grid has more designs than any study runs.
    p.range.approximateCount =
        static_cast<double>(std::floor((approximate(to) - approximate(from)) / approximate(step))) + 1;
    p.range.count = std::numeric_limits<std::uint64_t>::max();
    return p;
  }
  if (*F > *T) return fail("FROM is greater than TO");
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
