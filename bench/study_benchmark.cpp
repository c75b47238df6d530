// Designs per second of the study engine against the plain loop that runs
// the whole single-design calculation for every design:
//   (a) a 400 x 400 sweep over B1 x B2,
//   (b) a 200 x 200 sweep over H x B3 (the example has an embankment),
//   (a) again with its CSV rows written to /dev/null,
//   (a) and (b) under the road profile (--criteria road), the foundation
//   ground given as overrides, on grids of 40 x 40: the engine searches
//   the slip circles of every design that passes the other checks (four
//   searches of a few milliseconds each), the plain loop of every design,
//   so that it is timed over 100 designs,
// on examples/retaining_wall_3m.txt, each with the least area sought.
//
//   build/bench/gravity_wall_study_benchmark [--repeat N] [--jobs N]
//
// Each figure is the median of the repeats; the machine's other load shows
// in the spread, printed beside it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "calculation/calculation.h"
#include "cli/output_file.h"
#include "design_file/design_file.h"
#include "model/derived_values.h"
#include "model/fpu_control.h"
#include "study/design_outcome.h"
#include "study/study_runner.h"

namespace gw {
namespace {

using Clock = std::chrono::steady_clock;

struct Case {
  const char* name;
  std::vector<std::string> vary;
  bool csv;
  Criteria criteria = Criteria::Classic;
  std::uint64_t plainDesigns = 10'000;  // the plain loop is timed over at most these
};

StudyGrid gridOf(const std::vector<std::string>& vary) {
  std::vector<VaryRange> ranges;
  for (const std::string& v : vary) ranges.push_back(parseVary(v).range);
  return planGrid(ranges, 10'000'000).grid;
}

double engineRate(const DesignInput& design, const StudyGrid& grid, const Case& c, unsigned jobs) {
  StudyPlan plan;
  plan.base = design.conditions;
  plan.options.criteria = c.criteria;
  plan.options.practice = design.practice;
  plan.grid = &grid;
  plan.rows = c.csv;
  plan.jobs = jobs;
  OutputFile sink("/dev/null");
  StudyHooks hooks;
  hooks.writeRows = [&](std::string_view rows) { sink.write(rows); };
  const auto start = Clock::now();
  const StudyResult r = runStudy(plan, hooks);
  sink.commit();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!r.best.found()) std::printf("  (no design passes)\n");
  return static_cast<double>(grid.size()) / seconds;
}

// The whole calculation for every design, one thread, the least area kept;
// on the first `limit` designs of the grid.
double plainRate(const DesignInput& design, const StudyGrid& grid, const CalculationOptions& options,
                 std::uint64_t limit) {
  const std::uint64_t n = std::min(limit, grid.size());
  const auto start = Clock::now();
  float best = 0;
  bool found = false;
  std::vector<std::size_t> position = grid.position(0);
  for (std::uint64_t i = 0; i < n; ++i) {
    DesignConditions dc = design.conditions;
    grid.apply(position, dc);
    deriveValues(dc);
    const Calculation calc = calculate(dc, options);
    const DesignOutcome o = assessDesign(calc);
    if (o.passed && (!found || o.area < best)) {
      best = o.area;
      found = true;
    }
    grid.advance(position);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return static_cast<double>(n) / seconds;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int run(int argc, char** argv) {
  int repeat = 5;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--repeat") repeat = std::max(1, std::atoi(argv[i + 1]));
    else if (option == "--jobs") jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
  }
  if (!establishModelFpuControl()) return 2;
  const std::vector<std::string> foundation{"c_f=5", "phi_f=32", "gamma_f1=18", "gamma_f2=17", "D_f=0.6"};
  const DesignInput design = readDesignFile(GW_SOURCE_DIR "/examples/retaining_wall_3m.txt", foundation);
  if (!design.ok()) {
    std::printf("%s\n", design.error.c_str());
    return 2;
  }

  const Case cases[] = {
      {"(a) B1 x B2, 400 x 400", {"B1=0.2:2.195:0.005", "B2=0.2:2.195:0.005"}, false},
      {"(b) H x B3, 200 x 200, embankment", {"H=2:5.98:0.02", "B3=0:1.99:0.01"}, false},
      {"(a) with --csv /dev/null", {"B1=0.2:2.195:0.005", "B2=0.2:2.195:0.005"}, true},
      {"(a) --criteria road, 40 x 40", {"B1=0.2:2.15:0.05", "B2=0.2:2.15:0.05"}, false, Criteria::Road, 100},
      {"(b) --criteria road, 40 x 40", {"H=2:5.9:0.1", "B3=0:1.95:0.05"}, false, Criteria::Road, 100},
  };
  std::printf("designs per second, median of %d (min - max), engine on %u threads, plain loop on 1\n", repeat, jobs);
  for (const Case& c : cases) {
    const StudyGrid grid = gridOf(c.vary);
    std::vector<double> engine, plain;
    for (int r = 0; r < repeat; ++r) {
      engine.push_back(engineRate(design, grid, c, jobs));
      if (!c.csv) plain.push_back(plainRate(design, grid, {false, c.criteria, design.practice}, c.plainDesigns));
    }
    std::printf("%-36s %8llu designs  engine %10.0f (%.0f - %.0f)", c.name,
                static_cast<unsigned long long>(grid.size()), median(engine),
                *std::min_element(engine.begin(), engine.end()), *std::max_element(engine.begin(), engine.end()));
    if (!plain.empty())
      std::printf("  plain %8.0f (%.0f - %.0f)  ratio %.0f", median(plain),
                  *std::min_element(plain.begin(), plain.end()), *std::max_element(plain.begin(), plain.end()),
                  median(engine) / median(plain));
    std::printf("\n");
  }
  return 0;
}

}  // namespace
}  // namespace gw

int main(int argc, char** argv) { return gw::run(argc, argv); }
