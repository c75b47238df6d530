// The studio's answers are the bytes the other programs give for the same
// design: the JSON result and the HTML report of gravity-wall-report (with
// the studio's name in them), its SVG figures, the report file of
// gravity-wall, and the least design, chart and answers file of
// gravity-wall-design. And the paths and methods it refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "design_file/design_file.h"
#include "studio/studio.h"
#include "support/program_in_folder.h"
#include "support/program_run.h"
#include "support/source_files.h"

namespace gw::studio {
namespace {

using namespace gw::testing;

// Equal texts; else where they part, not the whole of two long texts.
void expectSameText(const std::string& want, const std::string& got, const std::string& what) {
  if (want == got) return;
  std::size_t at = 0;
  while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
  const std::size_t from = at > 60 ? at - 60 : 0;
  ADD_FAILURE() << what << " differs at byte " << at << " of " << want.size() << " (got " << got.size()
                << "):\n want ..." << want.substr(from, 120) << "\n got  ..." << got.substr(from, 120);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

class StudioAnswers : public ProgramInFolder {
 protected:
  StudioAnswers()
      : ProgramInFolder(reportProgramPath()),
        studio_({readDesignFile(kWall).conditions, {}, "retaining_wall_3m.txt"}, 2) {}

  Answer get(const std::string& target) const { return studio_.answer({"GET", target, ""}); }
  Answer post(const std::string& target, const std::string& body) const {
    return studio_.answer({"POST", target, body});
  }
  // A program's standard output, which must succeed.
  std::string output(const std::string& program, std::vector<std::string> args) {
    RunOptions options;
    options.workDir = dir_;
    options.args = std::move(args);
    const ProgramRun r = runProgram(program, "", options);
    EXPECT_EQ(0, r.status) << r.err;
    return r.out;
  }

  Studio studio_;
};

TEST_F(StudioAnswers, TheReportProgramsBytes) {
  // The studio names the values that differ from its design as overrides,
  // in the order of the dialogue.
  const std::string json = output(reportProgramPath(), {kWall, "H=3.5", "B3=0.5", "--json", "-"});
  const Answer result = get("/api/result.json?B3=0.5&H=3.5D0");
  EXPECT_EQ(200, result.status);
  expectSameText(replaced(json, "gravity-wall-report", "gravity-wall-studio"), result.body, "result.json");
  EXPECT_EQ("retaining_wall_3m.json", result.fileName);
  // POST /api/calculate answers the same, as an answer rather than a download.
  const Answer posted = post("/api/calculate", R"({"B3": 0.5, "H": "3.5"})");
  EXPECT_TRUE(result.body == posted.body);
  EXPECT_EQ("", posted.fileName);

  const std::string html = output(reportProgramPath(), {kWall, "B3=0.5", "--html", "-"});
  expectSameText(replaced(html, "gravity-wall-report 1", "gravity-wall-studio 1"), get("/api/report.html?B3=0.5").body,
                 "report.html");

  output(reportProgramPath(), {kWall, "B3=0.5", "--svg-dir", "fig"});
  for (const std::string figure :
       {"section.svg", "wedges.svg", "p-omega.svg", "ground-reaction-normal.svg", "ground-reaction-seismic.svg"}) {
    const Answer svg = get("/api/" + figure + "?B3=0.5");
    EXPECT_EQ("image/svg+xml", svg.contentType);
    expectSameText(readFile(path("fig/" + figure)), svg.body, figure);
  }
}

// A criteria profile and its inputs, by their names in a query or a body:
// the bytes gravity-wall-report and gravity-wall-design give for --criteria
// and the same overrides.
TEST_F(StudioAnswers, ACriteriaProfileAsTheOtherProgramsGiveIt) {
  const std::vector<std::string> ground = {"c_f=5", "phi_f=32", "gamma_f1=18", "gamma_f2=17", "D_f=0.6"};
  // The design file, B3=0.5 with the embankment 2 m back (the second slip
  // plane through the heel then meets level ground), the ground, then the
  // options.
  const auto with = [&](std::vector<std::string> options) {
    std::vector<std::string> args = {kWall, "B3=0.5", "L=2"};
    args.insert(args.end(), ground.begin(), ground.end());
    args.insert(args.end(), options.begin(), options.end());
    return args;
  };
  const std::string query = "B3=0.5&L=2&D_f=0.6&c_f=5&phi_f=32&gamma_f2=17&gamma_f1=18&criteria=";
  const std::string json = output(reportProgramPath(), with({"--criteria", "road", "--json", "-"}));
  expectSameText(replaced(json, "gravity-wall-report", "gravity-wall-studio"),
                 get("/api/result.json?" + query + "road").body, "result.json, road");
  const Answer posted = post(
      "/api/calculate",
      R"({"criteria": "road", "B3": 0.5, "L": 2, "c_f": 5, "phi_f": "32", "gamma_f1": 18, "gamma_f2": 17, "D_f": "0.6"})");
  EXPECT_TRUE(get("/api/result.json?" + query + "road").body == posted.body);
  const std::string html = output(reportProgramPath(), with({"--criteria", "residential", "--html", "-"}));
  expectSameText(replaced(html, "gravity-wall-report 1", "gravity-wall-studio 1"),
                 get("/api/report.html?" + query + "residential").body, "report.html, residential");
  // The answers file keeps the inputs after the dialogue.
  const DesignInput read = parseDesign("answers.txt", get("/api/answers.txt?" + query + "road").body);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(0.6f, read.practice.D_f);
  EXPECT_EQ(32.0f, read.practice.phi_f);

  // A study under the profile.
  const std::string report =
      output(designProgramPath(), with({"--criteria", "road", "--vary", "B1=0.2:1.2:0.1", "--vary", "B2=0.3:0.8:0.1",
                                        "--minimize", "area", "--write-answers", "best.txt"}));
  const Answer study =
      post("/api/study", R"({"design": {"criteria": "road", "B3": 0.5, "L": 2, "c_f": 5, "phi_f": 32, "gamma_f1": 18,)"
                         R"( "gamma_f2": 17, "D_f": 0.6}, "vary": {"B1": "0.2:1.2:0.1", "B2": "0.3:0.8:0.1"}})");
  ASSERT_EQ(200, study.status) << study.body;
  const nlohmann::json j = nlohmann::json::parse(study.body);
  EXPECT_EQ(report, j["report"].get<std::string>());
  EXPECT_EQ(readFile(path("best.txt")), j["answers"].get<std::string>());
  EXPECT_EQ("road", j["result"]["practice"]["criteria"]);
}

// The page's change: one calculation answered with the result and the
// figures, the very bytes of /api/calculate and /api/figures, tagged with
// the request; a refused one tagged too, each field with its code.
TEST_F(StudioAnswers, AChangeIsAnsweredWithTheResultAndTheFigures) {
  const std::string design = R"("B3": 0.5, "criteria": "road", "c_f": "5")";
  const Answer change = post("/api/change", R"({"request": 41, )" + design + "}");
  ASSERT_EQ(200, change.status) << change.body;
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(change.body);
  EXPECT_EQ(41, j["request"]);
  EXPECT_EQ(nlohmann::ordered_json::parse(post("/api/calculate", "{" + design + "}").body), j["result"]);
  EXPECT_EQ(nlohmann::ordered_json::parse(post("/api/figures", "{" + design + "}").body), j["figures"]);

  const nlohmann::json refused = nlohmann::json::parse(post("/api/change", R"({"request": 42, "H": "1,5"})").body);
  EXPECT_EQ(42, refused["request"]);
  EXPECT_EQ("H", refused["field"]);
  EXPECT_EQ("decimalComma", refused["codes"]["H"]);
  for (const std::string body : {R"({"H": 3})", R"({"request": -1})", R"({"request": "7"})", R"({"request": 1.5})"}) {
    const Answer untagged = post("/api/change", body);
    EXPECT_EQ(400, untagged.status) << body;
    EXPECT_EQ("request", nlohmann::json::parse(untagged.body)["field"]) << body;
  }
}

// The answers file keeps the criteria and every profile input, and the page
// opens it through the reader of every program.
TEST_F(StudioAnswers, AnAnswersFileOpensWithItsCriteria) {
  const Answer saved = get("/api/answers.txt?B3=0.45&criteria=residential&KH_large=0.3&c_f=5&D_f=0.6");
  EXPECT_NE(std::string::npos, saved.body.find("KH_large=0.3\nc_f=5\nD_f=0.6\n# criteria=residential\n")) << saved.body;
  const Answer opened = post("/api/open?name=%E5%A3%81.txt", saved.body);
  ASSERT_EQ(200, opened.status) << opened.body;
  const nlohmann::json j = nlohmann::json::parse(opened.body);
  EXPECT_EQ("壁.txt", j["name"]);
  EXPECT_EQ(0.45, j["values"]["B3"].get<double>());
  EXPECT_EQ(17u, j["values"].size());
  EXPECT_EQ(0.3, j["practice"]["KH_large"].get<double>());
  EXPECT_TRUE(j["practice"]["phi_f"].is_null());
  EXPECT_EQ("residential", j["criteria"]);
  EXPECT_TRUE(nlohmann::json::parse(post("/api/open?name=w.txt", readFile(kWall)).body)["criteria"].is_null());
  const Answer broken = post("/api/open?name=short.txt", "18\n30\n");
  EXPECT_EQ(400, broken.status);
  EXPECT_NE(std::string::npos, nlohmann::json::parse(broken.body)["error"].get<std::string>().find("short.txt"));
}

// The words of the page: the inputs each criteria use, the bearing
// capacity's symbol and unit as the reports write them.
TEST_F(StudioAnswers, TheCriteriaNameTheirInputs) {
  const nlohmann::json start = nlohmann::json::parse(get("/api/design").body);
  std::map<std::string, nlohmann::json> criteria;
  for (const auto& c : start["criteria"]) criteria[c["key"]] = c;
  EXPECT_TRUE(criteria["classic"]["inputs"].empty());
  const auto uses = [&](const std::string& key, const std::string& name) {
    for (const auto& n : criteria[key]["inputs"])
      if (n == name) return true;
    return false;
  };
  EXPECT_FALSE(uses("road", "KH_large"));
  EXPECT_TRUE(uses("road", "c_f") && uses("road", "gamma_w"));
  EXPECT_TRUE(uses("residential", "KH_large"));
  EXPECT_EQ("V", criteria["road"]["bearing"]["symbol"]);
  EXPECT_EQ("kN/m", criteria["road"]["bearing"]["unit"]);
  EXPECT_EQ("q_max", criteria["residential"]["bearing"]["symbol"]);
  std::string symbols;
  for (const auto& c : start["checks"]) symbols += c["symbol"].get<std::string>() + " ";
  EXPECT_NE(std::string::npos, symbols.find("σc σt")) << symbols;
}

TEST_F(StudioAnswers, TheReportFileAndTheAnswersFile) {
  // The answers file of a design is read back as the same design, and
  // gravity-wall writes from it the studio's text report, byte for byte.
  const Answer answers = get("/api/answers.txt?B1=0.9&B3=0.35&KH=0.2");
  const DesignInput read = parseDesign("answers.txt", answers.body);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(0.35f, read.conditions.B3);
  EXPECT_EQ(0.2f, read.conditions.KH);
  std::string input = answers.body.substr(0, answers.body.size() - 2) + "1\nreport.txt\n";
  RunOptions options;
  options.workDir = dir_;
  ASSERT_EQ(0, runProgram(calculatorPath(), input, options).status);
  const Answer report = get("/api/report.txt?B1=0.9&B3=0.35&KH=0.2");
  EXPECT_EQ("text/plain; charset=Shift_JIS", report.contentType);
  expectSameText(readFile(path("report.txt")), report.body, "report.txt");
}

TEST_F(StudioAnswers, TheDesignProgramsLeastDesign) {
  const std::string report =
      output(designProgramPath(), {kWall, "--vary", "B1=0.2:2:0.05", "--vary", "B3=0:1.5:0.05", "--minimize", "area",
                                   "--chart", "chart.svg", "--write-answers", "best.txt"});
  const Answer study = post("/api/study", R"({"design": {"B1": 5}, "vary": {"B1": "0.2:2:0.05", "B3": "0:1.5:0.05"}})");
  ASSERT_EQ(200, study.status) << study.body;
  const nlohmann::json j = nlohmann::json::parse(study.body);
  EXPECT_EQ(report, j["report"].get<std::string>());
  expectSameText(readFile(path("chart.svg")), j["chart"].get<std::string>(), "chart");
  EXPECT_EQ(readFile(path("best.txt")), j["answers"].get<std::string>());
  EXPECT_EQ(1147, j["designs"].get<int>());
  // The least design of main's tie rule: B1 = 0.4, B3 = 0.85.
  EXPECT_EQ(142, j["design"].get<int>());
  EXPECT_EQ(0.85, j["varied"]["B3"].get<double>());
  EXPECT_TRUE(j["found"].get<bool>());
  EXPECT_EQ(j["result"]["governing"]["check"], "sliding");
  // Over one value there is no chart.
  const Answer line = post("/api/study", R"({"vary": {"B3": "0:1.5:0.05"}, "objective": "weight"})");
  EXPECT_TRUE(nlohmann::json::parse(line.body)["chart"].is_null());
  // A sweep that changes no dimension has no least design, and no answers file.
  const std::string same = output(designProgramPath(), {kWall, "--vary", "KH=0:0.3:0.05", "--minimize", "area"});
  const nlohmann::json kh = nlohmann::json::parse(post("/api/study", R"({"vary": {"KH": "0:0.3:0.05"}})").body);
  EXPECT_EQ(same, kh["report"].get<std::string>());
  EXPECT_FALSE(kh["found"].get<bool>());
  EXPECT_TRUE(kh["sameSection"].get<bool>());
  EXPECT_TRUE(kh["answers"].is_null());
}

TEST_F(StudioAnswers, StudiesThatAreRefused) {
  struct Case {
    std::string body;
    std::string field;
    std::string error;
  };
  const Case cases[] = {
      {R"({"vary": {"B1": "0:100:0.0001"}})", "vary", "the study has 1000001 designs, more than 1000000"},
      {R"({"vary": {}})", "vary", R"(give the design values to vary, {"B1": "0.2:2:0.05"})"},
      {R"({"objective": "area"})", "vary", R"(give the design values to vary, {"B1": "0.2:2:0.05"})"},
      {R"({"vary": ["B1=0:1:0.1"]})", "vary", R"(give an object of ranges, {"B1": "0.2:2:0.05"}, not an array)"},
      {R"({"vary": {"B1": "0:1:0"}})", "vary.B1", "--vary B1=0:1:0: the step must be greater than 0"},
      {R"({"vary": {"B": "0:1:0.1"}})", "vary.B",
       "--vary B=0:1:0.1: B is derived from the other values and cannot be varied; the names are gamma_d, phi, mu, "
       "C, Qa, Qae, gamma_c, q, KH, H, B1, B2, B3, Hw, L, N, Ho"},
      {R"({"vary": {"B1": 1}})", "vary.B1", "give the range as a string FROM:TO:STEP, not a number"},
      {R"({"vary": {"B1": "0:1:0.1"}, "objective": "cost"})", "objective", R"(give "area" or "weight")"},
      {R"({"vary": {"B1": "0:1:0.1"}, "design": {"H": "x"}})", "design.H",
       "the value is not a number: Bad real number"},
      {R"({"vary": {"B1": "0:1:0.1"}, "jobs": 4})", "jobs",
       "unknown name jobs; the names are design, vary and objective"},
      {R"({"vary": {"B1": "0:1:0.1"}, "design": {"criteria": "road", "c_f": 5}})", "design.phi_f",
       "the road criteria need the foundation ground for their bearing-capacity check: give phi_f (friction angle of "
       "the foundation ground)"},
  };
  for (const Case& c : cases) {
    const Answer a = post("/api/study", c.body);
    EXPECT_EQ(400, a.status) << c.body;
    const nlohmann::json j = nlohmann::json::parse(a.body);
    EXPECT_EQ(c.field, j["field"].get<std::string>()) << c.body;
    EXPECT_EQ(c.field + ": " + c.error, j["error"].get<std::string>()) << c.body;
  }
}

TEST_F(StudioAnswers, PathsAndMethods) {
  EXPECT_EQ(404, get("/api/nothing").status);
  EXPECT_EQ(404, get("/etc/passwd").status);
  const Answer wrong = get("/api/calculate");
  EXPECT_EQ(405, wrong.status);
  EXPECT_EQ("POST", wrong.allow);
  EXPECT_EQ("GET, HEAD", post("/api/report.txt", "").allow);
  EXPECT_EQ("GET, HEAD", post("/", "").allow);
  const Answer page = get("/");
  EXPECT_EQ("text/html; charset=utf-8", page.contentType);
  EXPECT_NE(std::string::npos, page.body.find("<script type=\"module\" src=\"/studio.js\"></script>"));
  for (const std::string file : {"/studio.js", "/state.js", "/form.js", "/results.js", "/study.js", "/studio.css"})
    EXPECT_EQ(200, get(file).status) << file;
  // HEAD as GET: the server leaves the body out.
  EXPECT_EQ(page.body, studio_.answer({"HEAD", "/", ""}).body);

  const nlohmann::json start = nlohmann::json::parse(get("/api/design").body);
  EXPECT_EQ("retaining_wall_3m.txt", start["design"]);
  EXPECT_EQ(21u, start["values"].size());
  EXPECT_EQ("盛土勾配 1 : N", start["values"][18]["japanese"]);
  EXPECT_EQ("internal friction angle (°)", start["values"][1]["english"]);

  const Answer bad = get("/api/report.txt?H=x&q=1");
  EXPECT_EQ(400, bad.status);
  EXPECT_EQ("H", nlohmann::json::parse(bad.body)["field"]);
  const nlohmann::json twice = nlohmann::json::parse(post("/api/calculate", R"({"H": 1, "H": 2})").body);
  EXPECT_EQ("H", twice["field"]);
  EXPECT_EQ("twice", twice["codes"]["H"]);
  EXPECT_TRUE(Studio::takesLong({"POST", "/api/study?x", ""}));
  EXPECT_FALSE(Studio::takesLong({"POST", "/api/calculate", ""}));
}

TEST(ContentDisposition, NamesBeyondAsciiAreEncoded) {
  Answer a;
  a.fileName = "壁 \"1\".html";
  EXPECT_EQ("inline; filename=\"___ _1_.html\"; filename*=UTF-8''%E5%A3%81%20%221%22.html", contentDisposition(a));
  a.fileName = "wall-report.txt";
  a.download = true;
  EXPECT_EQ("attachment; filename=\"wall-report.txt\"; filename*=UTF-8''wall-report.txt", contentDisposition(a));
}

}  // namespace
}  // namespace gw::studio
