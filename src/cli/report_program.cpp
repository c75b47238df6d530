/*
 * Turns one design file, or a project of many sections, into the reports asked for on the command
 * line. The parsed options lead into one of two branches with the same shape: calculate, build
 * each output in memory as an Output, add the printed PDF last through addPdf, and hand the list
 * to writeAll, which puts the files in place together. Between these stages the run looks for a
 * request to stop, so that it can end before anything is published.
 */
#include "cli/report_program.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "calculation/calculation.h"
#include "calculation/warnings.h"
#include "cli/command_line.h"
#include "cli/output_file.h"
#include "cli/output_target.h"
#include "cli/pdf_print.h"
#include "cli/program.h"
#include "cli/stop_request.h"
#include "design_file/design_file.h"
#include "drawing/dxf_writer.h"
#include "drawing/figures.h"
#include "drawing/svg_writer.h"
#include "html/html_report.h"
#include "html/project_report.h"
#include "json/result_json.h"
#include "model/design_values.h"
#include "project/project_json.h"
#include "project/summary_workbook.h"
#include "version.h"

namespace gw {

namespace {

constexpr std::string_view kProgram = "gravity-wall-report";

// An unset optional means the option was not given, which decides what is built; for `title`,
// `date` and `browser` an empty text means the same.
struct ReportOptions {
  std::string design;
  std::vector<std::string> overrides;
  std::optional<std::string> json;
  std::optional<std::string> html;
  std::optional<std::string> svgDir;
  std::optional<std::string> dxf;
  std::optional<std::string> pdf;
  std::string browser;
  int pdfTimeout = 120;
  std::optional<std::string> project;  // a project of many sections, in place of DESIGN
  std::optional<std::string> xlsx;
  std::string title;
  std::string date;
  Criteria criteria = Criteria::Classic;
};

std::string footer() {
  return "With no output option the report is written as NAME.html in the current folder.\n"
         "NAME=VALUE replaces a design value after reading; the names are\n  " +
         std::string(kTypedValueNames) +
         ";\n  the title block's texts are project, section_name, station, author, checker, date\n"
         "  (given after the dialogue of the design file or here; --title and --date win over them)" +
         ".\n\nExamples:\n  gravity-wall-report examples/flat_backfill.txt\n"
         "  gravity-wall-report examples/retaining_wall_3m.txt --html r.html --svg-dir fig --dxf r.dxf\n"
         "  gravity-wall-report examples/flat_backfill.txt H=6 B3=1.5 --json -\n"
         "  gravity-wall-report examples/foundation_ground.txt --criteria residential --pdf r.pdf\n";
}

// "examples/flat_backfill.txt" -> "flat_backfill.html"
std::string defaultHtmlName(const std::string& design) {
  // The last extension goes: "a.b.txt" gives "a.b.html". A dot in first place is part of the name,
  // so ".txt" gives ".txt.html", and a path that ends in a separator, which has no name left,
  // gives "report.html".
  std::string name = baseName(design);
  if (std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return (name.empty() ? std::string("report") : name) + ".html";
}

// One finished output, held whole in memory until writeAll. `folder` is set for the figures of
// --svg-dir and empty for the others, whose `name` is the destination as the user gave it.
struct Output {
  std::string name;  // in `folder` when that is set
  std::string bytes;
  std::string folder;
  std::string path() const { return folder.empty() ? name : folder + "/" + name; }
};

// Every output checked and opened before any is written, so that two names
// of one file or a destination that cannot be written stop the run before
// a file is replaced, and published together once all are complete and
// `announcement` is on standard output: a run whose standard output fails
// puts no output in place.
int writeAll(const std::vector<Output>& outputs, const std::string& designFile, const std::string& announcement) {
  // The joined paths are compared, so that a figure inside the --svg-dir folder is also checked
  // against a file named directly by another option.
  std::vector<std::string> names;
  for (const Output& o : outputs) names.push_back(o.path());
  if (std::string error = checkDestinations({.outputs = names, .designFile = designFile}); !error.empty()) {
    reportError(kProgram, error);
    return kExitError;
  }
  OutputSet files;
  // Kept in step with `outputs`: opened[i] takes the bytes of outputs[i]. A null ends the run at
  // once, so the writing loop below meets no null pointer.
  std::vector<OutputFile*> opened;
  for (const Output& o : outputs) {
    opened.push_back(o.folder.empty() ? files.add(o.name) : files.addInFolder(o.folder, o.name));
    if (opened.back() == nullptr) {
      reportError(kProgram, files.error());
      return kExitError;
    }
  }
  if (stopRequestedAt(kProgram, "writing")) return stoppedRun(kProgram);
  for (std::size_t i = 0; i < outputs.size(); ++i) opened[i]->write(outputs[i].bytes);
  if (!files.finish()) {
    reportError(kProgram, files.error());
    return kExitError;
  }
  // The last point where a request to stop is looked for: after it the announcement is printed and
  // the files published without a further check.
  if (stopRequestedAt(kProgram, "publish")) return stoppedRun(kProgram);
  if (!announcement.empty() && !writeStandardOutput(kProgram, announcement)) return kExitError;
  if (!files.publish()) {
    reportError(kProgram, files.error());
    return kExitError;
  }
  return kExitSuccess;
}

// "wrote /home/a/flat_backfill.html": the report written where no output
// was named.
std::string announcement(const std::string& html) {
  std::error_code error;
  // With the error_code overload a current folder that cannot be read raises no exception; the
  // announcement then falls back to the name alone.
  std::filesystem::path where = std::filesystem::current_path(error) / utf8Path(html);
  if (error) where = utf8Path(html);
  return "wrote " + pathText(where) + "\n";
}

// The page printed to --pdf, added to the outputs; a status where the run
// ends there. The destinations are checked before the browser takes its
// seconds.
std::optional<int> addPdf(const ReportOptions& options, const std::string& inputFile, std::string page,
                          std::vector<Output>& outputs) {
  // The PDF is not yet in `outputs`, so its name is put beside theirs here. writeAll makes the
  // same check again over the full list.
  std::vector<std::string> names{*options.pdf};
  for (const Output& o : outputs) names.push_back(o.path());
  if (std::string error = checkDestinations({.outputs = names, .designFile = inputFile}); !error.empty()) {
    reportError(kProgram, error);
    return kExitError;
  }
  if (stopRequestedAt(kProgram, "pdf")) return stoppedRun(kProgram);
  // The page is moved into the request, so a caller that also writes it as HTML must have copied
  // it into its outputs before.
  PdfResult pdf = printPdf({.html = std::move(page),
                            .output = *options.pdf,
                            .browser = options.browser,
                            .deadline = std::chrono::seconds(options.pdfTimeout)});
  // Asked before ok(), which is false for a stopped print too: in the other order a stop would be
  // reported as an error, with a text that may be empty.
  if (pdf.stopped) return stoppedRun(kProgram);
  if (!pdf.ok()) {
    reportError(kProgram, pdf.error);
    return kExitError;
  }
  outputs.push_back({*options.pdf, std::move(pdf.bytes), {}});
  // No status means that the run goes on, with the PDF as the last of the outputs.
  return std::nullopt;
}

// Takes the options by value because the default HTML name is filled into them when no output was
// asked for.
int writeOutputs(ReportOptions options, const DesignInput& design) {
  const Calculation calc = calculate(design.conditions, {false, options.criteria, design.practice});
  const std::vector<Warning> warnings = assessWarnings(calc);
  if (stopRequestedAt(kProgram, "figures")) return stoppedRun(kProgram);
  const std::string designFile = baseName(options.design);
  const ResultSource source{kProgram, designFile, options.overrides};
  // Settled before the default name is set: afterwards `html` would look as if the user had given
  // it, and the line telling where the report went would be lost.
  const bool announce = !options.json && !options.html && !options.svgDir && !options.dxf && !options.pdf;
  if (announce) options.html = defaultHtmlName(options.design);

  std::vector<Output> outputs;
  if (options.json) outputs.push_back({*options.json, resultJsonText(calc, warnings, source), {}});
  std::string page;  // the HTML report, for --html and --pdf
  if (options.html || options.svgDir || options.dxf || options.pdf) {
    // Drawn once and shared by the page, the SVG files and the DXF, so that they all show the same
    // figures. A run that asks for JSON alone skips the drawing.
    const drawing::Figures figures = drawing::drawFigures(calc);
    if (options.html || options.pdf) {
      const std::string program = std::string(kProgram) + " " + kVersion;
      // The command line's --date wins over the design's date=.
      const std::string& date = options.date.empty() ? design.title.date : options.date;
      const html::ReportSource from{program, designFile, options.overrides, options.title, date, design.title};
      page = html::htmlReport(calc, warnings, figures, from);
    }
    // A copy, not a move: the PDF step below may still need the page.
    if (options.html) outputs.push_back({*options.html, page, {}});
    // One output for each figure, named by the drawing code; the folder is kept apart from the
    // name because writeAll opens such files through addInFolder.
    if (options.svgDir)
      for (const drawing::FigureFile& f : drawing::figureFiles(figures))
        outputs.push_back({f.name, drawing::svgDocument(*f.drawing), *options.svgDir});
    if (options.dxf) outputs.push_back({*options.dxf, drawing::dxfDocument(figures.cad), {}});
  }
  // The PDF comes after the other outputs because addPdf checks its name against theirs. With
  // --pdf alone the page is built just for the browser and no HTML file is written.
  if (options.pdf)
    if (std::optional<int> status = addPdf(options, options.design, std::move(page), outputs)) return *status;
  // Printing can take many seconds, so a stop is looked for again before any destination is
  // opened.
  if (stopRequestedAt(kProgram, "outputs")) return stoppedRun(kProgram);
  return writeAll(outputs, options.design, announce ? announcement(*options.html) : std::string());
}

// A project: every section calculated (in parallel, the same bits for any
// number of threads), its summary table, and the outputs asked for.
int writeProjectOutputs(ReportOptions options) {
  if (stopRequestedAt(kProgram, "design")) return stoppedRun(kProgram);
  const Project project = readProject(*options.project);
  if (!project.ok()) {
    reportError(kProgram, project.error);
    return kExitError;
  }
  if (stopRequestedAt(kProgram, "calculation")) return stoppedRun(kProgram);
  // hardware_concurrency() may return 0 where the count is unknown; the calculation then gets one
  // thread.
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  const std::vector<Calculation> calculations = calculateProject(project, threads);
  const ProjectSummary summary = summarizeProject(project, calculations);
  const std::string projectFile = baseName(*options.project);
  // --svg-dir and --dxf are not asked about here because runReportProgram refuses them together
  // with --project.
  const bool announce = !options.json && !options.html && !options.pdf && !options.xlsx;
  if (announce) options.html = defaultHtmlName(*options.project);

  std::vector<Output> outputs;
  if (options.json)
    outputs.push_back({*options.json, projectJsonText(kProgram, projectFile, project, summary, calculations), {}});
  if (options.xlsx) {
    // The folder of the workbook's destination goes along to the writer; for a bare name such as
    // "r.xlsx" it is empty.
    const std::filesystem::path folder = utf8Path(*options.xlsx).parent_path();
    WorkbookBytes book = projectWorkbook(project, summary, calculations, pathText(folder));
    if (!book.ok()) {
      // The workbook is built before any file is opened, so a failure here leaves no output
      // behind; the message is led by the name the user gave.
      reportError(kProgram, *options.xlsx + ": " + book.error);
      return kExitError;
    }
    outputs.push_back({*options.xlsx, std::move(book.bytes), {}});
  }
  std::string page;  // the HTML report, for --html and --pdf
  if (options.html || options.pdf) {
    if (stopRequestedAt(kProgram, "figures")) return stoppedRun(kProgram);
    // Both lists are filled in the order of `calculations`, so the same index means the same
    // section in all three. That order must be kept, since the report receives them side by side.
    std::vector<std::vector<Warning>> warnings;
    std::vector<drawing::Figures> figures;
    for (const Calculation& calc : calculations) {
      warnings.push_back(assessWarnings(calc));
      figures.push_back(drawing::drawFigures(calc));
    }
    const std::string program = std::string(kProgram) + " " + kVersion;
    page = html::projectReport(project, summary, calculations, warnings, figures, {program, projectFile});
    // Copied for the same reason as in writeOutputs: addPdf takes the page itself away.
    if (options.html) outputs.push_back({*options.html, page, {}});
  }
  if (options.pdf)
    if (std::optional<int> status = addPdf(options, *options.project, std::move(page), outputs)) return *status;
  if (stopRequestedAt(kProgram, "outputs")) return stoppedRun(kProgram);
  return writeAll(outputs, *options.project, announce ? announcement(*options.html) : std::string());
}

}  // namespace

int runReportProgram(int argc, char** argv) {
  ProgramStart start = startProgram(kProgram, argc, argv);
  // startProgram has already reported the reason, so only the status is left to return.
  if (!start.ready) return kExitError;

  // The parser writes straight into these members through references, so the object must stay in
  // place until parsing is over.
  ReportOptions options;
  CLI::App app{"Calculates a gravity retaining wall from a design file and writes the results.", std::string(kProgram)};
  addDesignArguments(app, options.design, options.overrides);
  // DESIGN may be left out at parsing so that --project can stand alone; that one of the two was
  // given is checked by hand further down.
  app.get_option("DESIGN")->required(false);
  // The two exclusions make the parser refuse a project given with a design or with replaced
  // values, so the project branch can ignore `design` and `overrides`.
  app.add_option("--project", options.project,
                 "a project of many sections (TOML) in place of DESIGN: its summary table and every section")
      ->type_name("FILE")
      ->excludes("DESIGN")
      ->excludes("NAME=VALUE");
  // The option is there in every build, and the help says when workbooks cannot be written; using
  // it then can be answered with a message instead of an unknown option.
  app.add_option("--xlsx", options.xlsx,
                 canWriteWorkbooks() ? "with --project: the summary table and every section as an Excel workbook"
                                     : "with --project: an Excel workbook (not in this build)")
      ->type_name("FILE");
  app.add_option("--html", options.html,
                 "the calculation report with its figures as one HTML page ('-' for standard output)")
      ->type_name("FILE");
  app.add_option("--svg-dir", options.svgDir, "each figure as an SVG file in this folder (made if missing)")
      ->type_name("DIR");
  app.add_option("--dxf", options.dxf,
                 "the section and the critical wedges as DXF, in metres ('-' for standard output)")
      ->type_name("FILE");
  app.add_option("--pdf", options.pdf,
                 "the calculation report printed on A4 to PDF by a Chromium-family browser ('-' for standard output)")
      ->type_name("FILE");
  addPdfPrintOptions(app, options.browser, options.pdfTimeout, "--pdf");
  app.add_option("--title", options.title,
                 "the report's heading (by default the design's project=, else none); project= stays in the title "
                 "block")
      ->type_name("TEXT");
  app.add_option("--date", options.date,
                 "the date of the report's title block; it wins over the design's date= (none by default)")
      ->type_name("DATE");
  app.add_option("--json", options.json, "the results as JSON ('-' for standard output)")->type_name("FILE");
  addCriteriaOption(app, options.criteria);
  addVersionAndFooter(app, kProgram, footer());

  // A status means the run ends at the command line; otherwise the options are filled and their
  // combinations are checked below.
  if (std::optional<int> status = parseCommandLine(app, kProgram, start.arguments)) return *status;
  // This branch returns in every case, so the checks after it concern a single design.
  if (options.project) {
    // These options belong to one section; they are refused with a message so that they are not
    // silently ignored.
    if (options.svgDir || options.dxf || !options.title.empty() || !options.date.empty()) {
      reportError(
          kProgram,
          "--project: the figures and the title block are each section's; give --html, --pdf, --json or --xlsx");
      return kExitError;
    }
    return writeProjectOutputs(options);
  }
  if (options.xlsx) {
    reportError(kProgram, "--xlsx: give a project with --project FILE");
    return kExitError;
  }
  if (options.design.empty()) {
    reportError(kProgram, "DESIGN is required, or --project FILE (see --help)");
    return kExitError;
  }
  // An unset option compares unequal to "-", so this catches just the dash given by the user:
  // several files cannot share one stream.
  if (options.svgDir == "-") {
    reportError(kProgram, "--svg-dir: give a folder, not standard output");
    return kExitError;
  }
  // Looked for before the design is read and again before it is calculated, so that a stop during
  // either is met at the next step.
  if (stopRequestedAt(kProgram, "design")) return stoppedRun(kProgram);
  const DesignInput design = readDesignFile(options.design, options.overrides);
  if (!design.ok()) {
    reportError(kProgram, design.error);
    return kExitError;
  }
  if (stopRequestedAt(kProgram, "calculation")) return stoppedRun(kProgram);
  return writeOutputs(options, design);
}

}  // namespace gw
