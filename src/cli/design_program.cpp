#include "cli/design_program.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "calculation/calculation.h"
#include "cli/command_line.h"
#include "cli/output_file.h"
#include "cli/output_target.h"
#include "cli/program.h"
#include "cli/progress_bar.h"
#include "cli/stop_request.h"
#include "design_file/design_file.h"
#include "model/design_values.h"
#include "model/practice_inputs.h"
#include "study/design_chart.h"
#include "study/optimum_report.h"
#include "study/study_csv.h"
#include "study/study_findings.h"
#include "study/study_runner.h"
#include "textio/console_output.h"
#include "textio/platform_files.h"
#include "textio/platform_terminal.h"
#include "workbook/csv_sheet.h"

namespace gw {

namespace {

constexpr std::string_view kProgram = "gravity-wall-design";
constexpr int kExitNonePasses = 1;
constexpr std::int64_t kDefaultMaxDesigns = 10'000'000;
// More threads than this cannot help a study on any machine of today.
constexpr unsigned kMostJobs = 1024;
// A study shows its progress once it has run this long, and redraws it at
// most this often: a terminal needs no more, and a remote one is slowed by more.
constexpr double kProgressAfterSeconds = 1.0;
constexpr double kProgressRedrawSeconds = 0.1;

struct DesignOptions {
  std::string design;
  std::vector<std::string> overrides;
  std::vector<std::string> vary;
  std::optional<std::string> csv, minimize, answers, chart, xlsx;
  bool noHeelTension = false;
  Criteria criteria = Criteria::Classic;
  unsigned jobs = 0;
  std::int64_t maxDesigns = kDefaultMaxDesigns;  // signed, so that a negative one is seen and refused
};

std::string footer() {
  return "NAME is a design value: " + std::string(kTypedValueNames) +
         ".\nEach grid FROM:TO:STEP holds FROM + i * STEP up to TO, in decimal; the last --vary varies fastest.\n"
         "Exit status: 0; 1 when --minimize finds no passing design; 2 on an error; 130, 143, 129 after\n"
         "Ctrl-C, SIGTERM, SIGHUP.\n"
         "Example:\n  gravity-wall-design examples/retaining_wall_3m.txt --vary B1=0.2:2:0.05 --vary B3=0:1.5:0.05 \\\n"
         "      --minimize area --write-answers best.txt --csv study.csv --chart study.svg\n";
}

// The progress bar on standard error, when that is a terminal and the run
// lasts.
class ProgressDisplay {
 public:
  // `rowsOnScreen`: the CSV goes to standard output, which shows on the
  // same terminal; the bar would break its lines.
  ProgressDisplay(std::uint64_t total, bool rowsOnScreen)
      : total_(total),
        enabled_(platform::isTerminal(platform::StandardStream::Error) && !rowsOnScreen),
        start_(std::chrono::steady_clock::now()) {}

  void update(std::uint64_t done) {
    if (!enabled_) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (seconds < kProgressAfterSeconds || (width_ > 0 && seconds < drawnAt_ + kProgressRedrawSeconds)) return;
    drawnAt_ = seconds;
    const std::string line = progressLine(done, total_, seconds);
    writeStandardError("\r" + line + std::string(width_ > line.size() ? width_ - line.size() : 0, ' '));
    width_ = std::max(width_, line.size());
  }

  void clear() {
    if (width_ > 0) writeStandardError("\r" + std::string(width_, ' ') + "\r");
    width_ = 0;
  }

 private:
  std::uint64_t total_;
  bool enabled_;
  std::chrono::steady_clock::time_point start_;
  double drawnAt_ = 0;  // seconds after the start
  std::size_t width_ = 0;
};

// The outputs, opened before any work so that a bad name fails at once, and
// published together when the study is complete.
struct Outputs {
  OutputSet set;
  OutputFile* csv = nullptr;
  OutputFile* chart = nullptr;
  OutputFile* answers = nullptr;
  OutputFile* xlsx = nullptr;

