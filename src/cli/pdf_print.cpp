/*
 * Prints an HTML page to PDF by running a headless Chromium-family browser, and hands the bytes
 * back in memory. printPdf makes a work folder beside the output, writes the page into it, and has
 * the browser keep its profile, log and PDF there too. The PDF is read before printPdf returns,
 * because the folder's destructor then removes the folder and its contents. Nothing is written at
 * the output's own name; that is left to the caller.
 */
#include "cli/pdf_print.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "cli/output_target.h"
#include "textio/platform_browser.h"
#include "textio/platform_process.h"
#include "textio/platform_terminal.h"

#ifdef _WIN32
#include <process.h>
#define gw_process_id _getpid
#else
#include <unistd.h>
#define gw_process_id getpid
#endif

namespace gw {

namespace fs = std::filesystem;

namespace {

// The folder the print works in, made beside the output under a name no
// file has, and removed with everything in it when the print ends.
class PrintFolder {
 public:
  explicit PrintFolder(const fs::path& beside) {
    for (int attempt = 1; attempt < 1000; ++attempt) {
      // The process id keeps two prints running beside the same output from trying the same names.
      fs::path candidate = beside / (".gw-print-" + std::to_string(gw_process_id()) + "-" + std::to_string(attempt));
      std::error_code error;
      // A folder already there gives false with no error, so the loop goes on to the next number.
      if (fs::create_directory(candidate, error)) {
        path_ = candidate;
        return;
      }
      if (error) {
        error_ = pathText(candidate) + ": " + error.message();
        // A file of that name also moves the loop on, but leaves its message in error_ even if a
        // later number succeeds, so test path() and not error() for success. Other errors, such as
        // a denied permission, end the search at once.
        if (error != std::errc::file_exists) return;
      }
    }
  }
  PrintFolder(const PrintFolder&) = delete;
  PrintFolder& operator=(const PrintFolder&) = delete;
  ~PrintFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  fs::path path_;
  std::string error_;
};

bool writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushed before the test, since a short page can sit in the stream's buffer and a full disk
  // would show only now. A file that could not be opened gives false here too.
  return static_cast<bool>(out.flush());
}

// A file that is missing or cannot be opened reads as an empty string, which printPdf relies on
// when the browser left no PDF or no log.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The browser's last line of output that says something, for a message.
std::string lastLine(const fs::path& log) {
  const std::string text = readBytes(log);
  std::string last;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // Blank lines do not replace an earlier one: "failed\r\n\r\n" gives "failed".
    if (!line.empty()) last = line;
    start = end + 1;
  }
  constexpr std::size_t kMost = 200;
  return last.size() > kMost ? last.substr(0, kMost) + "..." : last;
}

// For "-" this is the current folder, the parent of the absolute form of "-"; for a link it is the
// folder of the file pointed to. The path is made absolute because fileAddress needs it so.
fs::path folderOf(const std::string& output) {
  std::error_code error;
  const fs::path target = fs::absolute(utf8Path(output == "-" ? std::string("-") : outputTarget(output)), error);
  return error ? fs::path(".") : target.parent_path();
}

// A profile of its own keeps the run apart from a browser the user already has open, which could
// otherwise take over the request.
std::vector<std::string> browserArguments(const fs::path& folder) {
  std::vector<std::string> a = {"--headless",
                                "--disable-gpu",
                                "--no-first-run",
                                "--no-default-browser-check",
                                "--disable-background-networking",
                                "--disable-component-update",
                                "--disable-sync",
                                "--disable-extensions",
                                "--disable-dev-shm-usage",
                                "--user-data-dir=" + pathText(folder / "profile"),
                                "--no-pdf-header-footer",
                                "--print-to-pdf=" + pathText(folder / "report.pdf")};
  // Chromium refuses to run as root with its sandbox; elsewhere it keeps it.
  if (platform::runningAsAdministrator()) a.push_back("--no-sandbox");
  a.push_back(fileAddress(pathText(folder / "report.html")));
  return a;
}

}  // namespace

std::string fileAddress(const std::string& absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  if (absolutePath.empty() || absolutePath[0] != '/') address += '/';  // "C:/..." on Windows
  // Unsigned, because a byte above 127 could otherwise be negative and index before kHex. The two
  // UTF-8 bytes of "é", C3 and A9, become "%C3%A9".
  for (unsigned char c : absolutePath) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/' || c == ':';
    if (c == '\\') address += '/';
    else if (plain) address += static_cast<char>(c);
    else address.append(1, '%').append(1, kHex[c >> 4]).append(1, kHex[c & 15]);
  }
  return address;
}

PdfResult printPdf(const PdfRequest& request) {
  PdfResult result;
  const std::string browser = request.browser.empty() ? platform::installedChromiumBrowser() : request.browser;
  if (browser.empty()) {
    result.error = "no Chromium-family browser found to print the PDF (looked for " +
                   std::string(platform::kChromiumBrowsersSought) + "); " +
                   std::string(platform::kChromiumBrowserToInstall) + ", or name one with --browser";
    return result;
  }
  const fs::path beside = folderOf(request.output);
  PrintFolder folder(beside);
  if (folder.path().empty()) {
    result.error = folder.error();
    return result;
  }
  if (!writeBytes(folder.path() / "report.html", request.html)) {
    result.error = pathText(folder.path() / "report.html") + ": cannot write the page for the browser";
    return result;
  }
  const std::function<bool()> stop =
      request.stop ? request.stop : std::function<bool()>([] { return platform::interruptRequested(); });
  const platform::ProcessRun run = platform::runToEnd({.program = browser,
                                                       .arguments = browserArguments(folder.path()),
                                                       .outputLog = pathText(folder.path() / "browser.log"),
                                                       .deadline = request.deadline,
                                                       .stop = stop});
  const std::string seconds = std::to_string(request.deadline.count());
  switch (run.end) {
    case platform::RunEnd::CouldNotRun: result.error = browser + ": cannot run the browser: " + run.error; break;
    // The error stays empty here, so a caller must look at stopped as well.
    case platform::RunEnd::Stopped: result.stopped = true; break;
    case platform::RunEnd::TimedOut:
      result.error = browser + ": the browser did not finish the PDF within " + seconds +
                     " s and was ended (--pdf-timeout gives it longer)";
      break;
    case platform::RunEnd::Exited: {
      std::string pdf = readBytes(folder.path() / "report.pdf");
      // Exit status 0 alone is not enough: a PDF that was never written reads as empty and fails
      // the prefix test, and the message then quotes the browser's log.
      if (run.status == 0 && pdf.starts_with("%PDF-")) {
        result.bytes = std::move(pdf);
        break;
      }
      const std::string said = lastLine(folder.path() / "browser.log");
      result.error = browser + ": the browser wrote no PDF (exit status " + std::to_string(run.status) + ")" +
                     (said.empty() ? std::string() : ": " + said);
      break;
    }
  }
  return result;
}

}  // namespace gw
