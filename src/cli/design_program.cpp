/*
 * Runs a design study from the command line to its published files. The options are parsed and
 * checked against each other, the design file is read, the varied ranges become a grid, and
 * runStudyProgram calculates it and writes the rows, chart, answers and workbook. A failing step
 * reports its message and ends the run, so later steps rely on what earlier ones checked. Stop
 * requests are looked at between steps: before the study they just end the run, afterwards
 * stoppedStudy decides what is kept. A table of standard sections leaves this path once its inputs
 * are checked.
 */
#include "cli/design_program.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "calculation/calculation.h"
#include "cli/command_line.h"
#include "cli/design_options.h"
#include "cli/output_file.h"
#include "cli/output_target.h"
#include "cli/program.h"
#include "cli/progress_display.h"
#include "cli/standard_sections_program.h"
#include "cli/stop_request.h"
#include "design_file/design_file.h"
#include "model/design_values.h"
#include "model/practice_inputs.h"
#include "practice/practice_checks.h"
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
// Differs from kExitError so that a script can tell a completed study without a passing design
// from a run that failed.
constexpr int kExitNonePasses = 1;
// More threads than this cannot help a study on any machine of today.
constexpr unsigned kMostJobs = 1024;

std::string footer() {
  return "NAME is a design value: " + std::string(kTypedValueNames) +
         ".\nA grid FROM:TO:STEP holds FROM + i * STEP up to TO, in decimal; FROM and TO may be shares of H (0.1H);\n"
         "the last --vary varies fastest. Exit status: 0; 1 when no design passes (in a table, at a height);\n"
         "2 on an error; 130, 143, 129 after Ctrl-C, SIGTERM, SIGHUP. Examples: man gravity-wall-design.\n";
}

// The outputs, opened before any work so that a bad name fails at once, and
// published together when the study is complete.
struct Outputs {
  OutputSet set;
  // A pointer stays null when its output was not asked for; the code below tests these pointers,
  // not the options, before writing.
  OutputFile* csv = nullptr;
  OutputFile* chart = nullptr;
  OutputFile* answers = nullptr;
  OutputFile* xlsx = nullptr;

