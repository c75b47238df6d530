#include "cli/output_target.h"

#include <system_error>
#include <vector>

#include "cli/program.h"
#include "textio/utf8.h"

namespace gw {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr bool kNamesIgnoreCase = true;
#else
constexpr bool kNamesIgnoreCase = false;
#endif

// More links than this in a row are a loop; the open then fails with the
// system's message.
constexpr int kMostLinks = 40;

// The lower case of the letters whose case Windows file names ignore in
// practice: Latin (ASCII, Latin-1, full-width), Greek and Cyrillic; the
// separators \ and / as one.
char32_t foldForWindows(char32_t c) {
  if (c == U'\\') return U'/';
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) ||
      (c >= 0x410 && c <= 0x42F) || (c >= 0xFF21 && c <= 0xFF3A))
    return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

// What a run's output, or its design file, is on the disk.
struct FileIdentity {
  std::string name;  // as given
  fs::path path;     // existing: the file replaced; new: the full name it gets
  bool exists = false;
  bool device = false;  // written in place: replaces nothing
};

FileIdentity identify(const std::string& name) {
  FileIdentity id{name, utf8Path(outputTarget(name))};
  std::error_code error;
  const fs::file_status status = fs::status(id.path, error);
  id.exists = fs::exists(status);
  id.device = id.exists && !fs::is_regular_file(status) && !fs::is_directory(status);
  if (!id.exists) {
    // absolute first: weakly_canonical("x/../C.csv") stays relative.
    const fs::path full = fs::absolute(id.path, error);
    if (!error) id.path = fs::weakly_canonical(full, error);
    if (error) id.path = full.lexically_normal();
  }
  return id;
}

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
  if (a.device || b.device || a.exists != b.exists) return false;
  if (!a.exists) return sameNewFileName(pathText(a.path), pathText(b.path), kNamesIgnoreCase);
  std::error_code error;
  return fs::equivalent(a.path, b.path, error);
}

std::string sameFileMessage(const FileIdentity& later, const FileIdentity& earlier) {
  std::string message = later.name + ": named for two outputs";
  if (later.name != earlier.name) message += " (" + earlier.name + " is the same file)";
  return message;
}

}  // namespace

fs::path utf8Path(const std::string& name) { return fs::path(std::u8string(name.begin(), name.end())); }

std::string pathText(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string outputTarget(const std::string& name) {
  fs::path p = utf8Path(name);
  bool followed = false;
  for (int i = 0; i < kMostLinks; ++i) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(p, error))) break;
    const fs::path target = fs::read_symlink(p, error);
    if (error) break;
    p = target.is_absolute() ? target : p.parent_path() / target;
    followed = true;
  }
  return followed ? pathText(p) : name;
}

std::string partialName(const std::string& name, int attempt) {
  const std::string partial = attempt > 1 ? ".partial-" + std::to_string(attempt) : ".partial";
  const std::size_t start = name.size() - baseName(name).size();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot <= start) return name + partial;
  return name.substr(0, dot) + partial + name.substr(dot);
}

bool sameNewFileName(std::string_view a, std::string_view b, bool ignoreCase) {
  if (!ignoreCase) return a == b;
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const Utf8Character x = utf8At(a, i), y = utf8At(b, j);
    // Bytes that are no character compare as bytes.
    const bool same = x.valid && y.valid ? foldForWindows(x.codePoint) == foldForWindows(y.codePoint)
                                         : a.substr(i, x.length) == b.substr(j, y.length);
    if (!same) return false;
    i += x.length;
    j += y.length;
  }
  return i == a.size() && j == b.size();
}

std::string checkDestinations(const OutputNames& names) {
  int onStandardOutput = names.alreadyOnStandardOutput;
  for (const std::string& name : names.outputs) onStandardOutput += name == "-";
  if (onStandardOutput > 1) return "only one output can go to standard output ('-')" + std::string(names.why);

  std::vector<FileIdentity> files;
  for (const std::string& name : names.outputs) {
    if (name == "-") continue;
    FileIdentity id = identify(name);
    for (const FileIdentity& earlier : files)
      if (sameFile(id, earlier)) return sameFileMessage(id, earlier);
    files.push_back(std::move(id));
  }
  std::error_code error;
  const fs::path design = utf8Path(names.designFile);
  if (!names.designFile.empty() && fs::exists(design, error))
    for (const FileIdentity& f : files)
      if (f.exists && !f.device && fs::equivalent(f.path, design, error))
        return f.name + ": is the design file, named for an output";
  return {};
}

}  // namespace gw
