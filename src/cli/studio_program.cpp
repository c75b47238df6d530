/*
 * Turns the command line into a running HTTP server in a fixed order: parse the options, read the
 * design, listen, announce the address, serve. Up to the announcement a stop request or an error
 * ends the run at the next check, with the signal's status or kExitError. Once http.run has the
 * same interrupt test, a request is the normal end and the status is kExitSuccess if the closing
 * line can be written. The address is formed only after listening, since the port in use is not
 * known before.
 */
#include "cli/studio_program.h"

#include <optional>
#include <thread>

#include "cli/command_line.h"
#include "cli/program.h"
#include "cli/stop_request.h"
#include "design_file/design_file.h"
#include "studio/host_check.h"
#include "studio/http_server.h"
#include "studio/page_files.h"
#include "studio/studio.h"
#include "textio/platform_browser.h"
#include "textio/platform_terminal.h"

namespace gw {

namespace {

constexpr std::string_view kProgram = "gravity-wall-studio";
constexpr std::uint16_t kDefaultPort = 8023;
constexpr std::string_view kExampleName = "flat_backfill.txt";

struct StudioOptions {
  std::string design;
  // Empty when the option is absent, which is not the same as giving 8023: only a given port sets
  // portFixed below.
  std::optional<std::uint16_t> port;
  std::optional<std::string> host;
  std::vector<std::string> allowedHosts;
  bool noBrowser = false;
  // The browser that prints the PDF report, with its time limit in seconds below; opening the page
  // does not use it.
  std::string browser;
  int pdfTimeout = 120;
};

std::string footer() {
  return "Without DESIGN the studio starts from the flat-backfill example.\n"
         "It listens on 127.0.0.1, on port 8023 or, when that is taken, on a free one.\n"
         "Ctrl-C ends it.\n\nExamples:\n  gravity-wall-studio examples/retaining_wall_3m.txt\n"
         "  gravity-wall-studio --port 9000 --no-browser\n";
}

// The design file, or the built-in example.
studio::StartDesign startDesign(const std::string& file, std::string& error) {
  const DesignInput input =
      file.empty() ? parseDesign(kExampleName, studio::exampleDesignText()) : readDesignFile(file);
  // The caller must look at the error before it uses the design: one is returned in either case.
  error = input.error;
  return {input.conditions, input.practice, file.empty() ? std::string(kExampleName) : baseName(file), input.title};
}

// An address as a browser writes it: "127.0.0.1:8023", "[::1]:8023".
std::string browserAddress(const std::string& host, std::uint16_t port) {
  // A wildcard is an address to listen on, not one to visit, so the page is given at the loopback
  // address instead.
  const bool wildcard = host == "0.0.0.0" || host == "::";
  std::string url = "http://";
  url.append(wildcard ? "127.0.0.1" : studio::urlHost(host)).append(":").append(std::to_string(port)).append("/");
  return url;
}

// A stop requested before the studio serves: it has not started.
int stoppedBeforeServing() {
  reportError(kProgram, "interrupted; the studio did not start");
  return platform::interruptExitStatus();
}

}  // namespace

int runStudioProgram(int argc, char** argv) {
  ProgramStart start = startProgram(kProgram, argc, argv);
  if (!start.ready) return kExitError;

  StudioOptions options;
  CLI::App app{"The design loop of a gravity retaining wall in the browser: a local server and its page.",
               std::string(kProgram)};
  app.add_option("DESIGN", options.design, "answers file to start from (default: the flat-backfill example)");
  app.add_option("--port", options.port, "the port to listen on (0: any free port)")->type_name("N");
  app.add_option("--host", options.host,
                 "the address to listen on (default 127.0.0.1); any other makes the studio reachable from other "
                 "machines")
      ->type_name("ADDRESS");
  // An option that fills a vector would otherwise go on taking arguments and swallow DESIGN: with
  // one name each time, "--allow-host wall-pc wall.txt" leaves wall.txt as the design.
  app.add_option("--allow-host", options.allowedHosts,
                 "a name to accept in the Host header (repeatable): " + std::string(studio::kAllowedHostRule))
      ->type_name("NAME")
      ->allow_extra_args(false);
  app.add_flag("--no-browser", options.noBrowser, "do not open the page in the default browser");
  addPdfPrintOptions(app, options.browser, options.pdfTimeout, "the page's PDF report");
  addVersionAndFooter(app, kProgram, footer());
  if (std::optional<int> status = parseCommandLine(app, kProgram, start.arguments)) return *status;
  // The first refused name ends the run before the design is read or a port is taken.
  for (const std::string& name : options.allowedHosts)
    if (const std::string refusal = studio::refusedAllowedHost(name); !refusal.empty()) {
      reportError(kProgram, refusal);
      return kExitError;
    }
  if (stopRequestedAt(kProgram, "design")) return stoppedBeforeServing();

  std::string error;
  const studio::StartDesign design = startDesign(options.design, error);
  if (!error.empty()) {
    reportError(kProgram, error);
    return kExitError;
  }
  if (stopRequestedAt(kProgram, "listen")) return stoppedBeforeServing();
  // hardware_concurrency may return 0 where the count is unknown: cores is then 1, and the server
  // still gets 2 threads.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const studio::Studio studio(design, cores, {options.browser, std::chrono::seconds(options.pdfTimeout)});
  studio::ServerOptions server;
  server.address = options.host.value_or("127.0.0.1");
  server.port = options.port.value_or(kDefaultPort);
  // True for "--port 0" too, since it asks whether the option was given, not what its value is.
  server.portFixed = options.port.has_value();
  server.allowedHosts = options.allowedHosts;
  server.threads = std::max(2u, cores);
  // Declared after the studio it is built on, so that every return below destroys the server
  // first.
  studio::HttpServer http(studio, server);
  if (error = http.listen(); !error.empty()) {
    reportError(kProgram, error);
    return kExitError;
  }

  if (stopRequestedAt(kProgram, "serve")) return stoppedBeforeServing();

  // The port comes from the server, not from the options: it differs from the one asked for when
  // that was 0 or the default was taken.
  const std::string url = browserAddress(server.address, http.port());
  if (http.reachableFromElsewhere())
    reportError(kProgram, "WARNING: listening on " + server.address +
                              ", reachable from other machines: anyone who reaches port " +
                              std::to_string(http.port()) + " can use the studio");
  if (!writeStandardOutput(kProgram, "The studio of " + design.name + " is at " + url + " ; Ctrl-C ends it.\n"))
    return kExitError;
  // A browser that does not start is no error: the address is reported and the studio serves all
  // the same.
  if (!options.noBrowser && !platform::openInBrowser(url))
    reportError(kProgram, "no browser could be started: open " + url + " in one");
  // Once it serves, a request to stop is the way the studio ends.
  http.run(platform::interruptRequested);
  return writeStandardOutput(kProgram, "The studio has ended.\n") ? kExitSuccess : kExitError;
}

}  // namespace gw
