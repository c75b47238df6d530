// libFuzzer target: the --vary grammar and the grid it expands to.
//
// The input is a limit of designs in decimal digits, then --vary texts,
// each after a NUL byte: "100\0B1=0:1:0.1\0B3=0:1:0.5". The limit is held
// between 1 and 4096 (4096 when the first part has no digit), so that every
// grid accepted is checked value by value. Checks:
//   - each text gives what vary_model works out: the error in its exact
//     form, or the name and the count of the range; the first refused text
//     ends the input, as it ends the program;
//   - planGrid refuses a name varied twice and a grid of more designs than
//     the limit, with the exact count (or about the product, when it is
//     beyond 64 bits); every grid it accepts holds the model's values, bit
//     for bit, and walks them in sweep order, the last axis fastest.
// Nothing may run long or allocate much: libFuzzer's -timeout and
// -rss_limit_mb stop an input that does.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "study/study_grid.h"
#include "vary_model.h"

namespace {

using gw::fuzz::expect;
using gw::fuzz::ModelRange;

constexpr std::uint64_t kMaxLimit = 4096;

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The range parseVary reads, checked against the model.
void expectRange(std::string_view text, const gw::VaryParse& got, const ModelRange& want) {
  if (got.error != want.error)
    expect(false,
           "parseVary's outcome\n    got:  " + gw::fuzz::escaped(got.error) +
               "\n    want: " + gw::fuzz::escaped(want.error),
           text);
  if (!got.ok()) return;
  expect(got.range.text == text && got.range.name == want.name && got.range.field == want.field, "the range's name",
         text);
  expect(
      got.range.count == (want.huge ? UINT64_MAX : want.count),
      "the count: " + std::to_string(got.range.count) + ", want " + (want.huge ? "huge" : std::to_string(want.count)),
      text);
}

// What planGrid should say of the ranges; empty when it accepts them.
// `about` is set when the message gives the product approximately.
std::string planError(const std::vector<gw::VaryRange>& ranges, const std::vector<ModelRange>& models,
                      std::uint64_t limit, bool& about) {
  for (std::size_t i = 0; i < ranges.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (models[i].name == models[j].name)
        return "--vary " + ranges[i].text + ": " + models[i].name + " is varied twice";
  unsigned __int128 designs = 1;
  about = false;
  for (const ModelRange& m : models) {
    about = about || m.huge;
    designs = std::min<unsigned __int128>(designs * (m.huge ? 2 : m.count), static_cast<unsigned __int128>(1) << 65);
  }
  about = about || designs > UINT64_MAX;
  if (!about && designs <= limit) return {};
  const std::string count = about ? "about" : std::to_string(static_cast<std::uint64_t>(designs));
  return "the study has " + count + " designs, more than " + std::to_string(limit) + " (see --max-designs)";
}

void expectPlan(const gw::GridPlan& got, const std::vector<gw::VaryRange>& ranges,
                const std::vector<ModelRange>& models, std::uint64_t limit, std::string_view input) {
  bool about = false;
  const std::string want = planError(ranges, models, limit, about);
  if (about && want.starts_with("the study has about")) {
    // "the study has about 1.84e+19 designs, ...": the product of the counts to three digits.
    long double product = 1;
    for (const ModelRange& m : models) product *= m.approximateCount;
    const std::string tail = want.substr(want.find(" designs"));
    constexpr std::string_view kHead = "the study has about ";
    expect(got.error.starts_with(kHead) && got.error.ends_with(tail), "planGrid: about that many designs", got.error);
    const long double printed = std::strtold(got.error.c_str() + kHead.size(), nullptr);
    expect(std::fabs(printed / product - 1) < 0.01L, "planGrid: the approximate count", got.error);
    return;
  }
  if (got.error != want) expect(false, "planGrid's outcome\n    got:  " + got.error + "\n    want: " + want, input);
  if (!got.ok()) return;

  const gw::StudyGrid& grid = got.grid;
  const auto axes = grid.axes();
  expect(axes.size() == models.size(), "one axis a range", input);
  std::uint64_t size = 1;
  for (std::size_t a = 0; a < axes.size(); ++a) {
    const ModelRange& m = models[a];
    expect(axes[a].name == m.name && axes[a].field == m.field && axes[a].values.size() == m.values.size(),
           "an axis: its name and its count", ranges[a].text);
    for (std::size_t i = 0; i < m.values.size(); ++i)
      expect(sameBits(axes[a].values[i], m.values[i]),
             "value " + std::to_string(i) + " is FROM + i * STEP as the dialogue reads it", ranges[a].text);
    size *= m.values.size();
  }
  expect(grid.size() == size, "the number of designs", input);
  // Sweep order: design i at the digits of i, the last axis the lowest digit.
  std::vector<std::size_t> position = grid.position(0);
  for (std::uint64_t i = 0; i < size; ++i) {
    std::vector<std::size_t> want(axes.size());
    for (std::uint64_t rest = i, a = axes.size(); a-- > 0; rest /= axes[a].values.size())
      want[a] = rest % axes[a].values.size();
    expect(position == want && grid.position(i) == want, "design " + std::to_string(i) + " in sweep order", input);
    gw::DesignConditions dc;
    grid.apply(position, dc);
    for (std::size_t a = 0; a < axes.size(); ++a)
      expect(sameBits(dc.*axes[a].field, axes[a].values[want[a]]), "apply sets each varied value", input);
    expect(grid.advance(position) == (i + 1 < size), "advance stops after the last design", input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> segments;
  std::string_view rest = input;
  for (std::size_t end; (end = rest.find('\0')) != std::string_view::npos; rest.remove_prefix(end + 1))
    segments.push_back(rest.substr(0, end));
  segments.push_back(rest);

  std::uint64_t limit = 0;
  bool anyDigit = false;
  for (char c : segments[0])
    if (c >= '0' && c <= '9') {
      limit = std::min(limit * 10 + static_cast<std::uint64_t>(c - '0'), kMaxLimit);
      anyDigit = true;
    }
  limit = anyDigit ? std::max<std::uint64_t>(limit, 1) : kMaxLimit;

  std::vector<gw::VaryRange> ranges;
  std::vector<ModelRange> models;
  for (std::size_t i = 1; i < segments.size(); ++i) {
    const gw::VaryParse got = gw::parseVary(segments[i]);
    ModelRange want = gw::fuzz::modelVary(segments[i], limit);
    expectRange(segments[i], got, want);
    if (!got.ok()) return 0;
    ranges.push_back(got.range);
    models.push_back(std::move(want));
  }
  expectPlan(gw::planGrid(ranges, limit), ranges, models, limit, input);
  return 0;
}
