// The study engine against the ordinary calculation: every value it gives
// for a design is the one calculate() gives, bit for bit, whatever the
// sweep keeps from design to design and however many threads run it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/warnings.h"
#include "design_file/design_file.h"
#include "json/result_json.h"
#include "model/derived_values.h"
#include "model/design_values.h"
#include "model/fpu_control.h"
#include "study/design_evaluator.h"
#include "study/study_csv.h"
#include "study/study_runner.h"
#include "support/program_run.h"

namespace gw {
namespace {

using gw::testing::sourcePath;

struct Study {
  const char* design;
  std::vector<std::string> vary;
  const char* what;
};

const Study kStudies[] = {
    {"examples/retaining_wall_3m.txt", {"B1=0.2:2:0.1", "B2=0.3:1.2:0.1"}, "the searches kept throughout"},
    {"examples/retaining_wall_3m.txt",
     {"B1=0.4:1.6:0.2", "B3=0:1.5:0.05"},
     "the heel fastest: kept searches come round"},
    {"examples/slope_backfill.txt", {"H=3:7:0.25", "B3=0:2:0.1"}, "an embankment, every search new"},
    {"examples/flat_backfill.txt", {"Hw=0:2:0.5", "q=0:20:5", "KH=0.1:0.3:0.05"}, "water, surcharge, earthquake"},
    {"examples/strong_earthquake.txt", {"phi=25:40:1", "B3=0:1:0.25"}, "the friction angle"},
    {"tests/golden/distant_embankment.in", {"L=0:12:1", "Ho=0:3:0.5", "B1=0.5:1.5:0.5"}, "where the planes meet"},
    {"tests/golden/steep_friction.in", {"H=6:8:0.1", "B3=2:3:0.25"}, "no fall before omega 80"},
    {"examples/flat_backfill.txt", {"H=0:1:0.25", "gamma_d=0:18:9", "Hw=0:1:1"}, "no wall, no soil: NaN and infinity"},
    {"examples/flat_backfill.txt", {"phi=45:60:5", "B3=0:1:0.5", "B1=1:1:1"}, "a pole of the thrust formula"},
};

DesignConditions baseOf(const Study& s) {
  const DesignInput d = readDesignFile(sourcePath(s.design));
  EXPECT_TRUE(d.ok()) << d.error;
  return d.conditions;
}

StudyGrid gridOf(const std::vector<std::string>& vary, std::uint64_t max = 100'000) {
  std::vector<VaryRange> ranges;
  for (const std::string& v : vary) {
    const VaryParse p = parseVary(v);
    EXPECT_TRUE(p.ok()) << p.error;
    ranges.push_back(p.range);
  }
  const GridPlan plan = planGrid(ranges, max);
  EXPECT_TRUE(plan.ok()) << plan.error;
  return plan.grid;
}

DesignConditions designAt(const DesignConditions& base, const StudyGrid& grid, std::uint64_t index) {
  DesignConditions dc = base;
  grid.apply(grid.position(index), dc);
  deriveValues(dc);
  return dc;
}

// Every value of the record as the shortest decimal of its float: equal
// texts are equal bits (but for the payload of a NaN).
std::string recordText(const Calculation& calc, bool withRows) {
  nlohmann::ordered_json j = resultJson(calc, {}, {"test", "design", {}});
  if (!withRows)
    for (const char* condition : {"normal", "seismic"}) j[condition]["wedge"].erase("rows");
  std::string text;
  writeJson(text, j);
  return text;
}

// The codes of the warnings, each once, in the order of the codes.
std::string codesOf(const std::vector<Warning>& warnings) {
  std::string codes;
  for (unsigned bit = 0; bit < 32; ++bit)
    for (const Warning& w : warnings)
      if (static_cast<unsigned>(w.code) == bit) {
        if (!codes.empty()) codes += ' ';
        codes += warningCodeName(w.code);
        break;
      }
  return codes;
}

// A random sample of each study, the first and the last design among them.
std::vector<bool> sample(std::uint64_t size, std::mt19937& random) {
  std::vector<bool> chosen(size);
  chosen.front() = chosen.back() = true;
  for (int i = 0; i < 40; ++i) chosen[std::uniform_int_distribution<std::uint64_t>(0, size - 1)(random)] = true;
  return chosen;
}

struct CsvRows {
  std::size_t csvSize = 0;  // the bytes the threaded run wrote
  std::size_t read = 0;     // the bytes its rows, one per design, took
};

// The CSV rows of a threaded run: each chosen design's row is the one
// calculate() gives for it.
CsvRows expectChosenCsvRows(const DesignConditions& base, const StudyGrid& grid, const CalculationOptions& options,
                            const std::vector<bool>& chosen, const std::string& what) {
  StudyPlan plan{base, &grid, options, Objective::Area, true, nullptr, 2};
  std::string csv;
  runStudy(plan, {.writeRows = [&](std::string_view rows) { csv += rows; }});
  std::size_t start = 0;
  for (std::uint64_t i = 0; i < grid.size(); ++i) {
    const std::size_t end = csv.find("\r\n", start) + 2;
    if (chosen[i]) {
      const Calculation want = calculate(designAt(base, grid, i), options);
      std::string row;
      appendCsvRow(row, i, grid, want, assessDesign(want), warningMask(want));
      EXPECT_EQ(row, csv.substr(start, end - start)) << what << ", design " << i;
    }
    start = end;
  }
  return {csv.size(), start};
}

TEST(StudyEngine, EveryValueOfASampleIsTheCalculationsOwn) {
  std::mt19937 random(14);
  for (const Study& s : kStudies) {
    const DesignConditions base = baseOf(s);
    const StudyGrid grid = gridOf(s.vary);
    const std::vector<bool> chosen = sample(grid.size(), random);

    // The evaluator as a sweep drives it, design after design, with the
    // rows of every search and with the searches cut short.
    DesignEvaluator whole(true, {}), cut(false, {});
    for (std::uint64_t i = 0; i < grid.size(); ++i) {
      const DesignConditions dc = designAt(base, grid, i);
      const Calculation& a = whole.evaluate(dc);
      const Calculation& b = cut.evaluate(dc);
      if (!chosen[i]) continue;
      const Calculation want = calculate(dc);
      EXPECT_EQ(recordText(want, true), recordText(a, true)) << s.what << ", design " << i;
      EXPECT_EQ(recordText(want, false), recordText(b, false)) << s.what << ", design " << i;
      EXPECT_EQ(codesOf(assessWarnings(want)), warningCodes(whole.warnings())) << s.what << ", design " << i;
    }
    if (s.vary[0].starts_with("B1=") && s.vary[1].starts_with("B2=")) {
      EXPECT_EQ(whole.searches() - 2, whole.searchesKept()) << "one search per condition for the whole sweep";
    }

    // The CSV rows of the threaded run.
    const CsvRows rows = expectChosenCsvRows(base, grid, {}, chosen, s.what);
    EXPECT_EQ(rows.csvSize, rows.read) << s.what;
  }
}

// Under a criteria profile the engine keeps the searches of the body's
// parts too, section by section; every value of the record (the parts'
// thrusts, forces and stresses in the JSON's practice object) and every
// CSV row is still calculate()'s own.
TEST(StudyEngine, TheBodysSectionsUnderAProfileAreTheCalculationsOwn) {
  const DesignInput d = readDesignFile(
      sourcePath("examples/retaining_wall_3m.txt"),
      std::vector<std::string>{"c_f=5", "phi_f=32", "gamma_f1=18", "gamma_f2=17", "D_f=0.6", "sigma_ck=21"});
  ASSERT_TRUE(d.ok()) << d.error;
  std::mt19937 random(22);
  for (Criteria criteria : {Criteria::Road, Criteria::Residential})
    for (const std::vector<std::string>& vary : {std::vector<std::string>{"B1=0.4:1.6:0.2", "B2=0.3:1.2:0.1"},
                                                 std::vector<std::string>{"H=2:4:0.25", "B3=0:1.5:0.25"},
                                                 std::vector<std::string>{"Hw=0:3:0.75", "KH=0:0.3:0.1"}}) {
      // The study's rule, which calculate() then follows too: the slip
      // circles only for a design that passes every other check.
      CalculationOptions options{false, criteria, d.practice};
      options.overallOnlyWhenRestPasses = true;
      const StudyGrid grid = gridOf(vary);
      const std::vector<bool> chosen = sample(grid.size(), random);
      DesignEvaluator whole(true, options), cut(false, options);
      const std::string what = std::string(criteriaKey(criteria)) + " " + vary[0] + " " + vary[1];
      for (std::uint64_t i = 0; i < grid.size(); ++i) {
        const DesignConditions dc = designAt(d.conditions, grid, i);
        const Calculation& a = whole.evaluate(dc);
        const Calculation& b = cut.evaluate(dc);
        if (!chosen[i]) continue;
        const Calculation want = calculate(dc, options);
        EXPECT_EQ(recordText(want, true), recordText(a, true)) << what << ", design " << i;
        EXPECT_EQ(recordText(want, false), recordText(b, false)) << what << ", design " << i;
      }
      expectChosenCsvRows(d.conditions, grid, options, chosen, what);
    }
}

// Each design value varied alone, in a study with its CSV rows: every row,
// its checks, verdicts, governing check and margin, is that of calculate()
// for its design, and so is every value of the evaluator's record, the
// checks table and its decision included. A value the engine's kept
// searches ignored by mistake would show here.
TEST(StudyEngine, EachDesignValueVariedAloneGivesTheCalculationsChecks) {
  constexpr const char* kSweeps[] = {
      "gamma_d=14:22:2", "phi=20:40:5", "mu=0.3:0.7:0.1", "C=0:40:10", "Qa=50:250:50",   "Qae=60:300:60",
      "gamma_c=18:26:2", "q=0:20:5",    "KH=0:0.3:0.075", "H=2:6:1",   "B1=0.2:1.8:0.4", "B2=0.2:1:0.2",
      "B3=0:1.2:0.3",    "Hw=0:2:0.5",  "L=0:4:1",        "N=1:3:0.5", "Ho=0:2:0.5",
  };
  static_assert(std::size(kSweeps) == kTypedValues.size());
  const DesignConditions base = baseOf(kStudies[0]);
  for (std::size_t k = 0; k < kTypedValues.size(); ++k) {
    const std::string sweep = kSweeps[k];
    ASSERT_TRUE(sweep.starts_with(std::string(kTypedValues[k].name) + "=")) << sweep;
    const StudyGrid grid = gridOf({sweep});
    StudyPlan plan{base, &grid, {}, Objective::Area, true, nullptr, 2};
    std::string csv;
    runStudy(plan, {.writeRows = [&](std::string_view rows) { csv += rows; }});
    DesignEvaluator evaluator(false, {});
    std::size_t start = 0;
    for (std::uint64_t i = 0; i < grid.size(); ++i) {
      const DesignConditions dc = designAt(base, grid, i);
      const Calculation want = calculate(dc);
      std::string row;
      appendCsvRow(row, i, grid, want, assessDesign(want), warningMask(want));
      const std::size_t end = csv.find("\r\n", start) + 2;
      EXPECT_EQ(row, csv.substr(start, end - start)) << sweep << ", design " << i;
      start = end;
      EXPECT_EQ(recordText(want, false), recordText(evaluator.evaluate(dc), false)) << sweep << ", design " << i;
    }
    EXPECT_EQ(csv.size(), start) << sweep;
  }
}

struct RunOutput {
  std::string csv;
  std::vector<std::uint8_t> cells;
  StudyResult result;
};

RunOutput runWith(const DesignConditions& base, const StudyGrid& grid, unsigned jobs, CalculationOptions rules = {},
                  Objective objective = Objective::Area) {
  RunOutput out;
  out.cells.resize(grid.size());
  StudyPlan plan{base, &grid, rules, objective, true, out.cells.data(), jobs};
  out.result = runStudy(plan, {.writeRows = [&](std::string_view rows) { out.csv += rows; }});
  return out;
}

TEST(StudyEngine, TheSameForEveryNumberOfThreads) {
  const DesignConditions base = baseOf(kStudies[1]);
  const StudyGrid grid = gridOf({"B1=0.2:2:0.02", "B3=0:1.5:0.05"});  // 2821 designs, many chunks
  const RunOutput one = runWith(base, grid, 1);
  EXPECT_EQ(grid.size(), one.result.done);
  EXPECT_FALSE(one.result.stopped);
  for (unsigned jobs : {2u, 3u, 7u}) {
    const RunOutput n = runWith(base, grid, jobs);
    EXPECT_EQ(one.csv, n.csv) << jobs;
    EXPECT_EQ(one.cells, n.cells) << jobs;
    EXPECT_EQ(one.result.best.index, n.result.best.index) << jobs;
    EXPECT_EQ(one.result.closest.index, n.result.closest.index) << jobs;
    EXPECT_EQ(one.result.passedCount, n.result.passedCount) << jobs;
  }
}

// The least design and the closest to passing, found by the whole
// calculation of every design: the least objective m of the passing
// designs, then of those within m (1 + 1e-6) the least margin, the first
// of equals.
struct Brute {
  std::uint64_t best = kNoDesign, closest = kNoDesign, passed = 0;
};
Brute bruteForce(const DesignConditions& base, const StudyGrid& grid, CalculationOptions rules, Objective objective) {
  Brute b;
  std::vector<DesignOutcome> outcomes;
  float least = 0, closestMargin = 0;
  for (std::uint64_t i = 0; i < grid.size(); ++i) {
    const DesignOutcome& o = outcomes.emplace_back(assessDesign(calculate(designAt(base, grid, i), rules)));
    if (o.passed && (b.passed == 0 || o.objective(objective) < least)) least = o.objective(objective);
    if (b.closest == kNoDesign || o.margin < closestMargin) {
      b.closest = i;
      closestMargin = o.margin;
    }
    b.passed += o.passed;
  }
  for (std::uint64_t i = 0; i < grid.size(); ++i) {
    const DesignOutcome& o = outcomes[i];
    if (o.passed && o.objective(objective) <= least * (1 + 1e-6) &&
        (b.best == kNoDesign || o.margin < outcomes[b.best].margin))
      b.best = i;
  }
  return b;
}

TEST(StudyEngine, LeastDesignAndClosestAsAPlainLoopFindsThem) {
  const DesignConditions base = baseOf(kStudies[0]);
  struct Case {
    std::vector<std::string> vary;
    CalculationOptions rules;
    Objective objective;
    const char* what;
  };
  CalculationOptions noHeelTension;
  noHeelTension.noHeelTension = true;
  const Case cases[] = {
      {{"B1=0.2:2:0.05", "B3=0:1.5:0.05"}, {}, Objective::Area, "the study of the README"},
      {{"B1=0.2:2:0.05", "B3=0:1.5:0.05"}, noHeelTension, Objective::Area, "no heel tension"},
      // Equal areas for every unit weight: the least margin wins.
      {{"B1=0.6:1.4:0.1", "gamma_c=20:26:1"}, {}, Objective::Area, "ties"},
      {{"gamma_c=20:26:1", "B1=0.6:1.4:0.1"}, {}, Objective::Weight, "weight"},
      {{"B1=0:0.3:0.1", "B3=0:0.2:0.1"}, {}, Objective::Area, "none passes"},
  };
  for (const Case& c : cases) {
    const StudyGrid grid = gridOf(c.vary);
    const Brute want = bruteForce(base, grid, c.rules, c.objective);
    const StudyResult got = runWith(base, grid, 2, c.rules, c.objective).result;
    EXPECT_EQ(want.best, got.best.index) << c.what;
    EXPECT_EQ(want.closest, got.closest.index) << c.what;
    EXPECT_EQ(want.passed, got.passedCount) << c.what;
  }
}

// Linux starts a thread with its creator's control word; setting the
// 53-bit significand a Windows thread starts with shows whether every
// calculating thread sets the model's own. B = (B1 + B2) + B3 with
// B1 = 2^60, B2 = 1, B3 = -2^60 is 1 only with the 64-bit significand.
TEST(StudyEngine, EveryThreadCalculatesWithTheExtendedSignificand) {
  DesignConditions base = baseOf(kStudies[0]);
  base.B1 = 0x1p60f;
  base.B2 = 1;
  base.B3 = -0x1p60f;
  const StudyGrid grid = gridOf({"Hw=0:1:0.01"});
  for (unsigned jobs : {1u, 2u}) {
    setFpuControl({0x027F, kModelFpuControl.mxcsr});
    const RunOutput out = runWith(base, grid, jobs);
    EXPECT_EQ(0x027F & 0x0F3F, currentFpuControl().x87 & 0x0F3F) << "the calling thread keeps its own";
    ASSERT_TRUE(establishModelFpuControl());
    std::size_t rows = 0;
    for (std::size_t start = 0; start < out.csv.size(); start = out.csv.find("\r\n", start) + 2, ++rows)
      EXPECT_EQ(",1,", out.csv.substr(out.csv.find(',', out.csv.find(',', start) + 1), 3))
          << "jobs " << jobs << " row " << rows;
    EXPECT_EQ(grid.size(), rows) << jobs;
  }
}

TEST(StudyEngine, StopsWhenAskedWithTheRowsBefore) {
  const DesignConditions base = baseOf(kStudies[0]);
  const StudyGrid grid = gridOf({"B1=0.2:2:0.001", "B3=0:1.5:0.05"});
  std::string csv;
  int asked = 0;
  StudyPlan plan{base, &grid, {}, Objective::Area, true, nullptr, 2};
  const StudyResult r = runStudy(
      plan, {.writeRows = [&](std::string_view rows) { csv += rows; }, .stopRequested = [&] { return ++asked == 2; }});
  EXPECT_TRUE(r.stopped);
  EXPECT_LT(r.done, grid.size());
  EXPECT_EQ(r.done, static_cast<std::uint64_t>(std::count(csv.begin(), csv.end(), '\n')));
  EXPECT_EQ(runWith(base, grid, 1).csv.substr(0, csv.size()), csv);
}

}  // namespace
}  // namespace gw
