#include "cli/report_program.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>

#include "calculation/calculation.h"
#include "calculation/warnings.h"
#include "cli/output_file.h"
#include "cli/program.h"
#include "design_file/design_file.h"
#include "json/result_json.h"
#include "model/design_values.h"
#include "version.h"

namespace gw {

namespace {

constexpr std::string_view kProgram = "gravity-wall-report";

struct ReportOptions {
  std::string design;
  std::vector<std::string> overrides;
  std::optional<std::string> json;
};

std::string footer() {
  return "NAME=VALUE replaces a design value after reading; the names are\n  " + std::string(kTypedValueNames) +
         ".\n\nExamples:\n  gravity-wall-report examples/flat_backfill.txt --json result.json\n"
         "  gravity-wall-report examples/flat_backfill.txt H=6 B3=1.5 --json -\n";
}

// The file name without its folders, as the results name it.
std::string baseName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

int writeOutputs(const ReportOptions& options, const DesignInput& design) {
  const Calculation calc = calculate(design.conditions);
  const std::vector<Warning> warnings = assessWarnings(calc);
  const std::string designFile = baseName(options.design);
  const ResultSource source{kProgram, designFile, options.overrides};
  if (options.json) {
    if (std::string error = writeOutputFile(*options.json, resultJsonText(calc, warnings, source)); !error.empty()) {
      reportError(kProgram, error);
      return kExitError;
    }
  }
  return kExitSuccess;
}

}  // namespace

int runReportProgram(int argc, char** argv) {
  ProgramStart start = startProgram(kProgram, argc, argv);
  if (!start.ready) return kExitError;

  ReportOptions options;
  CLI::App app{"Calculates a gravity retaining wall from a design file and writes the results.",
               std::string(kProgram)};
  app.add_option("DESIGN", options.design, "answers file: the 17 design values, one per line")->required();
  app.add_option("NAME=VALUE", options.overrides, "design values replaced after reading");
  app.add_option("--json", options.json, "the results as JSON ('-' for standard output)")->type_name("FILE");
  app.set_version_flag("--version", std::string(kProgram) + " " + kVersion);
  app.footer(footer());

  std::vector<std::string> args(start.arguments.rbegin(), start.arguments.rend() - 1);
  try {
    app.parse(args);
  } catch (const CLI::CallForHelp&) {
    return writeStandardOutput(app.help()) ? kExitSuccess : kExitError;
  } catch (const CLI::CallForVersion& v) {
    return writeStandardOutput(std::string(v.what()) + "\n") ? kExitSuccess : kExitError;
  } catch (const CLI::ParseError& e) {
    reportError(kProgram, std::string(e.what()) + " (see --help)");
    return kExitError;
  }
  if (!options.json) {
    reportError(kProgram, "nothing to write: give --json FILE (see --help)");
    return kExitError;
  }

  const DesignInput design = readDesignFile(options.design, options.overrides);
  if (!design.ok()) {
    reportError(kProgram, design.error);
    return kExitError;
  }
  return writeOutputs(options, design);
}

}  // namespace gw
