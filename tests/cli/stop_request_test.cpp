// A request to stop (Ctrl-C, SIGTERM, SIGHUP) at each stage of the
// companion programs: the status of the signal, one line saying what was
// kept, the earlier files untouched and no temporary file. Each stage is
// reached on an event: the line the program prints there when GW_STOP_AT
// names it (it then waits for the request), or a temporary file that
// appears in the folder.
#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/program_in_folder.h"
#include "support/program_run.h"
#include "support/source_files.h"

namespace gw {
namespace {

using namespace gw::testing;

struct StageCase {
  std::string stage;
  int signal;
  std::string said;  // the line after the program's name that ends the run
};

RunOptions stoppedAt(const std::string& stage, int signal) {
  return {.prefix = {"/usr/bin/env", "GW_STOP_AT=" + stage},
          .interruptWhenErrHas = "at stage " + stage + ", waiting for a stop request\n",
          .interruptSignal = signal};
}

bool temporary(const std::string& name) { return name.find(".tmp") != std::string::npos; }

// A folder whose earlier files a stopped run must leave as they were.
class StoppedRun : public ProgramInFolder {
 protected:
  using ProgramInFolder::ProgramInFolder;

  void placeEarlier(const std::vector<std::string>& names) {
    earlier_.clear();
    for (const std::string& name : names) {
      earlier_[name] = "earlier " + name + "\n";
      writeFile(path(name), earlier_[name]);
    }
  }
  // The earlier files as they were, and beside them only `added`.
  void expectLeftAsItWas(const std::vector<std::string>& added, const std::string& what) {
    std::vector<std::string> want = added;
    for (const auto& [name, bytes] : earlier_) {
      want.push_back(name);
      EXPECT_EQ(bytes, readFile(path(name))) << what;
    }
    std::sort(want.begin(), want.end());
    EXPECT_EQ(want, files()) << what;
  }
  void clear() {
    for (const std::string& name : files()) std::filesystem::remove_all(path(name));
  }

