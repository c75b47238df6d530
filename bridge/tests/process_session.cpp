/*
 * Starts a program with pipes on its three standard descriptors and talks to it from a single
 * thread. send and closeInput only record what is to be done; pump does the actual reading and
 * writing, and runs only inside waitForOutput and waitForExit. Input and both outputs are served
 * in the same poll loop, so neither side can block the other with a full pipe. runProcess wraps a
 * session for the simple case of fixed input and a run to the end.
 */
#include "process_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace gw::bridge::testing {

namespace {

constexpr milliseconds kExitTimeout{20000};

// A pipe end that landed on a closed standard descriptor would keep its
// close-on-exec flag through a dup2 onto itself, and vanish at exec.
void openMissingStandardDescriptors() {
  // open returns the lowest free descriptor, so going through 0, 1 and 2 in order makes each one
  // land on the number found closed.
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (fcntl(fd, F_GETFD) < 0) open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
}

// Takes a reference and leaves -1 behind, which pump and the destructor read as already closed.
void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

ProcessSession::ProcessSession(const std::vector<std::string>& argv, const std::string& folder) {
  signal(SIGPIPE, SIG_IGN);
  openMissingStandardDescriptors();
  int in[2], out[2], err[2];
  // Close-on-exec keeps the parent's ends out of the program; holding the write end of its own
  // input, it would never see end of file. The copies made by dup2 do not carry the flag.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    // An ignored signal stays ignored across exec, so the program would otherwise inherit the
    // setting made above for the test process.
    signal(SIGPIPE, SIG_DFL);
    if (chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  // While the parent held these write ends, reading the outputs would never reach their end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  in_ = in[1];
  outFd_ = out[0];
  errFd_ = err[0];
  // POLLOUT promises only some room. A blocking write of a long queue could stall here while the
  // program waits for its output to be read.
  fcntl(in_, F_SETFL, fcntl(in_, F_GETFL) | O_NONBLOCK);
}

ProcessSession::~ProcessSession() {
  // No status means not yet reaped: the program is killed and then waited for, so no zombie
  // remains.
  if (!status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  closeFd(in_);
  closeFd(outFd_);
  closeFd(errFd_);
}

void ProcessSession::send(std::string_view bytes) { queued_ += bytes; }

void ProcessSession::closeInput() { closeWhenWritten_ = true; }

bool ProcessSession::pump(std::chrono::steady_clock::time_point deadline) {
  if (in_ >= 0 && queued_.empty() && closeWhenWritten_) closeFd(in_);
  pollfd slots[3];
  int count = 0;
  if (in_ >= 0 && !queued_.empty()) slots[count++] = {in_, POLLOUT, 0};
  if (outFd_ >= 0) slots[count++] = {outFd_, POLLIN, 0};
  if (errFd_ >= 0) slots[count++] = {errFd_, POLLIN, 0};
  // With both outputs ended there is nothing left to wait for, even if input is still queued.
  if (outFd_ < 0 && errFd_ < 0) return false;

  auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  int ready = poll(slots, static_cast<nfds_t>(count), static_cast<int>(left.count()));
  if (ready == 0) return false;
  // An interrupted poll counts as progress; the caller comes back with the same deadline.
  if (ready < 0) return errno == EINTR;

  for (int i = 0; i < count; ++i) {
    if (slots[i].revents == 0) continue;
    if (slots[i].fd == in_) {
      ssize_t n = write(in_, queued_.data(), queued_.size());
      // A write may take only part of the queue; the rest stays for the next round. Errors other
      // than EAGAIN and EINTR, such as EPIPE, drop it.
      if (n > 0) queued_.erase(0, static_cast<std::size_t>(n));
      else if (errno != EAGAIN && errno != EINTR) {
        queued_.clear();
        closeFd(in_);
      }
      continue;
    }
    int& fd = slots[i].fd == outFd_ ? outFd_ : errFd_;
    std::string& text = slots[i].fd == outFd_ ? out_ : err_;
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR) closeFd(fd);
  }
  return true;
}

bool ProcessSession::waitForOutput(std::string_view text, milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (out_.find(text) == std::string::npos)
    if (!pump(deadline)) return false;
  return true;
}

std::optional<int> ProcessSession::waitForExit(milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // Drains the outputs first, until both end or the deadline passes. A program can close them
  // before it exits, hence the polling with waitpid below, which is tried at least once even after
  // the deadline.
  while (pump(deadline)) {}
  while (!status_) {
    int status = 0;
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) status_ = status;
    else if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    else std::this_thread::sleep_for(milliseconds(5));
  }
  return status_;
}

ProcessResult runProcess(const std::vector<std::string>& argv, std::string_view input, const std::string& folder) {
  ProcessSession session(argv, folder);
  session.send(input);
  session.closeInput();
  std::optional<int> status = session.waitForExit(kExitTimeout);
  return {session.out(), session.err(), status};
}

TempFolder::TempFolder() {
  // mkdtemp replaces the X characters in place, so the string holds the real path only after the
  // call.
  std::string pattern = (std::filesystem::temp_directory_path() / "gw-bridge-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload does not throw on a file system error, which matters in a destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting lets tests compare two folders directly.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace gw::bridge::testing