  // Returns "" or the message of the first file that could not be opened; the files after it are
  // then not tried.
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

// Checks among the options of a table of standard sections; "" or the message.
std::string checkTableOptions(const DesignOptions& o) {
  // Without a table, the options that only a table can fill are refused by name rather than
  // silently ignored.
  if (!o.standardSections) {
    for (auto [option, name] : {std::pair{&o.json, "--json"}, {&o.figure, "--figure"}, {&o.project, "--write-project"}})
      if (*option) return std::string(name) + " needs --standard-sections (see --help)";
    return {};
  }
  if (!o.minimize) return "--standard-sections needs --minimize area or weight: the least section of each height";
  if (o.chart) return "--chart draws a study over two values; the sections of a table are drawn by --figure FILE";
  if (o.answers) return "--write-answers writes one design; a table's sections go to --write-project FILE";
  return {};
}

// Checks among the options that CLI11 cannot state; "" or the message.
std::string checkOptions(const DesignOptions& o) {
  if (std::string error = checkTableOptions(o); !error.empty()) return error;
  // A table of standard sections gets past this test because checkTableOptions has already
  // required --minimize. --write-answers does not count as work: given alone it ends here, and the
  // test for its missing --minimize is reached only beside another output.
  if (!o.csv && !o.minimize && !o.chart && !o.xlsx)
    return "nothing to do: give --csv FILE, --xlsx FILE, --minimize area or --chart FILE (see --help)";
  if (o.xlsx && !canWriteWorkbooks()) return "--xlsx: this build writes no Excel workbooks; give --csv FILE";
  if (o.answers && !o.minimize) return "--write-answers needs --minimize (see --help)";
  // The default is at least 1, so a zero here was typed by the user.
  if (o.jobs == 0 || o.jobs > kMostJobs) return "--jobs: give 1 to " + std::to_string(kMostJobs);
  // runDesignProgram later casts this number to unsigned, where -1 would become the largest limit
  // there is; it must be refused before that.
  if (o.maxDesigns < 1) return "--max-designs: give at least 1";
  if (o.noHeelTension && o.criteria != Criteria::Classic)
    return "--no-heel-tension is a rule of the classic checks; a criteria profile checks the ground reaction "
           "without tension itself";
  std::vector<std::string> outputs;
  for (const std::optional<std::string>* f : {&o.csv, &o.chart, &o.answers, &o.xlsx, &o.json, &o.figure, &o.project})
    if (*f) outputs.push_back(**f);
  // The report of --minimize counts as one use of standard output, so an output named '-' can be
  // seen to clash with it.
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
  // The stop hook also answers true when the CSV has failed, so a stopped study need not mean a
  // signal. The write error is looked for first, or it would be reported as an interruption with
  // the wrong exit status.
  if (csv && !csv->ok()) {  // the CSV refused its rows: that stopped the study
    reportError(kProgram, csv->error());
    return kExitError;
  }
  std::string message =
      "interrupted after " + std::to_string(result.done) + " of " + std::to_string(designs) + " designs; ";
  // A CSV without a finished design would hold just its header, so it is not kept.
  if (!csv || result.done == 0) {
    reportError(kProgram, message + "nothing written");
    return platform::interruptExitStatus();
  }
  const std::string target = outputTarget(csv->name());
  // Taken before publishing, so that it describes the file that stood under the requested name
  // beforehand. A CSV written in place has no separate earlier file to speak of.
  const bool earlier = !csv->inPlace() && platform::pathKind(csv->name()) == platform::PathKind::Regular;
  // The rows are finished before they get a name; if either step fails, the error status replaces
  // the interrupt status, because the partial study was not kept.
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
  // The classic checks go on without these inputs, so nothing is asked for here.
  if (criteria == Criteria::Classic) return {};
  std::string missing;
  // Collects the names of all missing inputs into one message, so the user can add them in one go.
  for (const PracticeValue* v : missingInputs(practice))
    missing += (missing.empty() ? "" : ", ") + std::string(v->name);
  if (missing.empty()) return {};
  return "--criteria " + std::string(criteriaKey(criteria)) +
         " needs the foundation ground for its bearing-capacity check: give " + missing +
         " (NAME=VALUE lines after the dialogue in the design file, or on the command line)";
}

int runStudyProgram(const DesignOptions& options, const DesignInput& design, const StudyGrid& grid) {
  const DesignConditions& base = design.conditions;
  // One entry per design of the grid, or empty without a chart. The plan holds raw pointers into
  // both vectors and the chart is drawn after the study, so they must keep their size and outlive
  // both.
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
  // Without --minimize the optional is empty, compares unequal to "weight" and gives Area. The
  // option's validator has let through just "area" and "weight", so the other branch needs no
  // test.
  plan.objective = options.minimize == "weight" ? Objective::Weight : Objective::Area;
  // Rows are needed for the sheet as well as the CSV, since the workbook is made from the same
  // text.
  plan.rows = options.csv || options.xlsx;
  plan.cells = options.chart ? cells.data() : nullptr;
  plan.objectives = options.chart ? objectives.data() : nullptr;
  plan.jobs = options.jobs;

  OutputFile* csv = outputs.csv;
  // The workbook's sheet is made of the CSV's own rows, kept until the end.
  std::string sheetRows;
  // The header goes out before runStudy, because the hook below appends rows as they come and the
  // header must be first.
  if (csv) csv->write(csvHeader(grid, options.criteria));
  if (outputs.xlsx) sheetRows = csvHeader(grid, options.criteria);
  // The second argument is true when the CSV's rows go to a terminal on standard output, where
  // they and the progress line could share the screen.
  ProgressDisplay progress(grid.size(), options.csv == "-" && platform::isTerminal(platform::StandardStream::Output));
  StudyHooks hooks;
  hooks.writeRows = [&](std::string_view rows) {
    if (csv) csv->write(rows);
    if (outputs.xlsx) sheetRows += rows;
  };
  // A CSV that can no longer be written ends the study early instead of letting a long run compute
  // rows that are lost; stoppedStudy then reports the file's error.
  hooks.stopRequested = [&] { return platform::interruptRequested() || (csv && !csv->ok()); };
  hooks.tick = [&](std::uint64_t done) { progress.update(done); };
  const StudyResult result = runStudy(plan, hooks);
  // Cleared before any message below is printed, so that no message lands on the progress line.
  progress.clear();

  // A study that ended in an error publishes nothing, not even a partial CSV.
  if (!result.error.empty()) {
    reportError(kProgram, result.error);
    return kExitError;
  }
  // result.stopped is tested first, so a study that was cut short leaves at the first call below.
  // The chart, findings and workbook are therefore made from a result that was not stopped; the
  // later calls catch signals that arrive after the study.
  const auto stopped = [&](std::string_view stage) { return result.stopped || stopRequestedAt(kProgram, stage); };
  if (stopped("chart")) return stoppedStudy(csv, result, grid.size());

  if (outputs.chart) outputs.chart->write(designChartSvg(studyChart(plan, result, baseName(options.design))));
  if (stopped("findings")) return stoppedStudy(csv, result, grid.size());

  std::string report;
  if (options.minimize) {
    const StudyFindings findings = studyFindings(plan, result);
    report = findings.report;
    if (outputs.answers) {
      // There may be no least design even though one passes, so the two cases get different
      // messages. When nothing passes best.found() is false; when it is true, the findings still
      // named no least design.
      if (findings.least()) {
        outputs.answers->write(answersFileText(findings.calc.conditions, design.practice, design.title));
      } else {
        // The file was opened before the study. Taking it out of the set keeps finish and publish
        // from putting an answers file without content in place.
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
    // Built in memory first, so a workbook that fails ends the run before any byte is written to
    // its output.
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
  // The last look for a stop before the outputs take their names. The report has not been printed
  // yet, so an interrupted run does not show a result whose files were held back.
  if (stopped("publish")) return stoppedStudy(csv, result, grid.size());
  if (!report.empty() && !writeStandardOutput(kProgram, report)) return kExitError;
  if (!outputs.set.publish()) {
    reportError(kProgram, outputs.set.error());
    return kExitError;
  }
  // Without --minimize a finished study succeeds even if no design in it passes; status 1 is kept
  // for a search that found none.
  if (!options.minimize) return kExitSuccess;
  return result.best.found() ? kExitSuccess : kExitNonePasses;
}

}  // namespace

int runDesignProgram(int argc, char** argv) {
  ProgramStart start = startProgram(kProgram, argc, argv);
  if (!start.ready) return kExitError;

  DesignOptions options;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. It is set
  // before parsing, so --jobs replaces it.
  options.jobs = std::max(1u, std::thread::hardware_concurrency());
  CLI::App app{"Design studies of a gravity retaining wall: sweeps, automatic dimensioning, design charts.",
               std::string(kProgram)};
  // Wide enough for the longest option and its value on one line: the help fits a screen.
  app.get_formatter()->column_width(38);
  addDesignArguments(app, options.design, options.overrides);
  // A vector option would otherwise go on taking the words after it. With one value per --vary,
  // the design file in "--vary B=1:3:0.5 wall.txt" is still read as DESIGN.
  app.add_option("--vary", options.vary, "vary a design value over a grid (repeatable)")
      ->type_name("NAME=FROM:TO:STEP")
      ->allow_extra_args(false);
  app.add_option("--csv", options.csv,
                 "one row per design, or per height with --standard-sections ('-' for standard output)")
      ->type_name("FILE");
  app.add_option("--minimize", options.minimize, "report the passing design of least concrete area or weight")
      ->type_name("area|weight")
      ->check(CLI::Validator(
          [](const std::string& v) { return v == "area" || v == "weight" ? "" : "give area or weight, not " + v; },
          ""));
  app.add_option("--write-answers", options.answers, "that design as an answers file for gravity-wall")
      ->type_name("FILE");
  // The option exists in builds without workbooks too, so that checkOptions can explain the
  // refusal instead of the parser calling it unknown.
  app.add_option("--xlsx", options.xlsx,
                 canWriteWorkbooks() ? "the CSV's rows as an Excel sheet, filtered, its header frozen"
                                     : "an Excel sheet of the rows (not in this build)")
      ->type_name("FILE");
  app.add_option("--chart", options.chart, "design chart of a sweep over two values (SVG)")->type_name("FILE");
  app.add_option("--standard-sections", options.standardSections,
                 "a table of the least section of each height (標準断面表)")
      ->type_name("H=FROM:TO:STEP");
  app.add_option("--json", options.json,
                 "with --standard-sections: the table of sections as JSON ('-' for standard output)")
      ->type_name("FILE");
  app.add_option("--figure", options.figure,
                 "with --standard-sections: the table's sections side by side to one scale (SVG)")
      ->type_name("FILE");
  app.add_option("--write-project", options.project, "the table's passing sections as a project file (TOML)")
      ->type_name("FILE");
  app.add_flag("--no-heel-tension", options.noHeelTension, "also reject a negative heel reaction");
  addCriteriaOption(app, options.criteria);
  app.add_option("--jobs", options.jobs, "calculating threads (default: one per core)")->type_name("N");
  app.add_option("--max-designs", options.maxDesigns, "refuse larger studies (default 10000000)")->type_name("N");
  addVersionAndFooter(app, kProgram, footer());

  // Holds a status for --help and --version as well as for errors, so a set value does not mean
  // failure.
  if (std::optional<int> status = parseCommandLine(app, kProgram, start.arguments)) return *status;
  if (std::string error = checkOptions(options); !error.empty()) {
    reportError(kProgram, error);
    return kExitError;
  }
  if (stopRequestedAt(kProgram, "design")) return stoppedRun(kProgram);

  std::vector<VaryRange> ranges;
  for (const std::string& v : options.vary) {
    // Bounds may still be shares of H here; they become numbers further down, once the design file
    // has given the height.
    VaryParse p = parseVary(v, HeightShares::Allowed);
    if (!p.ok()) {
      reportError(kProgram, p.error);
      return kExitError;
    }
    ranges.push_back(std::move(p.range));
  }
  for (const std::string& o : options.overrides) {
    // The name ends at the first '='; without one, find gives npos and the whole argument is taken
    // as the name.
    const std::string name = o.substr(0, o.find('='));
    if (options.standardSections && name == "H") {
      reportError(kProgram, o + ": H is given by --standard-sections " + *options.standardSections);
      return kExitError;
    }
    // A value both replaced and varied would have two sources, and the grid's would hide the
    // other; the conflict is refused before the design file is read.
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
  // A profile that sets D_f from the height needs none given for a table.
  PracticeInputs given = design.practice;
  // The zero only keeps D_f from being listed as missing. It goes into the copy, a given D_f stays
  // as it is, and the design passed on below is unchanged.
  if (options.standardSections && embedmentFollowsHeight(options.criteria)) given.D_f = given.D_f.value_or(0.0f);
  if (std::string error = checkProfileInputs(options.criteria, given); !error.empty()) {
    reportError(kProgram, error);
    return kExitError;
  }
  // The ranges are handed over with their shares of H unresolved, since a table has many heights
  // and no single one to place them at.
  if (options.standardSections) { return runStandardSectionsProgram(options, design, ranges); }
  // Bounds given as shares of H are those of the design's height.
  for (VaryRange& r : ranges) {
    if (!r.relative()) continue;
    // With H itself varied there is no one height to take the share of, so the two cannot be
    // combined in a plain study.
    for (const VaryRange& other : ranges)
      if (other.field == &DesignConditions::H) {
        reportError(kProgram, "--vary " + r.text + ": its bounds are shares of H, which is varied (--vary " +
                                  other.text + "); a table of heights is --standard-sections H=FROM:TO:STEP");
        return kExitError;
      }
    // For a design with H = 3, a bound of 0.1H becomes 0.3. The placed range replaces the relative
    // one, so planGrid receives plain numbers.
    VaryParse placed = rangeAtHeight(r, decimalOfFloat(design.conditions.H));
    if (!placed.ok()) {
      reportError(kProgram, placed.error);
      return kExitError;
    }
    r = std::move(placed.range);
  }
  // The cast relies on checkOptions having refused limits below 1.
  const GridPlan grid = planGrid(ranges, static_cast<std::uint64_t>(options.maxDesigns));
  if (!grid.ok()) {
    reportError(kProgram, grid.error);
    return kExitError;
  }
  // Tested on the planned size, before any output is opened: the sheet is built only after the
  // study, and a long run would otherwise end without it.
  if (options.xlsx && grid.grid.size() > kSheetRows) {
    reportError(kProgram, "--xlsx: a sheet holds at most " + std::to_string(kSheetRows) + " designs; the study has " +
                              std::to_string(grid.grid.size()) + ": write it with --csv");
    return kExitError;
  }
  // Both directions of the chart need an extent, so a grid of 5 by 1 is refused like a study over
  // one or three values. runStudyProgram relies on this when it draws.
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
