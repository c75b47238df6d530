// The JSON result read back: every value of the calculation record, bit for
// bit, under the names of the code; the same bytes on every run.
#include <gtest/gtest.h>

#include <algorithm>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/warnings.h"
#include "design_file/design_file.h"
#include "json/result_json.h"
#include "model/derived_values.h"
#include "model/design_values.h"
#include "support/float_json.h"
#include "support/program_run.h"

namespace gw {
namespace {

using gw::testing::FloatJson;

// Turns a JSON value back into the float it stands for: the three strings give NaN and the two
// infinities, and a plain number goes through get<float>(). An unknown string records a failure
// and yields 0, because ADD_FAILURE does not leave the function and the comparison still needs a
// value.
float readBack(const FloatJson& v) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    ADD_FAILURE() << "not a number: " << s;
    return 0;
  }
  return v.get<float>();
}

// Equal bits, or both a NaN (a NaN's payload is not kept).
void expectSame(float want, const FloatJson& got, const std::string& where) {
  const float back = readBack(got);
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(back)) << where;
  } else {
    // The bits are compared, not the floats, because 0.0f == -0.0f holds although their bits are
    // 0x00000000 and 0x80000000. A lost sign of zero therefore fails here.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(want), std::bit_cast<std::uint32_t>(back)) << where << ": " << got.dump();
  }
}

// Compares one condition's record with its JSON object, section by section: wedge, loads, checks.
// `name` only prefixes the failure messages. A failed ASSERT returns from this helper alone, so
// the caller goes on with what follows the call.
void expectCondition(const ConditionResult& r, const FloatJson& j, const std::string& name) {
  const FloatJson& w = j.at("wedge");
  EXPECT_EQ(r.wedge.result.omega, w.at("omega").get<int>()) << name;
  const std::pair<const char*, float> result[] = {{"Pa", r.wedge.result.Pa},
                                                  {"Pah", r.wedge.result.Pah},
                                                  {"Pav", r.wedge.result.Pav},
                                                  {"x", r.wedge.result.x},
                                                  {"y", r.wedge.result.y}};
  for (const auto& [key, v] : result) expectSame(v, w.at(key), name + ".wedge." + key);
  const WedgeAngles& a = r.wedge.angles;
  // The first element spells out std::pair and so fixes the type of the list; the braced ones
  // after it convert to that type. The same holds for the other lists of this form.
  for (const auto& [key, v] :
       {std::pair{"phi", a.phi}, {"delta", a.delta}, {"alpha", a.alpha}, {"theta", a.theta}, {"beta", a.beta}})
    expectSame(v, w.at("angles").at(key), name + ".wedge.angles." + key);
  // The loop indexes both sides by the record's row count, so unequal sizes must end the helper
  // before the first index.
  ASSERT_EQ(r.wedge.rows.size(), w.at("rows").size());
  for (std::size_t i = 0; i < r.wedge.rows.size(); ++i) {
    const WedgeRow& row = r.wedge.rows[i];
    const FloatJson& jr = w.at("rows")[i];
    const std::string at = name + ".wedge.rows[" + std::to_string(i) + "].";
    EXPECT_EQ(row.omega, jr.at("omega").get<int>()) << at;
    const std::pair<const char*, float> columns[] = {
        {"l1", row.l1}, {"l2", row.l2}, {"l3", row.l3}, {"lh", row.lh},   {"ta1", row.ta1}, {"ta2", row.ta2},
        {"wd", row.wd}, {"wq", row.wq}, {"w", row.w},   {"pa1", row.pa1}, {"pa2", row.pa2}, {"pa", row.pa}};
    for (const auto& [key, v] : columns) expectSame(v, jr.at(key), at + key);
  }
  const FloatJson& l = j.at("loads");
  for (const auto& [key, v] : {std::pair{"sumV", r.loads.sumV},
                               {"sumH", r.loads.sumH},
                               {"Mx", r.loads.Mx},
                               {"My", r.loads.My},
                               {"U", r.loads.U}})
    expectSame(v, l.at(key), name + ".loads." + key);
  ASSERT_EQ(r.loads.rows.size(), l.at("rows").size());
  for (std::size_t i = 0; i < r.loads.rows.size(); ++i) {
    const LoadRow& row = r.loads.rows[i];
    const FloatJson& jr = l.at("rows")[i];
    const std::pair<const char*, std::optional<float>> slots[] = {{"V", row.V}, {"H", row.H},   {"X", row.X},
                                                                  {"Y", row.Y}, {"VX", row.VX}, {"HY", row.HY}};
    for (const auto& [key, v] : slots) {
      // An unset slot must be missing from the JSON row, not written as null or 0. A row with V
      // set and H unset, for example, must have the key "V" and no key "H".
      EXPECT_EQ(v.has_value(), jr.contains(key)) << name << ".loads.rows[" << i << "]." << key;
      // When the two sides disagree, the line above has already reported it. Testing both here
      // keeps `*v` from reading an empty optional and `at` from throwing on a missing key.
      if (v && jr.contains(key)) expectSame(*v, jr.at(key), name + ".loads.rows." + key);
    }
  }
  const FloatJson& c = j.at("checks");
  const StabilityChecks& k = r.checks;
  for (const auto& [key, v] : {std::pair{"e", k.e},
                               {"eLimit", k.eLimit},
                               {"Fs", k.Fs},
                               {"Qtoe", k.Qtoe},
                               {"Qheel", k.Qheel},
                               {"Qallow", k.Qallow}})
    expectSame(v, c.at(key), name + ".checks." + key);
  EXPECT_EQ(k.overturningPassed, c.at("overturningPassed").get<bool>()) << name;
  EXPECT_EQ(k.slidingPassed, c.at("slidingPassed").get<bool>()) << name;
  EXPECT_EQ(k.toePassed, c.at("toePassed").get<bool>()) << name;
  EXPECT_EQ(k.heelPassed, c.at("heelPassed").get<bool>()) << name;
}

