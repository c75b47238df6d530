#include "textio/platform_io.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#endif

#include <algorithm>
#include <iterator>

namespace gw::platform {

#ifdef _WIN32

namespace {

HANDLE toHandle(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }
FileHandle fromHandle(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }
int lastError() { return static_cast<int>(GetLastError()); }

constexpr UINT kCodePage932 = 932;
// Older Windows fail a console read of more than about 32 KiB outright.
constexpr DWORD kLargestRead = 16 * 1024;
constexpr DWORD kLargestWrite = 1u << 30;

// Other programs may read and write the file meanwhile, as with the C
// runtime's open; child processes do not inherit the handle.
HANDLE createFile(const std::wstring& name, DWORD access, DWORD disposition) {
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Two handles of one file on a disk: the same volume and file ID.
bool sameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x{}, y{};
  if (b == nullptr || b == INVALID_HANDLE_VALUE || GetFileType(b) != FILE_TYPE_DISK) return false;
  if (!GetFileInformationByHandle(a, &x) || !GetFileInformationByHandle(b, &y)) return false;
  return x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

}  // namespace

void prepareStandardStreams() {
  for (int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
}

FileHandle standardHandle(StandardStream stream) {
  switch (stream) {
    case StandardStream::Input: return fromHandle(GetStdHandle(STD_INPUT_HANDLE));
    case StandardStream::Output: return fromHandle(GetStdHandle(STD_OUTPUT_HANDLE));
    case StandardStream::Error: break;
  }
  return fromHandle(GetStdHandle(STD_ERROR_HANDLE));
}

ReadResult readBytes(FileHandle handle, char* buffer, std::size_t capacity) {
  DWORD n = 0;
  DWORD size = static_cast<DWORD>(std::min<std::size_t>(capacity, kLargestRead));
  if (ReadFile(toHandle(handle), buffer, size, &n, nullptr)) return {n, 0};
  int error = lastError();
  if (error == ERROR_BROKEN_PIPE) return {0, 0};  // the writer has closed the pipe: the end of the input
  return {0, error};
}

int writeAll(FileHandle handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD n = 0;
    DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kLargestWrite));
    if (!WriteFile(toHandle(handle), bytes.data(), size, &n, nullptr)) return lastError();
    if (n == 0) return ERROR_WRITE_FAULT;  // accepted nothing and said nothing: do not loop forever
    bytes.remove_prefix(n);
  }
  return 0;
}

OpenedFile openReportFileHandle(const std::string& name) {
  // The name is taken as code page 932 whatever the system's ANSI code page,
  // as the console shows it.
  std::wstring wide;
  if (!name.empty()) {
    int length = static_cast<int>(name.size());
    int wideLength = MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, name.data(), length, nullptr, 0);
    if (wideLength == 0) return {.error = lastError()};
    wide.resize(static_cast<std::size_t>(wideLength));
    MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, name.data(), length, wide.data(), wideLength);
  }

  // OPEN_ALWAYS and then cutting the file, rather than CREATE_ALWAYS, which
  // refuses to replace a hidden file. A device (NUL, CON) has nothing to cut.
  HANDLE file = createFile(wide, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
  if (file != INVALID_HANDLE_VALUE) {
    if (GetFileType(file) != FILE_TYPE_DISK) return {.handle = fromHandle(file)};
    // The run's own answers file would be cut while it is being read.
    if (sameFile(file, GetStdHandle(STD_INPUT_HANDLE))) {
      CloseHandle(file);
      return {.error = ERROR_SHARING_VIOLATION};
    }
    if (SetEndOfFile(file)) return {.handle = fromHandle(file)};
    int error = lastError();
    CloseHandle(file);
    return {.error = error};
  }
  // A file another program keeps locked fails with ERROR_SHARING_VIOLATION
  // and must not be taken for a read-only one.
  int error = lastError();
  if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) {
    HANDLE readOnly = createFile(wide, GENERIC_READ, OPEN_EXISTING);
    if (readOnly != INVALID_HANDLE_VALUE) return {.handle = fromHandle(readOnly), .readOnly = true};
  }
  return {.error = error};
}

int closeFile(FileHandle handle) { return CloseHandle(toHandle(handle)) ? 0 : lastError(); }

std::string errorDescription(int error) { return windowsErrorDescription(error, kCodePage932); }

std::string windowsErrorDescription(int error, unsigned codePage) {
  wchar_t text[1024];
  DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(error),
                     MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, static_cast<DWORD>(std::size(text)), nullptr);
  if (length == 0) return "System error " + std::to_string(error);
  int size = WideCharToMultiByte(codePage, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string description(static_cast<std::size_t>(size), ' ');
  WideCharToMultiByte(codePage, 0, text, static_cast<int>(length), description.data(), size, nullptr, nullptr);
  // The messages end with CR LF and a few span lines: the report's error
  // line is one line.
  std::replace_if(
      description.begin(), description.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  description.erase(description.find_last_not_of(' ') + 1);
  return description;
}

#else

namespace {

// A descriptor that another program sharing it (a terminal, a pipe) has made
// non-blocking refuses with EAGAIN instead of waiting for bytes or for room:
// the wait happens here. False, errno untouched, for any other error.
bool waitedUntilReady(int fd, short events) {
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready{fd, events, 0};
  while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {}
  return true;
}

}  // namespace

void prepareStandardStreams() {
  // Without these a write to a closed pipe, or past the file size limit
  // (ulimit -f), would kill the process instead of failing with EPIPE or EFBIG.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

FileHandle standardHandle(StandardStream stream) {
  switch (stream) {
    case StandardStream::Input: return STDIN_FILENO;
    case StandardStream::Output: return STDOUT_FILENO;
    case StandardStream::Error: break;
  }
  return STDERR_FILENO;
}

ReadResult readBytes(FileHandle handle, char* buffer, std::size_t capacity) {
  for (;;) {
    ssize_t n = ::read(static_cast<int>(handle), buffer, capacity);
    if (n >= 0) return {static_cast<std::size_t>(n), 0};
    if (errno != EINTR && !waitedUntilReady(static_cast<int>(handle), POLLIN)) return {0, errno};
  }
}

int writeAll(FileHandle handle, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(static_cast<int>(handle), bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR || waitedUntilReady(static_cast<int>(handle), POLLOUT)) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

namespace {

// Cuts an opened report file to nothing; 0 or the error code. Only once it
// is known not to be the run's own answers file (the same file as standard
// input, however named), which would be lost while it is being read: that
// one is refused as a file in use. A device or a pipe has nothing to cut.
int cutReportFile(int fd) {
  struct stat file {
  }, input{};
  if (::fstat(fd, &file) != 0) return errno;
  if (!S_ISREG(file.st_mode)) return 0;
  if (::fstat(STDIN_FILENO, &input) == 0 && input.st_dev == file.st_dev && input.st_ino == file.st_ino) return EBUSY;
  return ::ftruncate(fd, 0) == 0 ? 0 : errno;
}

}  // namespace

OpenedFile openReportFileHandle(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd >= 0) {
    const int refused = cutReportFile(fd);
    if (refused == 0) return {.handle = fd};
    ::close(fd);
    return {.error = refused};
  }
  int error = errno;
  if (error == EACCES || error == EROFS || error == EPERM) {
    int readFd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (readFd >= 0) return {.handle = readFd, .readOnly = true};
  }
  return {.error = error};
}

int closeFile(FileHandle handle) { return ::close(static_cast<int>(handle)) == 0 ? 0 : errno; }

std::string errorDescription(int error) { return std::strerror(error); }

#endif

}  // namespace gw::platform