  std::map<std::string, std::string> earlier_;
};

class StoppedDesign : public StoppedRun {
 protected:
  StoppedDesign() : StoppedRun(designProgramPath()) {}
};

// Before the study nothing is written; from the end of the study on, its
// rows are kept as a partial CSV under a name no file has (an earlier
// partial study is kept too).
TEST_F(StoppedDesign, AtEachStage) {
  const std::string nothing = "interrupted; nothing written";
  const std::string rows =
      "interrupted after 8 of 8 designs; old.partial-2.csv holds their rows, a partial study; old.csv is left as it "
      "was";
  const std::vector<StageCase> stages = {
      {"design", SIGINT, nothing}, {"outputs", SIGTERM, nothing}, {"study", SIGHUP, nothing}, {"chart", SIGINT, rows},
      {"findings", SIGTERM, rows}, {"writing", SIGHUP, rows},     {"publish", SIGINT, rows},
  };
  for (const StageCase& c : stages) {
    placeEarlier({"old.csv", "old.partial.csv", "c.svg", "best.txt"});
    const ProgramRun r = run({kWall, "--vary", "B1=0.5:2:0.5", "--vary", "B3=0:1:1", "--csv", "old.csv", "--chart",
                              "c.svg", "--minimize", "area", "--write-answers", "best.txt"},
                             stoppedAt(c.stage, c.signal));
    ASSERT_FALSE(r.timedOut) << c.stage;
    EXPECT_EQ(128 + c.signal, r.status) << c.stage << ": " << r.err;
    EXPECT_EQ("", r.out) << c.stage;
    EXPECT_TRUE(r.err.ends_with("\ngravity-wall-design: " + c.said + "\n")) << r.err;
    const bool kept = c.said == rows;
    expectLeftAsItWas(kept ? std::vector<std::string>{"old.partial-2.csv"} : std::vector<std::string>{}, c.stage);
    if (kept) {
      const std::string csv = readFile(path("old.partial-2.csv"));
      EXPECT_EQ(9, std::count(csv.begin(), csv.end(), '\n')) << "the header and the 8 rows";
    }
    clear();
  }
}

// A table of standard sections keeps nothing of a stopped run: each output
// is one whole table, figure or project, or none.
TEST_F(StoppedDesign, StandardSectionsAtEachStage) {
  const std::string nothing = "interrupted; nothing written";
  const std::vector<StageCase> stages = {
      {"design", SIGINT, nothing},   {"outputs", SIGTERM, nothing}, {"study", SIGHUP, nothing},
      {"findings", SIGINT, nothing}, {"writing", SIGTERM, nothing}, {"publish", SIGHUP, nothing},
  };
  for (const StageCase& c : stages) {
    placeEarlier({"t.csv", "t.svg", "t.toml"});
    const ProgramRun r =
        run({kWall, "--standard-sections", "H=2:3:1", "--vary", "B1=0.1H:0.4H:0.1", "--minimize", "area", "--csv",
             "t.csv", "--json", "t.json", "--figure", "t.svg", "--write-project", "t.toml"},
            stoppedAt(c.stage, c.signal));
    ASSERT_FALSE(r.timedOut) << c.stage;
    EXPECT_EQ(128 + c.signal, r.status) << c.stage << ": " << r.err;
    EXPECT_EQ("", r.out) << c.stage;
    EXPECT_TRUE(r.err.ends_with("\ngravity-wall-design: " + c.said + "\n")) << r.err;
    expectLeftAsItWas({}, c.stage);
    clear();
  }
}

// The moment its outputs are opened, seen as a temporary file appearing:
// the study stops at once or soon after, and nothing of the run stays but
// its partial rows.
TEST_F(StoppedDesign, AsItsTemporaryFileAppears) {
  placeEarlier({"big.csv"});
  const auto temporaryAppeared = [this] {
    const std::vector<std::string> names = files();
    return std::any_of(names.begin(), names.end(), temporary);
  };
  const ProgramRun r = run({kWall, "--vary", "H=2:8:0.002", "--vary", "B3=0:1:0.001", "--csv", "big.csv"},
                           {.interruptWhen = temporaryAppeared, .interruptSignal = SIGTERM});
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(143, r.status) << r.err;
  EXPECT_TRUE(r.err.starts_with("gravity-wall-design: interrupted")) << r.err;
  std::vector<std::string> names = files();
  EXPECT_EQ(0, std::count_if(names.begin(), names.end(), temporary)) << r.err;
  std::erase(names, "big.partial.csv");  // there when designs were done
  EXPECT_EQ(std::vector<std::string>{"big.csv"}, names);
  EXPECT_EQ(earlier_["big.csv"], readFile(path("big.csv")));
}

class StoppedReport : public StoppedRun {
 protected:
  StoppedReport() : StoppedRun(reportProgramPath()) {}
};

// Every output, a folder of figures still to be made among them, and the
// report that would be announced on standard output.
TEST_F(StoppedReport, AtEachStage) {
  const std::string nothing = "interrupted; nothing written";
  const std::vector<StageCase> stages = {
      {"design", SIGINT, nothing},  {"calculation", SIGTERM, nothing}, {"figures", SIGHUP, nothing},
      {"outputs", SIGINT, nothing}, {"writing", SIGTERM, nothing},     {"publish", SIGHUP, nothing},
  };
  const std::vector<std::vector<std::string>> commands = {
      {kFlat, "--json", "r.json", "--html", "r.html", "--dxf", "r.dxf", "--svg-dir", "fig"},
      {kFlat},  // flat_backfill.html, announced
  };
  for (const std::vector<std::string>& args : commands) {
    for (const StageCase& c : stages) {
      placeEarlier({"r.json", "r.html", "flat_backfill.html"});
      const ProgramRun r = run(args, stoppedAt(c.stage, c.signal));
      ASSERT_FALSE(r.timedOut) << c.stage;
      EXPECT_EQ(128 + c.signal, r.status) << c.stage << ": " << r.err;
      EXPECT_EQ("", r.out) << c.stage;
      EXPECT_TRUE(r.err.ends_with("\ngravity-wall-report: " + c.said + "\n")) << r.err;
      expectLeftAsItWas({}, c.stage + " with " + std::to_string(args.size()) + " arguments");
      clear();
    }
  }
}

class StoppedStudio : public StoppedRun {
 protected:
  StoppedStudio() : StoppedRun(studioProgramPath()) {}
};

// Before it serves, a stop request ends the studio with the status of its
// signal; once it serves, it is the studio's way to end (status 0).
TEST_F(StoppedStudio, BeforeItServes) {
  const std::string notStarted = "interrupted; the studio did not start";
  const std::vector<StageCase> stages = {
      {"design", SIGHUP, notStarted}, {"listen", SIGINT, notStarted}, {"serve", SIGTERM, notStarted}};
  for (const StageCase& c : stages) {
    const ProgramRun r = run({kWall, "--port", "0", "--no-browser"}, stoppedAt(c.stage, c.signal));
    ASSERT_FALSE(r.timedOut) << c.stage;
    EXPECT_EQ(128 + c.signal, r.status) << c.stage << ": " << r.err;
    EXPECT_EQ("", r.out) << c.stage;
    EXPECT_TRUE(r.err.ends_with("\ngravity-wall-studio: " + c.said + "\n")) << r.err;
  }
  for (int signal : {SIGTERM, SIGHUP}) {
    const ProgramRun r = run({kWall, "--port", "0", "--no-browser"},
                             {.interruptWhenOutHas = "; Ctrl-C ends it.\n", .interruptSignal = signal});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_TRUE(r.out.ends_with("\nThe studio has ended.\n")) << r.out;
  }
  EXPECT_EQ(std::vector<std::string>{}, files());
}

}  // namespace
}  // namespace gw
