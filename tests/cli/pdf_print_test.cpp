// gravity-wall-report --pdf against stand-in browsers (shell scripts that
// take Chromium's command line): what the browser is given, and every way
// a print can end badly, each with one line of error, the temporary folder
// gone, no browser process left and the old output untouched. The real
// browser prints in tests/browser/report_pdf.py.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/pdf_print.h"
#include "support/program_in_folder.h"
#include "support/program_run.h"
#include "support/source_files.h"

namespace gw {
namespace {

using namespace gw::testing;
namespace fs = std::filesystem;

// A stand-in browser: `body` runs with the arguments, in sh; ARGS is the
// file that takes them, one a line, and PIDS the file of its process ids.
class PdfPrint : public ProgramInFolder {
 protected:
  PdfPrint() : ProgramInFolder(reportProgramPath()) {}
  void SetUp() override {
    ProgramInFolder::SetUp();
    tools_ = makeScratchDir();
  }
  void TearDown() override {
    fs::remove_all(tools_);
    ProgramInFolder::TearDown();
  }

  std::string browser(const std::string& body) {
    const std::string script = tools_ + "/browser";
    writeFile(script, "#!/bin/sh\nARGS=" + tools_ + "/args; PIDS=" + tools_ +
                          "/pids\nfor a in \"$@\"; do echo \"$a\"; done > $ARGS\necho $$ >> $PIDS\n" + body + "\n");
    ::chmod(script.c_str(), 0755);
    return script;
  }
  std::string tool(const std::string& name) const { return tools_ + "/" + name; }

  // The stand-in's processes still running (a zombie has ended), once
  // those sent SIGKILL have had it delivered, or after a generous deadline.
  std::vector<std::string> living() const {
    const auto running = [](const std::string& pid) {
      const std::string stat = readFile("/proc/" + pid + "/stat");
      const std::size_t end = stat.rfind(')');
      return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] != 'Z';
    };
    std::vector<std::string> alive;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      alive.clear();
      std::istringstream pids(readFile(tool("pids")));
      for (std::string pid; pids >> pid;)
        if (running(pid)) alive.push_back(pid);
      if (alive.empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    return alive;
  }

  std::string tools_;
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string valueOf(const std::vector<std::string>& args, const std::string& flag) {
  for (const std::string& a : args)
    if (a.starts_with(flag)) return a.substr(flag.size());
  return "";
}

TEST_F(PdfPrint, TheBrowserPrintsThePageBesideTheOutput) {
  // The stand-in keeps the page it was given and what it saw beside the
  // output, and prints a "PDF".
  const std::string b = browser(
      "for a in \"$@\"; do case $a in --print-to-pdf=*) out=${a#--print-to-pdf=};; file://*) page=${a#file://};; "
      "--user-data-dir=*) profile=${a#--user-data-dir=};; esac; done\n"
      "cp \"$page\" " +
      tool("page.html") + "; ls -a \"$(dirname \"$page\")\" > " + tool("folder") +
      "; mkdir -p \"$profile/Default\"; printf '%%PDF-1.7 stand-in' > \"$out\"");
  const ProgramRun r = run({kFlat, "--pdf", "r.pdf", "--browser", b, "--title", "擁壁"});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.out);
  EXPECT_EQ("", r.err);
  EXPECT_EQ("%PDF-1.7 stand-in", readFile(path("r.pdf")));
  EXPECT_EQ(std::vector<std::string>{"r.pdf"}, files());  // the temporary folder, the profile in it, gone
  EXPECT_TRUE(living().empty());

