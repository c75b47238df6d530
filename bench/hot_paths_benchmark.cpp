// The calculator's hot paths in process: number output, number input, the
// trial wedge search, the search for the critical slip circle, and one
// whole run on an in-memory console.
//
//   build/bench/gravity_wall_benchmarks
//   build/bench/gravity_wall_benchmarks --benchmark_filter=SearchWedge
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "driver/run_calculation.h"
#include "earth/wedge_search.h"
#include "model/design_conditions.h"
#include "model/stability_case.h"
#include "overall/circle_search.h"
#include "overall/ground_section.h"
#include "textio/console_input.h"
#include "textio/fixed_format.h"
#include "textio/list_format.h"
#include "textio/list_input.h"
#include "textio/report_channel.h"

namespace gw {
namespace {

// Values of the kinds a report prints: wedge table entries, small ratios,
// large loads, negatives, and the exceptional ones.
constexpr std::array<float, 8> kValues = {106.91364f, 0.2f, 6.0000005f, -3.125f, 12345.678f, 1.0e-7f, 0.0f, 1.0e30f};

// An F12.4 field into a buffer, as the output operations write it.
void WriteFixed(benchmark::State& state) {
  std::array<char, 12> field;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(writeFixed(field.data(), kValues[i], 12, 4));
    benchmark::DoNotOptimize(field.data());
    i = (i + 1) % kValues.size();
  }
}
BENCHMARK(WriteFixed);

void WriteListReal(benchmark::State& state) {
  std::array<char, kListRealRoom> text;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(writeListReal(text.data(), kValues[i]));
    benchmark::DoNotOptimize(text.data());
    i = (i + 1) % kValues.size();
  }
}
BENCHMARK(WriteListReal);

void ParseListReal(benchmark::State& state) {
  constexpr std::array<std::string_view, 8> kAnswers = {"18", "0.6", "1.5D2", ".5", "2*7.5", "-1e-3", "450", "0.15"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseListReal(kAnswers[i]));
    i = (i + 1) % kAnswers.size();
  }
}
BENCHMARK(ParseListReal);

// The worked example: flat backfill (argument 0), or with L = 1 and Ho = 2
// the slope case (argument 1), where part of the wedge meets the slope.
DesignConditions exampleConditions(bool slope) {
  DesignConditions dc;
  dc.gamma_d = 18, dc.phi = 30, dc.mu = 0.6f, dc.C = 0, dc.Qa = 300, dc.Qae = 450, dc.gamma_c = 24;
  dc.q = 10, dc.KH = 0.15f, dc.H = 5, dc.B1 = 1, dc.B2 = 1, dc.B3 = 1, dc.B = 3, dc.Hw = 1;
  dc.N1 = 0.2f, dc.N2 = 0.2f, dc.L = slope ? 1.0f : 0.0f, dc.N = 1.5f, dc.Ho = slope ? 2.0f : 0.0f;
  dc.Ho_H = dc.Ho / dc.H;
  return dc;
}

template <StabilityCase kCase>
void SearchWedge(benchmark::State& state) {
  const DesignConditions dc = exampleConditions(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(searchWedge(dc, kCase));
}
BENCHMARK(SearchWedge<StabilityCase::Normal>)->ArgName("slope")->Arg(0)->Arg(1);
BENCHMARK(SearchWedge<StabilityCase::Seismic>)->ArgName("slope")->Arg(0)->Arg(1);

// One case's search for the critical slip circle of the overall stability
// (it must take at most 5 ms on one core): the wall of examples/
// clay_foundation.txt on clay, dry (argument 0), the wall of
// soft_clay_stiff_layer.txt on soft clay over a stiff layer (1), and the
// clay case with the water table 1 m above the base in an earthquake (2).
void SearchSlipCircles(benchmark::State& state) {
  DesignConditions dc;
  dc.gamma_d = 18, dc.phi = 30, dc.mu = 0.6f, dc.C = 0, dc.Qa = 200, dc.Qae = 300, dc.gamma_c = 23;
  dc.q = 10, dc.KH = 0.15f, dc.H = 5, dc.B1 = 2, dc.B2 = 0.5f, dc.B3 = 1, dc.B = 3.5f, dc.Hw = 0;
  dc.N1 = 0.4f, dc.N2 = 0.2f, dc.L = 0, dc.N = 1.5f, dc.Ho = 0, dc.Ho_H = 0;
  PracticeInputs in;
  in.c_f = 40, in.phi_f = 0, in.gamma_f1 = 17, in.gamma_f2 = 17, in.D_f = 0.6f;
  const int which = static_cast<int>(state.range(0));
  if (which == 1) {
    in.c_f = 25, in.gamma_f1 = 16, in.gamma_f2 = 16;
    in.layer2_depth = 3, in.layer2_gamma = 19, in.layer2_phi = 35, in.layer2_c = 20;
  }
  const bool wet = which == 2;
  const overall::GroundSection section =
      overall::wallSection(dc, in, {wet ? std::optional<float>(1.0f) : std::nullopt, !wet});
  const float kh = wet ? 0.15f : 0.0f;
  for (auto _ : state) benchmark::DoNotOptimize(overall::searchCircles(section, kh));
}
BENCHMARK(SearchSlipCircles)->ArgName("case")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Dialogue, every section and the declined file question, on a console in
// memory: the calculator's whole work without process start and system calls.
void WholeRunInProcess(benchmark::State& state) {
  const std::string answers = "18\n30\n0.6\n0\n300\n450\n24\n10\n0.15\n5\n1\n1\n1\n1\n0\n1.5\n0\n0\n";
  for (auto _ : state) {
    StringSink sink;
    ReportChannel console(ChannelKind::Console, sink);
    ConsoleInput input(stringSource(answers));
    std::string errorReport;
    int status = runCalculation(console, input, errorReport);
    if (status != 0) state.SkipWithError(errorReport.c_str());
    benchmark::DoNotOptimize(sink.bytes().data());
  }
}
BENCHMARK(WholeRunInProcess);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
