/*
 * Runs a program with its output going to a log file, and waits for it under a deadline and a stop
 * request. To reach the helpers the program starts as well, Windows puts it in a job object and
 * the other systems give it a process group of its own. Both builds then poll in short steps,
 * looking first at whether the child has ended, then at the stop request and the deadline, so a
 * child already seen to have ended counts as exited even when the deadline has passed. A failed
 * start returns early with the system's message in the result.
 */
#include "textio/platform_process.h"

#include <thread>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "textio/platform_utf16.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;
#endif

namespace gw::platform {

namespace {

// How often a wait looks at the child, the deadline and the stop request.
constexpr auto kPollStep = std::chrono::milliseconds(20);

}  // namespace

#ifdef _WIN32

namespace {

// One argument quoted as the C runtime's parser reads it back: backslashes
// doubled only before a quote.
std::wstring quoted(const std::wstring& argument) {
  // An empty argument needs its quotes, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // A quote after one backslash gets 2 * 1 + 1 = 3 backslashes: two stand for the one, the third
    // escapes the quote. Before other characters the held backslashes are copied as they are.
    out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  // Backslashes at the end stand before the closing quote and are doubled, or the last one would
  // escape it.
  out.append(2 * backslashes, L'\\');
  return out + L"\"";
}

std::string systemMessage(DWORD code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in the pointer,
  // hence the cast and the LocalFree below.
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out;
  for (const wchar_t* c = text; c != nullptr && *c != 0; ++c)
    if (*c != L'\r' && *c != L'\n') out += *c < 128 ? static_cast<char>(*c) : '?';
  if (text != nullptr) LocalFree(text);
  return out.empty() ? "error " + std::to_string(code) : out;
}

}  // namespace

ProcessRun runToEnd(const ProcessRequest& request) {
  ProcessRun run;
  std::wstring commandLine = quoted(wideFromUtf8(request.program));
  for (const std::string& a : request.arguments) commandLine += L" " + quoted(wideFromUtf8(a));

  // The log handle must be inheritable, since the child writes to it as its standard output and
  // error.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE log = CreateFileW(wideFromUtf8(request.outputLog).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) {
    run.error = systemMessage(GetLastError());
    return run;
  }
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  // Closing the last handle of the job ends its processes, so the child does not outlive this
  // program even if the program dies during the wait.
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job != nullptr) SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = log;
  startup.hStdError = log;
  PROCESS_INFORMATION process{};
  const std::wstring program = wideFromUtf8(request.program);
  // Started suspended, so that the child joins the job before it can start helpers outside it.
  // CreateProcessW may write into the command line, which is why it gets a mutable buffer.
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED | CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &process)) {
    run.error = systemMessage(GetLastError());
    CloseHandle(log);
    if (job != nullptr) CloseHandle(job);
    return run;
  }
  if (job != nullptr) AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  // The child holds its own inherited copy of the log handle.
  CloseHandle(log);

  const auto until = std::chrono::steady_clock::now() + request.deadline;
  run.end = RunEnd::Exited;
  for (;;) {
    // The wait is also the pause between polls, and returns at once when the child ends.
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(kPollStep.count())) == WAIT_OBJECT_0) break;
    const bool stop = request.stop && request.stop();
    if (stop || std::chrono::steady_clock::now() >= until) {
      run.end = stop ? RunEnd::Stopped : RunEnd::TimedOut;
      if (job != nullptr) TerminateJobObject(job, 1);
      TerminateProcess(process.hProcess, 1);
      // Termination is asynchronous; without this wait the exit code could still read as that of a
      // running process.
      WaitForSingleObject(process.hProcess, INFINITE);
      break;
    }
  }
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  run.status = static_cast<int>(status);
  CloseHandle(process.hProcess);
  // Whatever the browser left running ends with its job.
  if (job != nullptr) {
    TerminateJobObject(job, 0);
    CloseHandle(job);
  }
  return run;
}

bool runningAsAdministrator() { return false; }

#else

namespace {

// Ends the child's whole process group and collects the child.
void endGroup(pid_t child) {
  // A negative id addresses the whole group. The kill comes before the collecting, because a
  // collected child's id may be given to another process.
  kill(-child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
}

}  // namespace

ProcessRun runToEnd(const ProcessRequest& request) {
  ProcessRun run;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, request.outputLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Runs after the log is opened as 1, so both streams share one file position and do not
  // overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // A group of its own, so that the browser's helpers end with it; the
  // signals the program takes over are default again in the child.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, s);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // Group 0 means a new group whose id is the child's own, which endGroup relies on.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  std::string name = request.program;
  argv.push_back(name.data());
  // argv needs mutable characters, so it points into copies; the vector is complete before the
  // pointers are taken and must not change until the spawn.
  std::vector<std::string> arguments = request.arguments;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawn returns its error code, so errno is not read here.
  const int error = posix_spawn(&child, request.program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    run.error = std::strerror(error);
    return run;
  }

  const auto until = std::chrono::steady_clock::now() + request.deadline;
  for (;;) {
    // Seen ended but not yet collected, the child keeps its group's id from
    // being reused while the helpers it leaves behind are ended.
    siginfo_t info{};
    // WNOHANG returns at once, leaving si_pid at 0 while the child still runs; an interrupted call
    // does the same and is tried again on the next pass.
    if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno != EINTR) {
      run.error = std::strerror(errno);
      endGroup(child);
      return run;
    }
    if (info.si_pid == child) {
      run.end = RunEnd::Exited;
      // A signal's number is added to 128, as shells do: exit code 3 gives 3, an end by SIGKILL
      // (9) gives 137.
      run.status = info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
      // Needed after a normal end too: it ends the helpers left behind and collects the child.
      endGroup(child);
      return run;
    }
    const bool stop = request.stop && request.stop();
    if (stop || std::chrono::steady_clock::now() >= until) {
      endGroup(child);
      // A stop request outranks the deadline when both hold in the same pass.
      run.end = stop ? RunEnd::Stopped : RunEnd::TimedOut;
      return run;
    }
    std::this_thread::sleep_for(kPollStep);
  }
}

// The effective user counts, so a program started through sudo is root here.
bool runningAsAdministrator() { return geteuid() == 0; }

#endif

}  // namespace gw::platform
