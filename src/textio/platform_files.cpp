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

namespace gw::platform {

namespace {

constexpr int kTemporaryAttempts = 100;

std::string temporaryName(const std::string& target, int attempt, unsigned long process) {
  return target + ".tmp" + std::to_string(process) + "-" + std::to_string(attempt);
}

}  // namespace

#ifdef _WIN32

namespace {

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string utf8(const wchar_t* text, int length) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
  return out;
}

int lastError() { return static_cast<int>(GetLastError()); }

}  // namespace

std::vector<std::string> commandLineArguments(int, char**) {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(utf8(args[i], static_cast<int>(wcslen(args[i]))));
  LocalFree(args);
  return out;
}

std::FILE* openForReading(const std::string& name) { return _wfopen(wide(name).c_str(), L"rb"); }

PathKind pathKind(const std::string& name) {
  const DWORD attributes = GetFileAttributesW(wide(name).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Devices such as NUL have no attributes but can be opened.
    HANDLE h = CreateFileW(wide(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return PathKind::Missing;
    const DWORD type = GetFileType(h);
    CloseHandle(h);
    return type == FILE_TYPE_DISK ? PathKind::Regular : PathKind::Other;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::Regular;
}

NewFile createFileBeside(const std::string& target) {
  int error = 0;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const std::string name = temporaryName(target, attempt, GetCurrentProcessId());
    HANDLE h = CreateFileW(wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return {reinterpret_cast<FileHandle>(h), name, 0};
    error = lastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return {-1, {}, error};
}

OpenedFile openExistingForWriting(const std::string& name) {
  HANDLE h = CreateFileW(wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {.error = lastError()};
  return {.handle = reinterpret_cast<FileHandle>(h)};
}

int replaceFile(const std::string& from, const std::string& to) {
  return MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : lastError();
}

int removeFile(const std::string& name) { return DeleteFileW(wide(name).c_str()) ? 0 : lastError(); }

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

NewFile createFileBeside(const std::string& target) {
  int error = 0;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const std::string name = temporaryName(target, attempt, static_cast<unsigned long>(::getpid()));
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return {fd, name, 0};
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

int removeFile(const std::string& name) { return ::unlink(name.c_str()) == 0 ? 0 : errno; }

std::string errorDescriptionUtf8(int error) { return std::strerror(error); }

#endif

}  // namespace gw::platform