// Walks the whole record against the parsed JSON. A key that `at` does not find throws, which ends
// the test as a failure, so a renamed or dropped key cannot pass unnoticed.
void expectRecord(const Calculation& calc, const FloatJson& j) {
  // Each entry of the list carries a name and a pointer to a member of the conditions, so a value
  // added to kAllValues is compared here without a change to this loop.
  for (const DesignValue& v : kAllValues)
    expectSame(calc.conditions.*v.field, j.at("conditions").at(std::string(v.name)), std::string(v.name));
  const FloatJson& wall = j.at("wall");
  for (std::size_t i = 0; i < calc.wall.pieces.size(); ++i) {
    const WallPiece& p = calc.wall.pieces[i];
    const FloatJson& jp = wall.at("pieces")[i];
    for (const auto& [key, v] :
         {std::pair{"A", p.A}, {"Wc", p.Wc}, {"X", p.X}, {"Y", p.Y}, {"WcX", p.WcX}, {"WcY", p.WcY}})
      expectSame(v, jp.at(key), "wall.pieces." + std::string(key));
  }
  for (const auto& [key, v] : {std::pair{"W", calc.wall.W},
                               {"sum_WcX", calc.wall.sum_WcX},
                               {"sum_WcY", calc.wall.sum_WcY},
                               {"Lx", calc.wall.Lx},
                               {"Ly", calc.wall.Ly}})
    expectSame(v, wall.at(key), "wall." + std::string(key));
  for (const auto& [key, v] : {std::pair{"U", calc.water.U},
                               {"MU", calc.water.MU},
                               {"FS", calc.water.FS},
                               {"Pw", calc.water.Pw},
                               {"Mw", calc.water.Mw}})
    expectSame(v, j.at("water").at(key), "water." + std::string(key));
  expectCondition(calc.normal, j.at("normal"), "normal");
  expectCondition(calc.seismic, j.at("seismic"), "seismic");

  const FloatJson& verdicts = j.at("verdicts");
  // The loop below is bounded by the JSON's size but also indexes checkTable, so the sizes must
  // agree first.
  ASSERT_EQ(calc.checkTable.size(), verdicts.size());
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    const CheckRow& row = calc.checkTable[i];
    const FloatJson& v = verdicts[i];
    const std::string name = "verdicts[" + std::to_string(i) + "]";
    // The enums are compared through their key functions: the JSON must hold exactly the words
    // those functions return.
    EXPECT_EQ(conditionKey(row.condition), v.at("condition").get<std::string>()) << name;
    EXPECT_EQ(checkKey(row.kind), v.at("check").get<std::string>()) << name;
    EXPECT_EQ(relationText(row.relation), v.at("relation").get<std::string>()) << name;
    EXPECT_EQ(row.printedPassed, v.at("printedPassed").get<bool>()) << name;
    EXPECT_EQ(row.passed, v.at("passed").get<bool>()) << name;
    for (const auto& [key, value] : {std::pair{"value", row.value}, {"limit", row.limit}, {"ratio", row.ratio}})
      expectSame(value, v.at(key), name + "." + key);
  }
  // The governing object is drawn from two places of the record: check and condition from the row
  // governing() returns, the ratio from the decision.
  const CheckRow& g = calc.governing();
  EXPECT_EQ(checkKey(g.kind), j.at("governing").at("check").get<std::string>());
  EXPECT_EQ(conditionKey(g.condition), j.at("governing").at("condition").get<std::string>());
  expectSame(calc.decision.ratio, j.at("governing").at("ratio"), "governing.ratio");
}

