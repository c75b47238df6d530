#include "support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace gw::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the child until the deadline, then kills it; the run's status,
// signal and timedOut from its end.
void reap(pid_t pid, Clock::time_point deadline, ProgramRun& run) {
  int status = 0;
  for (;;) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    if (Clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      run.timedOut = true;
      ::waitpid(pid, &status, 0);
      break;
    }
    ::usleep(1000);
  }
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void startChild(const std::string& program, const RunOptions& options, int in[2], int out[2], int err[2],
                             int terminal) {
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGXFSZ, SIG_DFL);
  if (options.fileSizeLimit >= 0) {
    rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  if (options.closeStdin) {
    ::close(0);
  } else if (!options.stdinPath.empty()) {
    int fd = ::open(options.stdinPath.c_str(), O_RDONLY);
    if (fd < 0) ::_exit(126);
    ::dup2(fd, 0);
    if (fd != 0) ::close(fd);
  } else {
    ::dup2(in[0], 0);
  }
  if (options.closeStdout) {
    ::close(1);
  } else if (!options.stdoutPath.empty()) {
    int fd = ::open(options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) ::_exit(126);
    ::dup2(fd, 1);
    if (fd != 1) ::close(fd);
  } else {
    ::dup2(out[1], 1);
  }
  if (terminal >= 0) {
    ::dup2(terminal, 2);
    if (terminal != 2) ::close(terminal);
  } else {
    ::dup2(err[1], 2);
  }
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
    if (fd > 2) ::close(fd);
  if (::chdir(options.workDir.c_str()) != 0) ::_exit(126);
  std::vector<char*> argv;
  for (const std::string& word : options.prefix) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& word : options.args) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}

// The program sleeps: it waits in a read, a poll or the like (Linux's
// /proc/PID/stat, whose third field is the state).
bool sleeping(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t name = line.rfind(')');
  return name != std::string::npos && line.size() > name + 2 && line[name + 2] == 'S';
}

// The bytes waiting in a pipe.
int waiting(int fd) {
  int bytes = 0;
  return ::ioctl(fd, FIONREAD, &bytes) == 0 ? bytes : 0;
}

}  // namespace

ProgramRun runProgram(const std::string& program, std::string_view input, const RunOptions& options) {
  std::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  if (::pipe(in) || ::pipe(out) || ::pipe(err)) throw std::runtime_error("pipe failed");
  // Without a reader from the start, the program's first write fails for sure.
  if (options.closeStdoutReader) {
    ::close(out[0]);
    out[0] = -1;
  }
  // Non-blocking pipes that the program finds empty, or full, so that its
  // reads and writes meet EAGAIN.
  if (options.nonBlockingStdin) ::fcntl(in[0], F_SETFL, O_NONBLOCK);
  if (options.nonBlockingStdout) {
    ::fcntl(out[1], F_SETPIPE_SZ, 4096);
    ::fcntl(out[1], F_SETFL, O_NONBLOCK);
  }
  // A terminal for standard error: the program writes to its other side,
  // the test reads this side in place of the pipe.
  int terminal = -1;
  if (options.stderrTerminal) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) throw std::runtime_error("no pseudo-terminal");
    terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    if (terminal < 0) throw std::runtime_error("cannot open the pseudo-terminal");
    ::close(err[0]);
    err[0] = master;
  }
  Clock::time_point start = Clock::now();
  Clock::time_point deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.timeoutSeconds));
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) startChild(program, options, in, out, err, terminal);
  if (terminal >= 0) ::close(terminal);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);

  ProgramRun run;
  std::size_t written = 0;
  pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
  if (options.closeStdin || !options.stdinPath.empty() || input.empty()) {
    ::close(in[1]);
    fds[2].fd = -1;
  }
  bool inputFrom = false;                        // the program waits for its input
  bool outputFull = !options.nonBlockingStdout;  // reading standard output from now on
  bool interrupted = false;
  const bool watching = !options.interruptWhenErrHas.empty() || !options.interruptWhenOutHas.empty() ||
                        static_cast<bool>(options.interruptWhen) || options.nonBlockingStdout ||
                        !options.writeInputAfter.empty();
  char buffer[65536];
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    Clock::time_point now = Clock::now();
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    if (left <= 0) break;  // reap kills it
    // A full pipe, or a program that has ended (its standard error closed):
    // the program has met the full pipe, or never will. Full is a program
    // asleep with bytes in the pipe: small writes leave the page that holds
    // them short of 4096 bytes when the next one no longer fits.
    if (!outputFull && ((waiting(out[0]) > 0 && sleeping(pid)) || fds[1].fd < 0)) outputFull = true;
    // Input that waits for a text: the program is to be waiting already.
    if (!inputFrom && run.out.find(options.writeInputAfter) != std::string::npos)
      inputFrom = options.writeInputAfter.empty() || sleeping(pid);
    pollfd active[3] = {fds[0], fds[1], fds[2]};
    if (!outputFull) active[0].fd = -1;
    if (!inputFrom) active[2].fd = -1;
    int ready = ::poll(active, 3, static_cast<int>(std::min<long long>(left, watching ? 5 : 1000)));
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 3; ++i) fds[i].revents = active[i].revents;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
        ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
        else {
          ::close(fds[i].fd);
          fds[i].fd = -1;
        }
      }
    }
    const auto holds = [](const std::string& text, const std::string& marker) {
      return !marker.empty() && text.find(marker) != std::string::npos;
    };
    const bool interruptNow = holds(run.err, options.interruptWhenErrHas) ||
                              holds(run.out, options.interruptWhenOutHas) ||
                              (options.interruptWhen && options.interruptWhen());
    if (!interrupted && interruptNow) {
      ::kill(pid, options.interruptSignal);
      interrupted = true;
    }
    if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = ::write(fds[2].fd, input.data() + written, std::min<std::size_t>(input.size() - written, 65536));
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n < 0 || written == input.size()) {
        ::close(fds[2].fd);
        fds[2].fd = -1;
      }
    }
  }
  reap(pid, deadline, run);
  for (const pollfd& p : fds)
    if (p.fd >= 0) ::close(p.fd);
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return run;
}

std::string calculatorPath() { return GW_BINARY; }

std::string reportProgramPath() { return GW_REPORT_BINARY; }

std::string designProgramPath() { return GW_DESIGN_BINARY; }

std::string studioProgramPath() { return GW_STUDIO_BINARY; }

std::string sourcePath(const std::string& relative) { return std::string(GW_SOURCE_DIR) + "/" + relative; }

std::string makeScratchDir() {
  std::string pattern = "/tmp/gravity-wall-test-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace gw::testing
