/*
 * Finds an installed browser and opens an address in the user's default one, with a separate build
 * for Windows and for the other systems. On Windows the finder tries fixed install paths below
 * folders named by environment variables, and opening goes through ShellExecuteW. Elsewhere both
 * jobs rest on one search of PATH, and opening hands the address to xdg-open in a detached
 * process. The texts for messages repeat the lists that the finders search, so a change to one
 * needs the other.
 */
#include "textio/platform_browser.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "textio/platform_utf16.h"

#include <cstdlib>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#endif

namespace gw::platform {

#ifdef _WIN32

namespace {

std::wstring environmentFolder(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value != nullptr ? value : L"";
}

}  // namespace

const std::string_view kChromiumBrowsersSought =
    "Microsoft Edge or Google Chrome in %ProgramFiles%, %ProgramFiles(x86)% and %LOCALAPPDATA%";
const std::string_view kChromiumBrowserToInstall = "install Microsoft Edge or Google Chrome";

std::string installedChromiumBrowser() {
  static constexpr const wchar_t* kFolders[] = {L"ProgramFiles", L"ProgramFiles(x86)", L"LOCALAPPDATA"};
  static constexpr const wchar_t* kBrowsers[] = {L"\\Microsoft\\Edge\\Application\\msedge.exe",
                                                 L"\\Google\\Chrome\\Application\\chrome.exe"};
  // The browser is the outer loop, so its order outranks the folder's: Edge under LOCALAPPDATA is
  // returned before Chrome under ProgramFiles.
  for (const wchar_t* browser : kBrowsers)
    for (const wchar_t* folder : kFolders) {
      const std::wstring base = environmentFolder(folder);
      // An unset variable would otherwise leave a path starting at the root of the current drive.
      if (base.empty()) continue;
      const std::wstring candidate = base + browser;
      const DWORD attributes = GetFileAttributesW(candidate.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return utf8FromWide(candidate);
    }
  return "";
}

bool openInBrowser(const std::string& url) {
  const std::wstring wide(url.begin(), url.end());  // an address is ASCII
  const auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW reports success as a value above 32; the values up to 32 are error codes.
  return result > 32;
}

#else

namespace {

// The path of `program` in a folder of PATH, or "".
std::string onPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "";
  // Each pass cuts one folder off the front: "/usr/bin::/bin" gives "/usr/bin", an empty entry
  // that is skipped, then "/bin".
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    std::string candidate(folders.substr(0, colon));
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    if (candidate.empty()) continue;
    candidate.append("/").append(program);
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

}  // namespace

const std::string_view kChromiumBrowsersSought =
    "chromium, chromium-browser, google-chrome, google-chrome-stable, microsoft-edge on PATH";
const std::string_view kChromiumBrowserToInstall = "install Chromium (Debian: apt install chromium) or Google Chrome";

std::string installedChromiumBrowser() {
  // The order is the preference: the first name found in some folder of PATH wins, however late
  // that folder comes.
  for (std::string_view name :
       {"chromium", "chromium-browser", "google-chrome", "google-chrome-stable", "microsoft-edge"})
    if (std::string found = onPath(name); !found.empty()) return found;
  return "";
}

bool openInBrowser(const std::string& url) {
  const std::string opener = onPath("xdg-open");
  if (opener.empty()) return false;
  // Started twice removed, so that it is nobody's child to wait for: a
  // browser may keep xdg-open running as long as it runs itself.
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (fork() == 0) {
      // A session of its own detaches the opener from the program's terminal, and /dev/null keeps
      // its output out of the program's.
      setsid();
      const int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
      }
      execl(opener.c_str(), "xdg-open", url.c_str(), static_cast<char*>(nullptr));
    }
    // Reached by the middle process at once, and by the inner one only if execl fails. _exit
    // leaves the stdio buffers copied by fork unwritten, so no text comes out twice.
    _exit(0);
  }
  int status = 0;
  // Only the short-lived middle process is collected here, so the wait does not last as long as
  // the browser; a signal merely restarts it.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  return true;
}

#endif

}  // namespace gw::platform