// Whether the JSON holds something at `path` ("wall.W"; "wall.pieces.A" in
// an element of an array: a load row has only some of the columns).
bool holds(const FloatJson& j, std::string_view path) {
  // The end of the recursion: every key of the path has been found. It stands before the array
  // case, so a path that ends at an empty array still holds.
  if (path.empty()) return true;
  if (j.is_array()) {
    // An array uses up no key: the same remaining path is tried in every element, and one match is
    // enough. For "wall.pieces.A", "A" is looked up in the pieces one after another.
    for (const FloatJson& element : j)
      if (holds(element, path)) return true;
    return false;
  }
  const std::size_t dot = path.find('.');
  const std::string key(path.substr(0, dot));
  if (!j.is_object() || !j.contains(key)) return false;
  // Without a dot this was the last key, and the empty rest makes the next call return true. The
  // test for npos is needed because npos + 1 wraps to 0, and the same key would then be sought
  // again one level down.
  return holds(j.at(key), dot == std::string_view::npos ? "" : path.substr(dot + 1));
}

// The significant digits of a decimal number's text.
std::string significantDigits(std::string text) {
  // The exponent is cut off first, since its digits say nothing about precision: "1.1296e+11"
  // leaves "1.1296", and then "11296".
  text = text.substr(0, text.find_first_of("eE"));
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  // Zeros at both ends only place the decimal point, so "100" and "1e+02" both come down to "1",
  // and "0.10" does too. For "0.0" no other digit is found, min turns npos into 2, and nothing is
  // left.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits;
}

// Every number of the text has no more digits than the shortest decimal
// that reads back as its float.
void expectShortestNumbers(const std::string& text) {
  // The writer puts every number at the end of its line, after "key": or alone.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.ends_with(',')) line.pop_back();
    // Takes the text after the key, skipping the three characters of the mark: `"W": 12.5` gives
    // "12.5". A line without the mark is an array element or a bracket and is taken whole.
    const std::size_t colon = line.rfind("\": ");
    std::string token = colon == std::string::npos ? line : line.substr(colon + 3);
    token.erase(0, token.find_first_not_of(' '));
    // Strings, brackets, true and false contain other characters and are passed over; so are the
    // quoted non-finite values.
    if (token.empty() || token.find_first_not_of("-0123456789.eE+") != std::string::npos) continue;
    const float v = std::strtof(token.c_str(), nullptr);
    char shortest[32];
    // to_chars without a format gives the shortest text that reads back as the same float. It
    // writes no terminating zero, hence the string built from two pointers below. A token
    // "0.100000001" would fail: nine digits against the one of "0.1".
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, v).ptr;
    EXPECT_LE(significantDigits(token).size(), significantDigits(std::string(shortest, end)).size()) << token;
  }
}

// The text writes the wedge rows straight from the searches, the rest from
// its tree: the bytes writeJson gives for the whole tree.
void expectTextOfTree(const Calculation& calc, std::span<const Warning> warnings, const ResultSource& source) {
  std::string fromTree;
  writeJson(fromTree, resultJson(calc, warnings, source));
  const std::string text = resultJsonText(calc, warnings, source);
  // The text ends with a newline that writeJson does not add. A failure prints the offset of the
  // first differing byte instead of both texts; the four-iterator mismatch stops at the end of the
  // shorter one.
  EXPECT_TRUE(fromTree + "\n" == text)
      << "the text parts from its tree at byte "
      << std::mismatch(text.begin(), text.end(), fromTree.begin(), fromTree.end()).first - text.begin();
}