  std::string open(const DesignOptions& o) {
    for (auto [option, file] :
         {std::pair{&o.csv, &csv}, {&o.chart, &chart}, {&o.answers, &answers}, {&o.xlsx, &xlsx}}) {
      if (!*option) continue;
      *file = set.add(**option);
      if (*file == nullptr) return set.error();
    }
    return {};
  }
};

// Checks among the options that CLI11 cannot state; "" or the message.
std::string checkOptions(const DesignOptions& o) {
  if (!o.csv && !o.minimize && !o.chart && !o.xlsx)
    return "nothing to do: give --csv FILE, --xlsx FILE, --minimize area or --chart FILE (see --help)";
  if (o.xlsx && !canWriteWorkbooks()) return "--xlsx: this build writes no Excel workbooks; give --csv FILE";
  if (o.answers && !o.minimize) return "--write-answers needs --minimize (see --help)";
  if (o.jobs == 0 || o.jobs > kMostJobs) return "--jobs: give 1 to " + std::to_string(kMostJobs);
  if (o.maxDesigns < 1) return "--max-designs: give at least 1";
  if (o.noHeelTension && o.criteria != Criteria::Classic)
    return "--no-heel-tension is a rule of the classic checks; a criteria profile checks the ground reaction "
           "without tension itself";
  std::vector<std::string> outputs;
  for (const std::optional<std::string>* f : {&o.csv, &o.chart, &o.answers, &o.xlsx})
    if (*f) outputs.push_back(**f);
  return checkDestinations({.outputs = outputs,
                            .designFile = o.design,
                            .alreadyOnStandardOutput = o.minimize ? 1 : 0,
                            .why = ", and --minimize prints its report there"});
}

// A study stopped by a signal, in the study or after it: the CSV, when
// there is one and designs were done, holds the rows computed so far,
// complete up to the last one. It is kept beside the name asked for, under
// a name that no file has ("study.partial.csv", else "study.partial-2.csv",
// ...): "study.csv" holds an earlier complete study, say, and an earlier
// partial one is kept as well. The chart and the answers file are not
// written.
int stoppedStudy(OutputFile* csv, const StudyResult& result, std::uint64_t designs) {
  if (csv && !csv->ok()) {  // the CSV refused its rows: that stopped the study
    reportError(kProgram, csv->error());
    return kExitError;
  }
  std::string message =
      "interrupted after " + std::to_string(result.done) + " of " + std::to_string(designs) + " designs; ";
  if (!csv || result.done == 0) {
    reportError(kProgram, message + "nothing written");
    return platform::interruptExitStatus();
  }
  const std::string target = outputTarget(csv->name());
  const bool earlier = !csv->inPlace() && platform::pathKind(csv->name()) == platform::PathKind::Regular;
  if (!csv->finish() || !csv->publishUnderNewName([&target](int attempt) { return partialName(target, attempt); })) {
    reportError(kProgram, csv->error());
    return kExitError;
  }
  const std::string kept = csv->name() == "-" ? std::string("standard output") : csv->publishedName();
  message += kept + " holds their rows, a partial study";
  if (earlier) message += "; " + csv->name() + " is left as it was";
  reportError(kProgram, message);
  return platform::interruptExitStatus();
}

// A profile's bearing capacity needs the foundation ground: without it no
// design could pass, and a study would say nothing. "" or what is missing.
std::string checkProfileInputs(Criteria criteria, const PracticeInputs& practice) {
  if (criteria == Criteria::Classic) return {};
  std::string missing;
  for (const PracticeValue* v : missingInputs(practice))
    missing += (missing.empty() ? "" : ", ") + std::string(v->name);
  if (missing.empty()) return {};
  return "--criteria " + std::string(criteriaKey(criteria)) +
         " needs the foundation ground for its bearing-capacity check: give " + missing +
         " (NAME=VALUE lines after the dialogue in the design file, or on the command line)";
}

int runStudyProgram(const DesignOptions& options, const DesignInput& design, const StudyGrid& grid) {
  const DesignConditions& base = design.conditions;
  std::vector<std::uint8_t> cells(options.chart ? grid.size() : 0);
  std::vector<float> objectives(options.chart ? grid.size() : 0);
  Outputs outputs;
  if (std::string error = outputs.open(options); !error.empty()) {
    reportError(kProgram, error);
    return kExitError;
  }
  if (stopRequestedAt(kProgram, "study")) return stoppedRun(kProgram);

  StudyPlan plan;
  plan.base = base;
  plan.grid = &grid;
  plan.options.noHeelTension = options.noHeelTension;
  plan.options.criteria = options.criteria;
  plan.options.practice = design.practice;
  plan.objective = options.minimize == "weight" ? Objective::Weight : Objective::Area;
  plan.rows = options.csv || options.xlsx;
  plan.cells = options.chart ? cells.data() : nullptr;
  plan.objectives = options.chart ? objectives.data() : nullptr;
  plan.jobs = options.jobs;

  OutputFile* csv = outputs.csv;
  // The workbook's sheet is made of the CSV's own rows, kept until the end.
  std::string sheetRows;
  if (csv) csv->write(csvHeader(grid, options.criteria));
  if (outputs.xlsx) sheetRows = csvHeader(grid, options.criteria);
  ProgressDisplay progress(grid.size(), options.csv == "-" && platform::isTerminal(platform::StandardStream::Output));
  StudyHooks hooks;
  hooks.writeRows = [&](std::string_view rows) {
    if (csv) csv->write(rows);
    if (outputs.xlsx) sheetRows += rows;
  };
  hooks.stopRequested = [&] { return platform::interruptRequested() || (csv && !csv->ok()); };
  hooks.tick = [&](std::uint64_t done) { progress.update(done); };
  const StudyResult result = runStudy(plan, hooks);
  progress.clear();

  if (!result.error.empty()) {
    reportError(kProgram, result.error);
    return kExitError;
  }
  const auto stopped = [&](std::string_view stage) { return result.stopped || stopRequestedAt(kProgram, stage); };
  if (stopped("chart")) return stoppedStudy(csv, result, grid.size());

  if (outputs.chart) outputs.chart->write(designChartSvg(studyChart(plan, result, baseName(options.design))));
  if (stopped("findings")) return stoppedStudy(csv, result, grid.size());

  std::string report;
  if (options.minimize) {
    const StudyFindings findings = studyFindings(plan, result);
    report = findings.report;
    if (outputs.answers) {
      if (findings.least()) {
        outputs.answers->write(answersFileText(findings.calc.conditions, design.practice, design.title));
      } else {
        outputs.set.discard(outputs.answers);
        report += result.best.found() ? "No answers file written: no design is the least.\n"
                                      : "No answers file written: no design passes.\n";
      }
    }
  }
  if (outputs.xlsx) {
    const std::filesystem::path folder = utf8Path(*options.xlsx).parent_path();
    const WorkbookInfo info{"gravity-wall-design " + baseName(options.design), "", workbookTime("")};
    WorkbookBytes book = csvWorkbook(sheetRows, "study", pathText(folder), info);
    if (!book.ok()) {
      reportError(kProgram, *options.xlsx + ": " + book.error);
      return kExitError;
    }
    outputs.xlsx->write(book.bytes);
  }
  if (stopped("writing")) return stoppedStudy(csv, result, grid.size());

  // Every output complete, then the report on standard output, and only
  // when that is written are the outputs put in place together.
  if (!outputs.set.finish()) {
    reportError(kProgram, outputs.set.error());
    return kExitError;
  }
  if (stopped("publish")) return stoppedStudy(csv, result, grid.size());
  if (!report.empty() && !writeStandardOutput(kProgram, report)) return kExitError;
  if (!outputs.set.publish()) {
    reportError(kProgram, outputs.set.error());
    return kExitError;
  }
  if (!options.minimize) return kExitSuccess;
  return result.best.found() ? kExitSuccess : kExitNonePasses;
}

}  // namespace

int runDesignProgram(int argc, char** argv) {
  ProgramStart start = startProgram(kProgram, argc, argv);
  if (!start.ready) return kExitError;

  DesignOptions options;
  options.jobs = std::max(1u, std::thread::hardware_concurrency());
  CLI::App app{"Design studies of a gravity retaining wall: sweeps, automatic dimensioning, design charts.",
               std::string(kProgram)};
  addDesignArguments(app, options.design, options.overrides);
  app.add_option("--vary", options.vary, "vary a design value over a grid (repeatable)")
      ->type_name("NAME=FROM:TO:STEP")
      ->allow_extra_args(false);
  app.add_option("--csv", options.csv, "one row per design ('-' for standard output)")->type_name("FILE");
  app.add_option("--minimize", options.minimize, "report the passing design of least concrete area or weight")
      ->type_name("area|weight")
      ->check(CLI::Validator(
          [](const std::string& v) { return v == "area" || v == "weight" ? "" : "give area or weight, not " + v; },
          ""));
  app.add_option("--write-answers", options.answers, "that design as an answers file for gravity-wall")
      ->type_name("FILE");
  app.add_option("--xlsx", options.xlsx,
                 canWriteWorkbooks() ? "one row per design as an Excel sheet, filtered, its header frozen"
                                     : "an Excel sheet of the rows (not in this build)")
      ->type_name("FILE");
  app.add_option("--chart", options.chart, "design chart of a sweep over two values (SVG)")->type_name("FILE");
  app.add_flag("--no-heel-tension", options.noHeelTension, "also reject a negative heel reaction");
  addCriteriaOption(app, options.criteria);
  app.add_option("--jobs", options.jobs, "calculating threads (default: one per core)")->type_name("N");
  app.add_option("--max-designs", options.maxDesigns, "refuse larger studies (default 10000000)")->type_name("N");
  addVersionAndFooter(app, kProgram, footer());

  if (std::optional<int> status = parseCommandLine(app, kProgram, start.arguments)) return *status;
  if (std::string error = checkOptions(options); !error.empty()) {
    reportError(kProgram, error);
    return kExitError;
  }
  if (stopRequestedAt(kProgram, "design")) return stoppedRun(kProgram);

  std::vector<VaryRange> ranges;
  for (const std::string& v : options.vary) {
    VaryParse p = parseVary(v);
    if (!p.ok()) {
      reportError(kProgram, p.error);
      return kExitError;
    }
    ranges.push_back(std::move(p.range));
  }
  for (const std::string& o : options.overrides) {
    const std::string name = o.substr(0, o.find('='));
    for (const VaryRange& s : ranges)
      if (s.name == name) {
        reportError(kProgram, o + ": " + name + " is also varied (--vary " + s.text + ")");
        return kExitError;
      }
  }
  const DesignInput design = readDesignFile(options.design, options.overrides);
  if (!design.ok()) {
    reportError(kProgram, design.error);
    return kExitError;
  }
  if (std::string error = checkProfileInputs(options.criteria, design.practice); !error.empty()) {
    reportError(kProgram, error);
    return kExitError;
  }
  const GridPlan grid = planGrid(ranges, static_cast<std::uint64_t>(options.maxDesigns));
  if (!grid.ok()) {
    reportError(kProgram, grid.error);
    return kExitError;
  }
  if (options.xlsx && grid.grid.size() > kSheetRows) {
    reportError(kProgram, "--xlsx: a sheet holds at most " + std::to_string(kSheetRows) + " designs; the study has " +
                              std::to_string(grid.grid.size()) + ": write it with --csv");
    return kExitError;
  }
  if (options.chart) {
    const auto axes = grid.grid.axes();
    if (axes.size() != 2 || axes[0].values.size() < 2 || axes[1].values.size() < 2) {
      reportError(kProgram, "--chart needs a study over two values, each with two or more grid values");
      return kExitError;
    }
  }
  if (stopRequestedAt(kProgram, "outputs")) return stoppedRun(kProgram);
  return runStudyProgram(options, design, grid.grid);
}

}  // namespace gw
