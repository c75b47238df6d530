// The governing check of a design as every output names it: the JSON
// result, the HTML verdict summary, the study's CSV row and the report of
// the least design, for designs where rules once differed between them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/program_in_folder.h"
#include "support/program_run.h"

namespace gw {
namespace {

using namespace gw::testing;

class GoverningCheck : public ProgramInFolder {
 protected:
  GoverningCheck() : ProgramInFolder(reportProgramPath()) {}
};

struct AgreementCase {
  const char* what;
  const char* design;
  std::vector<std::string> overrides;
  const char* governing;  // as the CSV names it
  const char* htmlRow;    // the start of the governing row of the HTML summary
  const char* B2;         // the design's crest width
};

const AgreementCase kAgreementCases[] = {
    {"the wall floats in front water",
     "examples/retaining_wall_3m.txt",
     {"Hw=2", "gamma_c=2"},
     "buoyancy_normal",
     "<tr class=\"governing\"><td></td><td>浮力</td>",
     "0.6"},
    {"the resultant beyond the band on the heel side, printed O,K",
     "examples/flat_backfill.txt",
     {"B1=5", "B2=0.05", "Hw=3", "q=0"},
     "overturning_normal",
     "<tr class=\"governing\"><td>常時</td><td>転倒</td>",
     "0.05"},
    {"no friction: Fs = 0, an infinite ratio",
     "examples/flat_backfill.txt",
     {"mu=0", "C=0", "KH=0.2"},
     "sliding_normal",
     "<tr class=\"governing\"><td>常時</td><td>滑動</td>",
     "0.5"},
    {"every check passes",
     "examples/flat_backfill.txt",
     {},
     "sliding_seismic",
     "<tr class=\"governing\"><td>地震時</td><td>滑動</td>",
     "0.5"},
};

TEST_F(GoverningCheck, TheSameInEveryOutput) {
  for (const AgreementCase& c : kAgreementCases) {
    std::vector<std::string> args{sourcePath(c.design)};
    args.insert(args.end(), c.overrides.begin(), c.overrides.end());

    std::vector<std::string> report = args;
    report.insert(report.end(), {"--json", "r.json", "--html", "r.html"});
    ASSERT_EQ(0, run(report).status) << c.what;
    const auto json = nlohmann::json::parse(readFile(path("r.json")));
    EXPECT_EQ(c.governing,
              json["governing"]["check"].get<std::string>() + "_" + json["governing"]["condition"].get<std::string>())
        << c.what;
    EXPECT_NE(std::string::npos, readFile(path("r.html")).find(c.htmlRow)) << c.what;

    // A study of the one design: its B2 "varied" over that value alone.
    std::vector<std::string> study{sourcePath(c.design)};
    for (const std::string& o : c.overrides)
      if (!o.starts_with("B2=")) study.push_back(o);
    study.insert(study.end(),
                 {"--vary", std::string("B2=") + c.B2 + ":" + c.B2 + ":1", "--csv", "c.csv", "--minimize", "area"});
    const ProgramRun s = runProgram(designProgramPath(), "", {.workDir = dir_, .args = study});
    ASSERT_NE(2, s.status) << c.what << ": " << s.err;
    const std::string csv = readFile(path("c.csv"));
    EXPECT_NE(std::string::npos, csv.find(std::string(",") + c.governing + ",")) << c.what << "\n" << csv;
    EXPECT_NE(std::string::npos, s.out.find(std::string("\ngoverning: ") + c.governing + ", margin ")) << c.what << "\n"
                                                                                                       << s.out;
  }
}

}  // namespace
}  // namespace gw