// The parameter is the name of a file in examples/, without its extension.
class ResultJson : public ::testing::TestWithParam<const char*> {};

TEST_P(ResultJson, ReadsBackAsTheCalculationRecord) {
  const DesignInput in = readDesignFile(gw::testing::sourcePath("examples/") + GetParam() + ".txt");
  ASSERT_TRUE(in.ok()) << in.error;
  const Calculation calc = calculate(in.conditions);
  const std::vector<Warning> warnings = assessWarnings(calc);
  const ResultSource source{"gravity-wall-report", "x.txt", {}};
  const std::string text = resultJsonText(calc, warnings, source);
  // The calculation is repeated too, not just the writing, so a difference between runs in either
  // shows.
  EXPECT_EQ(text, resultJsonText(calculate(in.conditions), warnings, source)) << "a second run differs";
  expectRecord(calc, FloatJson::parse(text));
  expectShortestNumbers(text);
  expectTextOfTree(calc, warnings, source);
  // A second set of criteria, with the practice data of the design file, is compared only as text
  // against tree. The warnings are still those of the first calculation, which is harmless here
  // because both sides receive the same list.
  CalculationOptions residential;
  residential.criteria = Criteria::Residential;
  residential.practice = in.practice;
  expectTextOfTree(calculate(in.conditions, residential), warnings, source);
}

// The names the other outputs give the JSON's values are paths into it:
// the design values' list and the non-finite warnings' quantities.
TEST(ResultJsonPaths, EveryNamedPathExists) {
  const DesignInput in = readDesignFile(gw::testing::sourcePath("examples/retaining_wall_3m.txt"));
  ASSERT_TRUE(in.ok()) << in.error;
  const FloatJson j = FloatJson::parse(resultJsonText(calculate(in.conditions), {}, {"p", "x", {}}));
  for (const DesignValue& v : kAllValues) {
    EXPECT_TRUE(holds(j, v.path)) << v.path;
    EXPECT_EQ("conditions." + std::string(v.name), v.path);
  }
  const std::vector<std::string> paths = nonFinitePaths();
  // Guards the loop below, which would pass without checking anything if the list came back empty.
  EXPECT_GT(paths.size(), 50u);
  for (const std::string& path : paths) EXPECT_TRUE(holds(j, path)) << path;
  EXPECT_FALSE(holds(j, "normal.checks.eMax")) << "the test sees a wrong path";
}

INSTANTIATE_TEST_SUITE_P(Examples, ResultJson,
                         ::testing::Values("flat_backfill", "slope_backfill", "strong_earthquake", "retaining_wall_3m",
                                           "foundation_ground"));

// H = 0 and a weightless wall: infinities and NaNs as the three strings,
// read back as what they stand for.
TEST(ResultJsonNonFinite, InfinitiesAndNaNsAreStrings) {
  DesignConditions dc;
  dc.gamma_d = 18;
  dc.phi = 30;
  dc.B1 = 1;
  dc.B3 = -1;
  dc.Hw = 1;
  dc.N = 1.5f;
  // Must follow the assignments above and precede calculate, which takes the derived values from
  // `dc`.
  deriveValues(dc);  // N1 = 1 / 0, N2 = -1 / 0
  const Calculation calc = calculate(dc);
  const std::string text = resultJsonText(calc, {}, {"p", "x", {}});
  // Makes sure that all three strings really occur, so that the comparison below covers every
  // non-finite form.
  EXPECT_NE(std::string::npos, text.find("\"NaN\""));
  EXPECT_NE(std::string::npos, text.find("\"Infinity\""));
  EXPECT_NE(std::string::npos, text.find("\"-Infinity\""));
  expectRecord(calc, FloatJson::parse(text));
  expectTextOfTree(calc, {}, {"p", "x", {}});
  // These pairs pin the spelling, which reading back cannot: "10000000" and "1e+07" give the same
  // float. Negative zero keeps its sign and a decimal place.
  for (const auto& [v, want] : {std::pair{-0.0f, "-0.0"},
                                {1e7f, "1e+07"},
                                {1.1296e11f, "1.1296e+11"},
                                {3.6517096f, "3.6517096"},
                                {0.1f, "0.1"}}) {
    std::string got;
    writeJson(got, jsonNumber(v));
    EXPECT_EQ(want, got);
  }
}

}  // namespace
}  // namespace gw
