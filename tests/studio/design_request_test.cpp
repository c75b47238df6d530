// A request's design values, read as the dialogue reads a typed answer,
// from a JSON body or a query string; and every way a request can be wrong,
// each named at its field.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "design_file/design_file.h"
#include "studio/design_request.h"
#include "studio/request_value.h"
#include "support/float_values.h"
#include "support/program_run.h"

namespace gw::studio {
namespace {

using gw::testing::bitsOf;

DesignConditions example() { return readDesignFile(gw::testing::sourcePath("examples/flat_backfill.txt")).conditions; }

DesignRequest fromJson(const std::string& body) {
  const RequestRead read = readJsonObject(body);
  EXPECT_TRUE(read.ok()) << body << ": " << read.error;
  return readDesignRequest(read.value, example());
}

// What B3 becomes, given as JSON. The value is read from the text it is
// written as, never through a double: the decimal just above the midpoint
// of two floats rounds up, where the double nearest it (the midpoint
// itself) would round to even, down.
struct ValueCase {
  std::string json;
  float want;
};
const ValueCase kValueCases[] = {
    {R"("1.5D2")", 150.0f},
    {R"("1.5+3")", 1500.0f},
    {R"("  0.3 ")", 0.3f},
    {R"("-")", -0.0f},
    {R"(0.3)", 0.3f},
    {R"(-0.0)", -0.0f},
    {R"(1e39)", std::numeric_limits<float>::infinity()},
    {R"(1.0000000596046447753906250000001)", 1.00000012f},
    {R"("1.0000000596046447753906250000001")", 1.00000012f},
    {R"(16777217)", 16777216.0f},
    {R"(123456789012345678901234567890)", 1.2345679e29f},
};

TEST(DesignRequest, ValuesAreReadAsTheDialogueReadsThem) {
  for (const ValueCase& c : kValueCases) {
    const DesignRequest r = fromJson(R"({"B3": )" + c.json + "}");
    ASSERT_TRUE(r.ok()) << c.json << ": " << r.errors[0].message;
    EXPECT_EQ(bitsOf(c.want), bitsOf(r.conditions.B3)) << c.json << " gave " << r.conditions.B3;
  }
}

// A field holds one number. The dialogue reads the first item of a line and
// drops the rest; a form that showed "1,5" and calculated 1 would say
// nothing of it, so the studio refuses every text of more than one item.
TEST(DesignRequest, AFieldHoldsOneNumber) {
  const std::pair<std::string, std::string> refused[] = {
      {"1,5", "decimalComma"}, {"-0,25", "decimalComma"}, {" 1,5 ", "decimalComma"},
      {"1/5", "oneNumber"},    {"3 4", "oneNumber"},      {"2*7.5", "oneNumber"},
      {"1,", "oneNumber"},     {"1.5x", "notNumber"},     {"", "missing"},
  };
  for (const auto& [text, code] : refused) {
    const DesignRequest r = fromJson(R"({"B1": ")" + text + R"("})");
    ASSERT_EQ(1u, r.errors.size()) << text;
    EXPECT_EQ("B1", r.errors[0].field) << text;
    EXPECT_EQ(code, r.errors[0].code) << text;
  }
  EXPECT_EQ("one number, with a period as the decimal point: 1,5", fromJson(R"({"H": "1,5"})").errors[0].message);
  EXPECT_EQ("decimalComma", fromJson(R"({"criteria": "road", "c_f": "5,5"})").errors[0].code);
}

TEST(DesignRequest, UnnamedValuesAreTheStartDesignsAndDerivedValuesFollow) {
  const DesignRequest r = fromJson(R"({"B1": "1.5", "H": 6, "noHeelTension": true})");
  ASSERT_TRUE(r.ok());
  DesignConditions want = example();
  want.B1 = 1.5f;
  want.H = 6;
  EXPECT_EQ(bitsOf(want.gamma_d), bitsOf(r.conditions.gamma_d));
  EXPECT_EQ(bitsOf(3.0f), bitsOf(r.conditions.B));  // 1.5 + 0.5 + 1
  EXPECT_EQ(bitsOf(0.25f), bitsOf(r.conditions.N1));
  EXPECT_TRUE(r.options.noHeelTension);
  EXPECT_FALSE(fromJson(R"({"noHeelTension": "false"})").options.noHeelTension);
}

TEST(DesignRequest, AQueryGivesTheSameDesignAsItsJson) {
  const RequestRead query = readQuery("H=6&B3=1.5D2&&q=1.5%2B3&phi=%2035");
  ASSERT_TRUE(query.ok()) << query.error;
  const DesignRequest fromQuery = readDesignRequest(query.value, example());
  const DesignRequest json = fromJson(R"({"H": 6, "B3": "1.5D2", "q": "1.5+3", "phi": " 35"})");
  ASSERT_TRUE(fromQuery.ok() && json.ok());
  for (float DesignConditions::*field : {&DesignConditions::H, &DesignConditions::B3, &DesignConditions::q,
                                         &DesignConditions::phi, &DesignConditions::B})
    EXPECT_EQ(bitsOf(json.conditions.*field), bitsOf(fromQuery.conditions.*field));
  EXPECT_EQ(1500.0f, fromQuery.conditions.q);
}

// The criteria and the profile inputs as gravity-wall-report takes them:
// the inputs not named are the start design's, and null or a blank string
// leaves one not given.
TEST(DesignRequest, CriteriaAndProfileInputs) {
  PracticeInputs start;
  start.gamma_w = 10.0f;
  start.D_f = 1.0f;
  const RequestRead read = readJsonObject(
      R"({"criteria": "road", "c_f": "5", "phi_f": 30, "gamma_w": null, "D_f": " ", "KH_large": "0.3"})");
  ASSERT_TRUE(read.ok());
  const DesignRequest r = readDesignRequest(read.value, example(), start);
  ASSERT_TRUE(r.ok()) << r.errors[0].message;
  EXPECT_EQ(Criteria::Road, r.options.criteria);
  const PracticeInputs& p = r.options.practice;
  EXPECT_EQ(5.0f, p.c_f);
  EXPECT_EQ(30.0f, p.phi_f);
  EXPECT_EQ(0.3f, p.KH_large);
  EXPECT_FALSE(p.gamma_w || p.D_f || p.gamma_f1);
  EXPECT_EQ(Criteria::Classic, fromJson("{}").options.criteria);
  // gravity-wall-design refuses the classic rule under a profile.
  const DesignRequest both = fromJson(R"({"criteria": "residential", "noHeelTension": true})");
  ASSERT_EQ(1u, both.errors.size());
  EXPECT_EQ("noHeelTension", both.errors[0].field);
  // The residual level within the wall's height, as the answers file has it.
  EXPECT_EQ(1.0f, fromJson(R"({"criteria": "road", "Hr": 1})").options.practice.Hr);
  const DesignRequest high = fromJson(R"({"Hr": "2", "H": 1.5})");
  ASSERT_EQ(1u, high.errors.size());
  EXPECT_EQ("Hr", high.errors[0].field);
  EXPECT_EQ(residualLevelError(high.options.practice, 1.5f), high.errors[0].message);
  EXPECT_FALSE(high.errors[0].message.empty());
}

// The title block's texts as an answers file reads them: those not named
// are the start design's, null empties one, the blanks around are dropped.
TEST(DesignRequest, TitleTexts) {
  TitleBlock start;
  start.project = "県道 1 号";
  start.author = "A";
  const RequestRead read = readJsonObject(R"({"station": "  No.12+5 ", "author": null, "date": "2026-12-18"})");
  ASSERT_TRUE(read.ok());
  const DesignRequest r = readDesignRequest(read.value, example(), {}, "", start);
  ASSERT_TRUE(r.ok()) << r.errors[0].message;
  EXPECT_EQ("県道 1 号", r.title.project);
  EXPECT_EQ("No.12+5", r.title.station);
  EXPECT_EQ("", r.title.author);
  EXPECT_EQ("2026-12-18", r.title.date);
}

// Every field that is wrong is named, each with its reason.
TEST(DesignRequest, EveryWrongFieldIsNamed) {
  const std::string names = "the names are gamma_d, phi, mu, C, Qa, Qae, gamma_c, q, KH, H, B1, B2, B3, Hw, L, N, Ho";
  const std::string more =
      "; for the criteria profiles gamma_w, KH_large, c_f, phi_f, gamma_f1, gamma_f2, D_f, sigma_ck, Df_eff, "
      "Nc_normal, Nq_normal, Ngamma_normal, Nc_seismic, Nq_seismic, Ngamma_seismic, embedment_class, base_soil, "
      "gamma_sat, Hr, layer2_depth, layer2_gamma, layer2_phi, layer2_c; "
      "criteria, "
      "noHeelTension; for the title block project, section_name, station, author, checker, date";
  const DesignRequest r = fromJson(
      R"({"B3": "1.5x", "H": [1], "Hx": 1, "B": 2, "phi": "", "mu": ",", "KH": null, "noHeelTension": 1, "q": "1e",)"
      R"( "": 0, "criteria": "bridge", "c_f": "5x", "phi_f": [30], "author": 3, "station": "No.1\t+20"})");
  const std::vector<FieldError> want = {
      {"B3", "the value is not a number: Bad real number"},
      {"H", "give a number or a string, not an array"},
      {"Hx", "unknown name Hx; " + names + more},
      {"B", "B is derived from the other values and cannot be set; " + names},
      {"phi", "the value is missing"},
      {"mu", "the value is missing"},
      {"KH", "give a number or a string, not null"},
      {"noHeelTension", "give true or false"},
      {"q", "the value is not a number: Bad real number"},
      {"", "unknown name (none); " + names + more},
      {"criteria", "give classic, road, residential"},
      {"c_f", "the value is not a number: Bad real number"},
      {"phi_f", "give a number, a string or null, not an array"},
      {"author", "give a string or null, not a number"},
      {"station", "the text holds a control character"},
  };
  ASSERT_EQ(want.size(), r.errors.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(want[i].field, r.errors[i].field);
    EXPECT_EQ(want[i].message, r.errors[i].message) << want[i].field;
  }
}

TEST(DesignRequest, BodiesThatAreNoDesign) {
  struct Case {
    std::string body;
    std::string error;
  };
  const Case cases[] = {
      {"",
       "malformed JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of "
       "input; expected '[', '{', or a literal"},
      {R"({"H": 1,})",
       "malformed JSON: parse error at line 1, column 9: syntax error while parsing object key - "
       "unexpected '}'; expected string literal"},
      {"[1, 2]", "the body is an array, not a JSON object"},
      {"6", "the body is a number, not a JSON object"},
      {R"({"H": 1, "H": 2})", "the name H is given twice"},
      {R"({"a": [[[[[[[[1]]]]]]]]})", "the JSON is nested more than 8 levels"},
      {"{\"H\": \"\xff\"}",
       "malformed JSON: parse error at line 1, column 8: syntax error while parsing value - "
       "invalid string: ill-formed UTF-8 byte; last read: '\"\xff'"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error, readJsonObject(c.body).error) << c.body;
  EXPECT_EQ("the query part H=%4 has a % not followed by two hexadecimal digits", readQuery("B1=1&H=%4").error);
  EXPECT_EQ("the name H is given twice", readQuery("H=1&H=2").error);
  // A name given twice is named, with the objects it is in.
  EXPECT_EQ("H", readQuery("H=1&H=2").field);
  EXPECT_EQ("H", readJsonObject(R"({"H": 1, "H": 2})").field);
  EXPECT_EQ("design.B1", readJsonObject(R"({"vary": {"B1": "0:1:0.1"}, "design": {"B1": 1, "B1": 2}})").field);
}

}  // namespace
}  // namespace gw::studio