  const std::vector<std::string> args = lines(readFile(tool("args")));
  for (const char* flag : {"--headless", "--no-pdf-header-footer", "--no-first-run", "--disable-extensions"})
    EXPECT_NE(args.end(), std::find(args.begin(), args.end(), flag)) << flag;
  // The sandbox is left on except for root, whom Chromium refuses with it.
  EXPECT_EQ(::geteuid() == 0, std::find(args.begin(), args.end(), "--no-sandbox") != args.end());
  const std::string folder = fs::canonical(dir_).string() + "/";
  const std::string work = valueOf(args, "--user-data-dir=");
  EXPECT_TRUE(work.starts_with(folder + ".gw-print-")) << work;
  EXPECT_EQ(fs::path(work).parent_path().string() + "/report.pdf", valueOf(args, "--print-to-pdf="));
  EXPECT_EQ("file://" + fs::path(work).parent_path().string() + "/report.html", args.back());
  const std::string page = readFile(tool("page.html"));
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page.substr(0, 40);
  EXPECT_NE(std::string::npos, page.find("擁壁"));
}

// Each failure: status 2, one line naming the browser and what happened,
// the old output as it was, nothing left beside it, no process left.
TEST_F(PdfPrint, FailuresLeaveNothingBehind) {
  struct Case {
    std::string name;
    std::string body;  // of the stand-in; empty: no stand-in
    std::vector<std::string> extra;
    std::string error;  // the line after "gravity-wall-report: <browser>: "
  };
  const std::vector<Case> cases = {
      {"a browser that ends without a PDF",
       "echo 'ERROR: cannot open display' >&2; exit 3",
       {},
       "the browser wrote no PDF (exit status 3): ERROR: cannot open display"},
      {"a browser that writes something else",
       "for a in \"$@\"; do case $a in --print-to-pdf=*) echo html > "
       "\"${a#--print-to-pdf=}\";; esac; done",
       {},
       "the browser wrote no PDF (exit status 0)"},
      // Its own child hangs too: the whole group is ended.
      {"a browser that hangs",
       "sleep 600 & echo $! >> $PIDS; wait",
       {"--pdf-timeout", "1"},
       "the browser did not finish the PDF within 1 s and was ended (--pdf-timeout gives it longer)"},
  };
  for (const Case& c : cases) {
    writeFile(path("r.pdf"), "old");
    fs::remove(tool("pids"));
    const std::string b = browser(c.body);
    std::vector<std::string> args{kFlat, "--pdf", "r.pdf", "--browser", b};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ProgramRun r = run(args);
    EXPECT_EQ(2, r.status) << c.name;
    EXPECT_EQ("", r.out) << c.name;
    EXPECT_EQ("gravity-wall-report: " + b + ": " + c.error + "\n", r.err) << c.name;
    EXPECT_EQ("old", readFile(path("r.pdf"))) << c.name;
    EXPECT_EQ(std::vector<std::string>{"r.pdf"}, files()) << c.name;
    EXPECT_TRUE(living().empty()) << c.name;
  }
}

TEST_F(PdfPrint, NoBrowserNamesWhatToInstall) {
  const ProgramRun missing = run({kFlat, "--pdf", "r.pdf", "--browser", tool("none")});
  EXPECT_EQ(2, missing.status);
  EXPECT_EQ("gravity-wall-report: " + tool("none") + ": cannot run the browser: No such file or directory\n",
            missing.err);
  // With nothing on PATH, none is found.
  const ProgramRun none = run({kFlat, "--pdf", "r.pdf"}, {.prefix = {"/usr/bin/env", "PATH=" + tools_}});
  EXPECT_EQ(2, none.status);
  EXPECT_EQ(
      "gravity-wall-report: no Chromium-family browser found to print the PDF (looked for chromium, "
      "chromium-browser, google-chrome, google-chrome-stable, microsoft-edge on PATH); install Chromium (Debian: apt "
      "install chromium) or Google Chrome, or name one with --browser\n",
      none.err);
  EXPECT_TRUE(files().empty());
}

// A stop while the browser prints ends it and its helpers, removes the
// temporary folder and leaves the old output.
TEST_F(PdfPrint, AStopEndsTheBrowser) {
  writeFile(path("r.pdf"), "old");
  const std::string b = browser("sleep 600 & echo $! >> $PIDS; touch " + tool("started") + "; wait");
  const std::string started = tool("started");
  const ProgramRun r = run({kFlat, "--pdf", "r.pdf", "--browser", b},
                           {.interruptWhen = [&] { return fs::exists(started); }, .interruptSignal = SIGTERM});
  EXPECT_EQ(128 + SIGTERM, r.status) << r.err;
  EXPECT_EQ("gravity-wall-report: interrupted; nothing written\n", r.err);
  EXPECT_EQ("old", readFile(path("r.pdf")));
  EXPECT_EQ(std::vector<std::string>{"r.pdf"}, files());
  EXPECT_TRUE(living().empty());
}

// A stop before the print starts no browser at all.
TEST_F(PdfPrint, AStopBeforeThePrintStartsNoBrowser) {
  const std::string b = browser("exit 0");
  const ProgramRun r =
      run({kFlat, "--pdf", "r.pdf", "--browser", b}, {.prefix = {"/usr/bin/env", "GW_STOP_AT=pdf"},
                                                      .interruptWhenErrHas = "waiting for a stop request\n",
                                                      .interruptSignal = SIGINT});
  EXPECT_EQ(128 + SIGINT, r.status) << r.err;
  EXPECT_TRUE(r.err.ends_with("\ngravity-wall-report: interrupted; nothing written\n")) << r.err;
  EXPECT_FALSE(fs::exists(tool("args")));
  EXPECT_TRUE(files().empty());
}

TEST(FileAddress, EncodesEveryByteOutsideTheUnreservedOnes) {
  EXPECT_EQ("file:///home/a/b%20c/%E6%93%81%E5%A3%81%23%25.html", fileAddress("/home/a/b c/擁壁#%.html"));
  EXPECT_EQ("file:///C:/Users/a/r.html", fileAddress("C:\\Users\\a\\r.html"));
}

}  // namespace
}  // namespace gw
