// The command line of a companion program, parsed by CLI11 with the
// conventions every one of them follows: --help and --version on standard
// output with status 0, a usage error as one line on standard error with
// status 2.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/program.h"
#include "model/criteria_profiles.h"
#include "version.h"

namespace gw {

// Parses `arguments` (the program's own name first) into the options of
// `app`; nothing when the program goes on, else the status to end with.
inline std::optional<int> parseCommandLine(CLI::App& app, std::string_view program,
                                           const std::vector<std::string>& arguments) {
  // CLI11 takes the arguments in reverse order.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend() - 1);
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return writeStandardOutput(program, app.help()) ? kExitSuccess : kExitError;
  } catch (const CLI::CallForVersion& v) {
    return writeStandardOutput(program, std::string(v.what()) + "\n") ? kExitSuccess : kExitError;
  } catch (const CLI::ParseError& e) {
    reportError(program, std::string(e.what()) + " (see --help)");
    return kExitError;
  }
  return std::nullopt;
}

// The arguments that every program calculating from a design file takes
// first: the answers file and the values replaced after reading.
inline void addDesignArguments(CLI::App& app, std::string& design, std::vector<std::string>& overrides) {
  app.add_option("DESIGN", design, "answers file: the 17 design values, one per line")->required();
  app.add_option("NAME=VALUE", overrides, "design values replaced after reading");
}

// --criteria NAME: whose checks decide (classic, road, residential).
inline void addCriteriaOption(CLI::App& app, Criteria& criteria) {
  app.add_option_function<std::string>(
         "--criteria", [&criteria](const std::string& name) { criteria = *criteriaNamed(name); },
         "whose checks decide: classic (default), road (道路土工 擁壁工指針) or residential (宅地擁壁)")
      ->type_name("NAME")
      ->check(CLI::Validator(
          [](const std::string& v) {
            return criteriaNamed(v) ? "" : "give " + std::string(kCriteriaNames) + ", not " + v;
          },
          ""));
}

// --browser PATH and --pdf-timeout SECONDS: who prints a PDF report, and
// how long it may take before it is ended. `what` names the report printed.
inline void addPdfPrintOptions(CLI::App& app, std::string& browser, int& timeoutSeconds, const std::string& what) {
  app.add_option("--browser", browser,
                 "the browser that prints " + what + " (Chromium, Chrome or Edge); by default the first one installed")
      ->type_name("PATH");
  app.add_option("--pdf-timeout", timeoutSeconds,
                 "seconds the browser has to print " + what + " before it is ended (default 120)")
      ->type_name("SECONDS")
      ->check(CLI::Range(1, 3600));
}

// --version ("NAME VERSION") and the text under the options, added after the
// program's own options so that help lists them last.
inline void addVersionAndFooter(CLI::App& app, std::string_view program, const std::string& footer) {
  app.set_version_flag("--version", std::string(program) + " " + kVersion);
  app.footer(footer);
}

}  // namespace gw
