#include "textio/platform_files.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "textio/platform_io.h"
#include "textio/platform_utf16.h"

namespace gw::platform {

namespace {

constexpr int kTemporaryAttempts = 100;

std::string temporaryName(const std::string& target, int attempt, unsigned long process) {
  return target + ".tmp" + std::to_string(process) + "-" + std::to_string(attempt);
}

}  // namespace

#ifdef _WIN32

namespace {

int lastError() { return static_cast<int>(GetLastError()); }

}  // namespace

std::vector<std::string> commandLineArguments(int, char**) {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(utf8FromWide(args[i]));
  LocalFree(args);
  return out;
}

std::FILE* openForReading(const std::string& name) { return _wfopen(wideFromUtf8(name).c_str(), L"rb"); }

PathKind pathKind(const std::string& name) {
  const DWORD attributes = GetFileAttributesW(wideFromUtf8(name).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Devices such as NUL have no attributes but can be opened.
    HANDLE h = CreateFileW(wideFromUtf8(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return PathKind::Missing;
    const DWORD type = GetFileType(h);
    CloseHandle(h);
    return type == FILE_TYPE_DISK ? PathKind::Regular : PathKind::Other;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::Regular;
}

NewFile createReplacementFor(const std::string& target) {
  // The read-only attribute refuses the file as Unix permissions do; so
  // does a file this user may not open for writing (its access list).
  const DWORD attributes = GetFileAttributesW(wideFromUtf8(target).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return {-1, {}, ERROR_ACCESS_DENIED};
    HANDLE h =
        CreateFileW(wideFromUtf8(target).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) return {-1, {}, ERROR_ACCESS_DENIED};
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  int error = 0;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const std::string name = temporaryName(target, attempt, GetCurrentProcessId());
    HANDLE h =
        CreateFileW(wideFromUtf8(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return {reinterpret_cast<FileHandle>(h), name, 0};
    error = lastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return {-1, {}, error};
}

OpenedFile openExistingForWriting(const std::string& name) {
  HANDLE h = CreateFileW(wideFromUtf8(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {.error = lastError()};
  return {.handle = reinterpret_cast<FileHandle>(h)};
}

int replaceFile(const std::string& from, const std::string& to) {
  return MoveFileExW(wideFromUtf8(from).c_str(), wideFromUtf8(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : lastError();
}

int renameWithoutReplacing(const std::string& from, const std::string& to) {
  return MoveFileExW(wideFromUtf8(from).c_str(), wideFromUtf8(to).c_str(), MOVEFILE_WRITE_THROUGH) ? 0 : lastError();
}

bool nameTaken(int error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS; }

int removeFile(const std::string& name) { return DeleteFileW(wideFromUtf8(name).c_str()) ? 0 : lastError(); }

std::string errorDescriptionUtf8(int error) { return windowsErrorDescription(error, CP_UTF8); }

#else

std::vector<std::string> commandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

std::FILE* openForReading(const std::string& name) { return std::fopen(name.c_str(), "rb"); }

PathKind pathKind(const std::string& name) {
  struct stat s {};
  if (::stat(name.c_str(), &s) != 0) return PathKind::Missing;
  if (S_ISREG(s.st_mode)) return PathKind::Regular;
  if (S_ISDIR(s.st_mode)) return PathKind::Folder;
  return PathKind::Other;
}

namespace {

// The file replaced, when there is one that this user may write; 0, or the
// error code of opening it for writing (which cuts nothing).
int writableTarget(const std::string& target, struct stat& status, bool& exists) {
  exists = ::stat(target.c_str(), &status) == 0;
  if (!exists) return 0;
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

// The replaced file's owner and group where this user may give them (root
// both; anyone else a group of their own), and its permission bits; the
// set-id bits are not carried over to new content.
void takeIntentOf(int fd, const struct stat& target) {
  if (::fchown(fd, target.st_uid, target.st_gid) != 0) {
    // Not root: the group, where it is one of this user's; else the user's own stays.
    const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), target.st_gid);
    static_cast<void>(groupOnly);
  }
  const int modeKept = ::fchmod(fd, target.st_mode & 0777);
  static_cast<void>(modeKept);  // a file system without permissions has nothing to keep
}

}  // namespace

NewFile createReplacementFor(const std::string& target) {
  struct stat status {};
  bool exists = false;
  if (int refused = writableTarget(target, status, exists)) return {-1, {}, refused};
  // Private to the user until it has the permissions it is to have.
  const mode_t mode = exists ? 0600 : 0666;
  int error = 0;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const std::string name = temporaryName(target, attempt, static_cast<unsigned long>(::getpid()));
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      if (exists) takeIntentOf(fd, status);
      return {fd, name, 0};
    }
    error = errno;
    if (error != EEXIST) break;
  }
  return {-1, {}, error};
}

OpenedFile openExistingForWriting(const std::string& name) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return {.error = errno};
  return {.handle = fd};
}

int replaceFile(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int renameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: a new link fails where the name is taken.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

bool nameTaken(int error) { return error == EEXIST; }

int removeFile(const std::string& name) { return ::unlink(name.c_str()) == 0 ? 0 : errno; }

std::string errorDescriptionUtf8(int error) { return std::strerror(error); }

#endif

}  // namespace gw::platform
