// Fuzz target: a whole run on arbitrary console input.
//
// The input bytes are the standard input of runCalculation, whose console
// is a StringSink. The report file, when the run writes one, goes to a
// scratch folder of this process: open() below takes a name without '/'
// there and refuses every other, and the folder is emptied after every
// input. (The process keeps its current directory, where libFuzzer keeps its
// corpus and its findings.) Checks:
//   - the exit status is 0 or 2; with 2 the error report is three LF-ended
//     lines: the location (console input, or the report file by its name),
//     the traceback line, and the message of the read that failed;
//   - the same input read by a ConsoleInput of its own (17 reals, the
//     integer answer, the name on an answer of 1) predicts the outcome: which
//     read fails and with what message, or that the run ends with 戻ります,
//     or that it writes the file under the typed name and says so;
//   - standard output is well-formed code page 932 without control bytes,
//     every line ends in CR LF (a prompt left open by a failed read aside);
//   - both trial wedge tables are there when the dialogue was completed, 71
//     rows of 128 bytes each, omega 10 to 80 in an I3 field and twelve F10.4
//     fields; the report file holds the same rows, byte for byte.
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/run_calculation.h"
#include "fuzz_check.h"
#include "textio/console_input.h"
#include "textio/cp932.h"
#include "textio/report_channel.h"
#include "textio/run_error.h"

namespace {

using gw::fuzz::expect;

// The scratch folder, and whether runCalculation is running: open() then
// opens names in the scratch folder and refuses those with a '/'.
int gScratchFd = -1;
bool gConfined = false;
int gOpenCalls = 0;

int openConfined(const char* path, int flags, mode_t mode) {
  int folder = AT_FDCWD;
  if (gConfined) {
    ++gOpenCalls;
    if (std::strchr(path, '/') != nullptr) {
      errno = EACCES;
      return -1;
    }
    folder = gScratchFd;
  }
  return static_cast<int>(::syscall(SYS_openat, folder, path, flags, mode));
}

mode_t modeArgument(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, unsigned)) : 0;
}

}  // namespace

// The program opens its report file with open(2) under the typed name. These
// definitions take the place of the C library's in this binary, so that the
// file lands in the scratch folder and no typed name reaches outside it.
extern "C" int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeArgument(flags, args);
  va_end(args);
  return openConfined(path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeArgument(flags, args);
  va_end(args);
  return openConfined(path, flags, mode);
}

