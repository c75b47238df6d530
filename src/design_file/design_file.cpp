#include "design_file/design_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "model/derived_values.h"
#include "model/design_values.h"
#include "textio/console_input.h"
#include "textio/list_input.h"
#include "textio/platform_files.h"

namespace gw {

namespace {

// Reads the file as it goes, so that a file of any length costs no more
// memory than its longest answer. A read error ends the input and is kept.
class FileSource : public ByteSource {
 public:
  explicit FileSource(std::FILE* file) : file_(file) {}
  ~FileSource() override { std::fclose(file_); }
  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t n = std::fread(buffer, 1, capacity, file_);
    if (n == 0 && std::ferror(file_)) error_ = errno;
    return n;
  }
  int error() const { return error_; }

 private:
  std::FILE* file_;
  int error_ = 0;
};

// The list reader's message without its "in item 1 of list input".
std::string shortMessage(std::string_view message) {
  for (std::string_view tail : {" in item 1 of list input", " for item 1 in list input", " while reading item 1"})
    if (message.ends_with(tail)) message.remove_suffix(tail.size());
  return std::string(message);
}

std::string joinNames(std::span<const DesignValue> values) {
  std::string names;
  for (const DesignValue& v : values) {
    if (!names.empty()) names += ", ";
    names += v.name;
  }
  return names;
}

DesignInput failed(std::string message) { return {DesignConditions{}, std::move(message)}; }

// The 17 answers from `input`, then the overrides.
DesignInput readAnswers(std::string_view name, ConsoleInput& input, std::span<const std::string> overrides,
                        const FileSource* file) {
  DesignInput in;
  for (std::size_t i = 0; i < kTypedValues.size(); ++i) {
    const DesignValue& v = kTypedValues[i];
    std::optional<ListItem<float>> item = input.nextReal();
    if (file != nullptr && file->error() != 0) return failed(std::string(name) + ": " + std::strerror(file->error()));
    if (!item) {
      std::string missing = joinNames(std::span(kTypedValues).subspan(i));
      return failed(std::string(name) + ": ends after " + std::to_string(i) + (i == 1 ? " answer; " : " answers; ") +
                    missing + (kTypedValues.size() - i == 1 ? " is missing" : " are missing"));
    }
    // An editor's UTF-8 byte order mark: the calculator would read it as part
    // of the first answer, and so does this reader; say what it is.
    if (item->kind == ListItem<float>::Kind::Error && i == 0 && input.lastAnswer().starts_with("\xEF\xBB\xBF"))
      return failed(std::string(name) + ":" + std::to_string(input.linesRead()) +
                    ": the file begins with a UTF-8 byte order mark, which the calculator reads as part of the first "
                    "answer: save the file without it");
    if (item->kind == ListItem<float>::Kind::Error)
      return failed(std::string(name) + ":" + std::to_string(input.linesRead()) + ": the answer for " +
                    std::string(v.name) + " (" + std::string(v.description) +
                    ") is not a number: " + shortMessage(item->message));
    // A null answer (a comma, a slash) leaves the value as it was: 0.
    if (item->kind == ListItem<float>::Kind::Value) in.conditions.*v.field = item->value;
  }
  for (const std::string& assignment : overrides)
    if (std::string message = applyOverride(in.conditions, assignment); !message.empty()) return failed(message);
  deriveValues(in.conditions);
  return in;
}

}  // namespace

std::string applyOverride(DesignConditions& dc, std::string_view assignment) {
  const std::string text(assignment);
  const std::size_t equals = assignment.find('=');
  const std::string allNames(kTypedValueNames);
  if (equals == std::string_view::npos) return text + ": not NAME=VALUE; the names are " + allNames;
  const std::string_view name = assignment.substr(0, equals);
  const std::string_view value = assignment.substr(equals + 1);
  const NamedValue named = namedTypedValue(name, "set");
  if (!named.value) return text + ": " + named.error;
  const std::optional<DesignValue>& target = named.value;
  // The value from its first non-blank byte, as the console reads an answer.
  const std::size_t start = value.find_first_not_of(kAnswerBlanks);
  const ListItem<float> item = start == std::string_view::npos ? ListItem<float>{ListItem<float>::Kind::Null}
                                                               : parseListReal(value.substr(start));
  if (item.kind == ListItem<float>::Kind::Error)
    return text + ": the value is not a number: " + shortMessage(item.message) + "; the names are " + allNames;
  if (item.kind == ListItem<float>::Kind::Null) return text + ": the value is missing; the names are " + allNames;
  dc.*target->field = item.value;
  return {};
}

DesignInput parseDesign(std::string_view name, std::string_view bytes, std::span<const std::string> overrides) {
  ConsoleInput input(stringSource(std::string(bytes)));
  return readAnswers(name, input, overrides, nullptr);
}

DesignInput readDesignFile(const std::string& path, std::span<const std::string> overrides) {
  if (platform::pathKind(path) == platform::PathKind::Folder) return failed(path + ": is a folder, not a design file");
  errno = 0;
  std::FILE* file = platform::openForReading(path);
  if (file == nullptr) return failed(path + ": " + std::strerror(errno));
  auto source = std::make_unique<FileSource>(file);
  const FileSource* watched = source.get();
  ConsoleInput input(std::move(source));
  return readAnswers(path, input, overrides, watched);
}

}  // namespace gw