namespace {

std::string gScratch;

std::vector<std::string> scratchEntries() {
  std::vector<std::string> names;
  DIR* dir = ::fdopendir(::dup(gScratchFd));
  expect(dir != nullptr, "the scratch folder can be listed");
  ::rewinddir(dir);  // the duplicate shares the position of the last listing
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

void emptyScratch() {
  for (const std::string& name : scratchEntries()) ::unlinkat(gScratchFd, name.c_str(), 0);
}

void removeScratch() {
  emptyScratch();
  ::rmdir(gScratch.c_str());
}

std::string readScratchFile(const std::string& name) {
  std::string bytes;
  int fd = ::openat(gScratchFd, name.c_str(), O_RDONLY | O_CLOEXEC);
  expect(fd >= 0, "the report file can be read back", name);
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return bytes;
}

constexpr auto kDeclined = gw::cp932(" 戻ります");
constexpr auto kWritten = gw::cp932(" テキストファイルを作成しました");
constexpr auto kAskFileName = gw::cp932(" ファイル名を入力(.txt 忘れずに)");
constexpr auto kFileTitle = gw::cp932("重力式擁壁の設計計算");
constexpr std::string_view kTableHeader = "      k        l1        l2";
constexpr int kDesignValues = 17;
constexpr int kRows = 71;

constexpr std::string_view kReadMessages[] = {
    "End of file",
    "Bad real number in item 1 of list input",
    "Bad integer for item 1 in list input",
    "Integer overflow while reading item 1",
    "Zero repeat count in item 1 of list input",
    "Repeat count overflow in item 1 of list input",
    "Bad infinity in item 1 of list input",
    "Bad not-a-number in item 1 of list input",
};

// What the input makes of the dialogue, read the way the program reads it.
struct Prediction {
  int failedRead = -1;  // 0-16 the design values, 17 the answer, 18 the name
  std::string message;  // of the failed read
  std::int32_t answer = 0;
  std::string name;  // the typed name without its trailing blanks
};

std::string_view messageOf(const std::string& report) {
  std::string_view r = report;
  r.remove_suffix(1);
  return r.substr(r.rfind('\n') + 1 + std::string_view("Runtime error: ").size());
}

Prediction predict(std::string_view bytes) {
  Prediction p;
  gw::ConsoleInput input(gw::stringSource(std::string(bytes)));
  int read = 0;
  try {
    for (; read < kDesignValues; ++read) input.readReal();
    if (std::optional<std::int32_t> answer = input.readInteger()) p.answer = *answer;
    ++read;
    if (p.answer == 1) {
      std::string name = input.readText(40);
      p.name = name.substr(0, name.find_last_not_of(' ') + 1);  // npos + 1 == 0: all blanks
    }
  } catch (const gw::RunError& e) {
    p.failedRead = read;
    p.message = std::string(messageOf(e.report()));
  }
  return p;
}

// The error report: three lines, each ended by LF. Returns its location line.
std::string_view checkErrorReport(const std::string& report, std::string_view message) {
  std::vector<std::string_view> lines;
  std::string_view rest = report;
  while (!rest.empty()) {
    std::size_t lf = rest.find('\n');
    expect(lf != std::string_view::npos, "every line of the error report ends with LF", report);
    lines.push_back(rest.substr(0, lf));
    rest.remove_prefix(lf + 1);
  }
  expect(lines.size() == 3, "the error report has three lines", report);
  expect(lines[1] == "Error termination. No traceback available.", "the traceback line", report);
  expect(lines[2] == "Runtime error: " + std::string(message), "the error line", report);
  std::string_view location = lines[0];
  constexpr std::string_view kAt = "At line ";
  expect(location.substr(0, kAt.size()) == kAt, "the location line", report);
  std::size_t digits = location.find_first_not_of("0123456789", kAt.size());
  expect(digits > kAt.size() && location[kAt.size()] != '0', "the location's line number", report);
  std::size_t cpp = location.find(".cpp ", digits);
  expect(location.substr(digits, 9) == " of file " && cpp != std::string_view::npos, "the location names a source file",
         report);
  return location.substr(cpp + 5);
}

struct Table {
  std::vector<std::string_view> rows;
};

// The trial wedge tables of a text: each header line and the 71 rows under it.
std::vector<Table> wedgeTables(std::string_view text, std::string_view where) {
  const std::vector<std::string_view> lines = gw::fuzz::splitCrLf(text);
  std::vector<Table> tables;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].substr(0, kTableHeader.size()) != kTableHeader) continue;
    expect(i + kRows < lines.size(), "a wedge table has 71 rows", where);
    Table t;
    for (int k = 0; k < kRows; ++k) {
      std::string_view row = lines[i + 1 + k];
      char start[9];
      std::snprintf(start, sizeof start, "     %3d", 10 + k);
      expect(row.size() == 128 && row.substr(0, 8) == start, "a wedge row: 5 blanks and omega in I3", row);
      for (int f = 0; f < 12; ++f)
        expect(gw::fuzz::isFixedField(row.substr(8 + 10 * f, 10), 10, 4), "a wedge row's F10.4 field", row);
      t.rows.push_back(row);
    }
    tables.push_back(t);
  }
  return tables;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/gw-whole-run-XXXXXX";
  expect(::mkdtemp(pattern.data()) != nullptr, "a scratch folder", pattern);
  gScratch = pattern;
  gScratchFd = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  expect(gScratchFd >= 0, "the scratch folder opens");
  std::atexit(removeScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Prediction p = predict(bytes);

  gw::StringSink sink;
  gw::ReportChannel console(gw::ChannelKind::Console, sink);
  gw::ConsoleInput input(gw::stringSource(std::string(bytes)));
  std::string errorReport;
  gOpenCalls = 0;
  gConfined = true;
  const int status = gw::runCalculation(console, input, errorReport);
  gConfined = false;

  const std::string& out = sink.bytes();
  expect(status == 0 || status == 2, "exit status 0 or 2");
  expect(gw::fuzz::wellFormedCp932(out), "standard output is code page 932 without control bytes", out);
  expect(gw::fuzz::crLfLineEnds(out), "standard output has CR LF line ends only", out);
  const std::vector<std::string_view> lines = gw::fuzz::splitCrLf(out);
  const bool endsOpen = out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0;

  const bool dialogueDone = p.failedRead < 0 || p.failedRead >= kDesignValues;
  const std::vector<Table> tables = wedgeTables(out, "console");
  expect(tables.size() == (dialogueDone ? 2u : 0u), "both wedge tables after the dialogue, none before", out);

  const std::vector<std::string> files = scratchEntries();
  if (p.failedRead >= 0) {
    expect(status == 2, "a failed read ends the run with status 2", bytes);
    std::string_view location = checkErrorReport(errorReport, p.message);
    expect(location == "(Unit 5)", "a failed read names the console input", errorReport);
    bool known = false;
    for (std::string_view m : kReadMessages) known = known || m == p.message;
    expect(known, "a read fails with one of the reader's messages", p.message);
    if (p.failedRead == kDesignValues + 1) {
      expect(!endsOpen && lines.back().ends_with(kAskFileName.view()), "the name is asked, then the line ends", out);
    } else {
      expect(endsOpen, "a failed number read leaves its prompt open", out);
    }
    expect(files.empty(), "no file after a failed read");
  } else if (p.answer != 1) {
    expect(status == 0 && errorReport.empty(), "a declined report ends the run normally", errorReport);
    // The answer is not echoed: 戻ります follows the question on its line.
    expect(!endsOpen && lines.back().ends_with(kDeclined.view()), "a declined report ends with 戻ります", out);
    expect(files.empty(), "no file when the report is declined");
  } else {
    expect(gOpenCalls > 0 || p.name.find('\0') != std::string::npos,
           "the report file is opened with open(2), where the confinement holds");
    const bool badName = p.name.empty() || p.name == "." || p.name == ".." ||
                         p.name.find_first_of(std::string_view("/\0", 2)) != std::string::npos;
    if (status == 2) {
      expect(badName, "only an impossible name fails to open in an empty folder", p.name);
      expect(errorReport.ends_with('\n'), "an error report after status 2", errorReport);
      std::string_view location = checkErrorReport(errorReport, messageOf(errorReport));
      expect(location == "file: \"" + p.name + "\"", "a failed open names the file as typed", errorReport);
      expect(files.empty(), "no file after a failed open");
    } else {
      expect(!badName, "an impossible name does not open", p.name);
      expect(errorReport.empty() && !endsOpen && lines.back() == kWritten.view(), "the file is written and said so",
             out);
      expect(files.size() == 1 && files[0] == p.name, "the file has the typed name", p.name);
      const std::string report = readScratchFile(files[0]);
      expect(gw::fuzz::wellFormedCp932(report), "the report file is code page 932 without control bytes", report);
      expect(gw::fuzz::crLfLineEnds(report) && report.ends_with("\r\n"), "the report file has CR LF line ends");
      expect(report.starts_with(std::string(kFileTitle.view()) + "\r\n\r\n"), "the report file starts with its title");
      const std::vector<Table> fileTables = wedgeTables(report, "report file");
      expect(fileTables.size() == 2 && fileTables[0].rows == tables[0].rows && fileTables[1].rows == tables[1].rows,
             "the report file holds the console's wedge rows");
    }
  }
  emptyScratch();
  return 0;
}
