#include "design_file/design_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "model/derived_values.h"
#include "model/design_values.h"
#include "textio/console_input.h"
#include "textio/list_input.h"
#include "textio/platform_files.h"
#include "textio/shortest_decimal.h"
#include "textio/utf8.h"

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

DesignInput failed(std::string message) { return {DesignConditions{}, PracticeInputs{}, std::move(message), {}}; }

// The longest NAME=VALUE or comment line after the dialogue.
constexpr std::size_t kLongestLine = 4096;

// "all the names": the 17 and the inputs of the criteria profiles.
std::string allNames() {
  return std::string(kTypedValueNames) + "; for the criteria profiles " + std::string(kPracticeValueNames) +
         "; for the title block " + std::string(kTitleFieldNames);
}

// A comment line: its first byte that is no blank is '#'.
bool isComment(std::string_view line) {
  const std::size_t start = line.find_first_not_of(kAnswerBlanks);
  return start != std::string_view::npos && line[start] == '#';
}

// NAME=VALUE: from its first byte that is no blank, letters, digits and
// underscores up to an '='.
bool isAssignment(std::string_view line) {
  const std::size_t start = line.find_first_not_of(kAnswerBlanks);
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  const std::size_t equals = line.find('=');
  if (equals == 0 || equals == std::string_view::npos) return false;
  for (char c : line.substr(0, equals))
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// A line that begins (after blanks) with the name of a criteria profile's
// input, but is no NAME=VALUE: "c_f 5", "KH_large: 0.3", a misspelt input.
bool startsWithPracticeName(std::string_view line) {
  const std::size_t start = line.find_first_not_of(kAnswerBlanks);
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  std::size_t end = 0;
  while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
  return practiceValue(line.substr(0, end)) != nullptr || titleField(line.substr(0, end)) != nullptr;
}

// NAME=VALUE after the dialogue: a name (letters, digits, underscores),
// blanks around it allowed, then '='.
bool isNamedAssignment(std::string_view line) {
  const std::size_t start = line.find_first_not_of(kAnswerBlanks);
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  std::size_t end = 0;
  while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
  if (end == 0) return false;
  const std::size_t equals = line.find_first_not_of(kAnswerBlanks, end);
  return equals != std::string_view::npos && line[equals] == '=';
}

// A line that the dialogue would read as an answer, but that belongs after it.
bool looksLikeAfterDialogue(std::string_view line) { return isComment(line) || isAssignment(line); }

// The value of an assignment as the dialogue reads an answer; "" or what is
// wrong.
std::string readValue(std::string_view value, float& into) {
  AnswerValue read = readAnswerValue(value);
  if (read.ok()) into = read.value;
  return std::move(read.error);
}

// One NAME=VALUE of a criteria profile's input; "" or what is wrong. Not
// its name: the caller tells whether the name is one.
std::string setPracticeInput(PracticeInputs& practice, const PracticeValue& v, std::string_view value) {
  // The soil under the base may be named by its word.
  if (v.field == &PracticeInputs::base_soil)
    for (std::size_t i = 0; i < std::size(kBaseSoils); ++i)
      if (value == kBaseSoils[i].word) {
        practice.base_soil = static_cast<float>(i + 1);
        return {};
      }
  float read = 0;
  if (std::string error = readValue(value, read); !error.empty()) return error;
  practice.*v.field = read;
  return {};
}

// The names a line after the dialogue may set.
std::string namesAfterDialogue() { return std::string(kPracticeValueNames) + ", " + std::string(kTitleFieldNames); }

// What follows the 17 answers: the answer to the report-file question, the
// file name after the answer 1, then NAME=VALUE lines of the criteria
// profiles and comments. "" or what is wrong, with its line.
std::string readAfterDialogue(std::string_view name, ConsoleInput& input, PracticeInputs& practice, TitleBlock& title,
                              float H) {
  const auto at = [&](std::string_view what) {
    return std::string(name) + ":" + std::to_string(input.linesRead()) + ": " + std::string(what);
  };
  const std::optional<ListItem<std::int32_t>> answer = input.nextInteger();
  if (!answer) return {};
  if (looksLikeAfterDialogue(input.lastAnswer()))
    return at(
        "this line stands where the calculator reads the answer to the report-file question (0, or 1 and a "
        "file name): give that answer first, then the NAME=VALUE lines");
  if (answer->kind == ListItem<std::int32_t>::Kind::Error) {
    // The calculator stops at this line: what follows is read by no one,
    // unless it was meant as NAME=VALUE lines, which would be lost.
    const std::string error = at("the answer to the report-file question (0, or 1 and a file name) is not a number: " +
                                 shortMessage(answer->message));
    for (std::optional<std::string_view> line; (line = input.nextLineStart());)
      if (isAssignment(*line)) return error;
    return {};
  }
  if (answer->kind == ListItem<std::int32_t>::Kind::Value && answer->value == 1) {
    // Only its start tells a comment or NAME=: so its length cannot hide one.
    const std::optional<std::string_view> fileName = input.nextLineStart();
    if (!fileName) return {};
    if (looksLikeAfterDialogue(*fileName))
      return at(
          "the calculator reads this line as the report file's name after the answer 1: give the name "
          "first, then the NAME=VALUE lines");
  }
  // Other text after the dialogue was always ignored, and still is in a file
  // without NAME=VALUE lines; in a file with them it is refused (the first
  // such line, once an assignment shows that the lines are read), and so is
  // a line that begins with an input's name: a misspelt input would
  // otherwise be lost without a word.
  const std::string notAssignment = "not NAME=VALUE or a # comment; the names here are " + namesAfterDialogue();
  std::optional<std::string> otherText;  // the first line of other text: refused if an assignment follows
  bool assigned = false;
  for (;;) {
    const std::optional<std::string_view> line = input.nextLine(kLongestLine);
    if (!line) return {};  // other text before the end stood in a file without assignments
    if (line->size() > kLongestLine) return at("the line is longer than " + std::to_string(kLongestLine) + " bytes");
    std::string_view text = *line;
    const std::size_t start = text.find_first_not_of(kAnswerBlanks);
    if (start == std::string_view::npos || text[start] == '#') continue;
    if (!isNamedAssignment(text)) {
      if (assigned || startsWithPracticeName(text)) return at(notAssignment);
      if (!otherText) otherText = at(notAssignment);
      continue;
    }
    if (otherText) return *otherText;
    assigned = true;
    text.remove_prefix(start);
    const std::size_t equals = text.find('=');
    std::string_view key = text.substr(0, equals);
    key.remove_suffix(key.size() - std::min(key.size(), key.find_last_not_of(kAnswerBlanks) + 1));
    const std::string here = "; the names here are " + namesAfterDialogue();
    if (const TitleField* f = titleField(key)) {
      if (std::string error = setTitleText(title, *f, text.substr(equals + 1)); !error.empty())
        return at(std::string(key) + ": " + error);
      continue;
    }
    const PracticeValue* v = practiceValue(key);
    if (v == nullptr) {
      if (typedValue(key))
        return at(std::string(key) + " is an answer of the dialogue above, not a line after it" + here);
      if (designValue(key) != nullptr) return at(std::string(key) + " is derived from the answers above" + here);
      return at("unknown name " + (key.empty() ? std::string("(none)") : std::string(key)) + here);
    }
    if (std::string error = setPracticeInput(practice, *v, text.substr(equals + 1)); !error.empty())
      return at(std::string(text) + ": " + error + here);
    if (std::string error = residualLevelError(practice, H); v->field == &PracticeInputs::Hr && !error.empty())
      return at(std::string(text) + ": " + error);
  }
}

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
  if (std::string message = readAfterDialogue(name, input, in.practice, in.title, in.conditions.H); !message.empty())
    return failed(message);
  if (file != nullptr && file->error() != 0) return failed(std::string(name) + ": " + std::strerror(file->error()));
  for (const std::string& assignment : overrides)
    if (std::string message = applyOverride(in, assignment); !message.empty()) return failed(message);
  // An override may have moved the level or the wall's height.
  if (std::string error = residualLevelError(in.practice, in.conditions.H); !error.empty())
    return failed(std::string(name) + ": Hr=" + shortestDecimal(*in.practice.Hr) + ": " + error);
  deriveValues(in.conditions);
  return in;
}

}  // namespace

std::string residualLevelError(const PracticeInputs& practice, float H) {
  if (!practice.Hr) return {};
  const float Hr = *practice.Hr;
  if (std::isfinite(Hr) && Hr >= 0.0f && !(Hr > H)) return {};
  return "the residual water level behind the wall (m above the base) must lie between 0 and the wall's height H = " +
         shortestDecimal(H) + " m";
}

// One text of the title block, its blanks around it (and a CR) dropped;
// "" or what is wrong with it.
std::string setTitleText(TitleBlock& title, const TitleField& f, std::string_view value) {
  const std::size_t start = value.find_first_not_of(" \t\r");
  value = start == std::string_view::npos ? std::string_view() : value.substr(start);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
    value.remove_suffix(1);
  for (std::size_t at = 0; at < value.size();) {
    const Utf8Character c = utf8At(value, at);
    if (!c.valid) return "the text is not valid UTF-8 (byte " + std::to_string(at + 1) + " of the value)";
    if (c.codePoint < 0x20 || c.codePoint == 0x7F) return "the text holds a control character";
    at += c.length;
  }
  title.*f.field = std::string(value);
  return {};
}

AnswerValue readAnswerValue(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kAnswerBlanks);
  const ListItem<float> item = start == std::string_view::npos ? ListItem<float>{ListItem<float>::Kind::Null}
                                                               : parseListReal(text.substr(start));
  switch (item.kind) {
    case ListItem<float>::Kind::Value: return {item.value, ""};
    case ListItem<float>::Kind::Null: return {0, "the value is missing"};
    case ListItem<float>::Kind::Error: break;
  }
  return {0, "the value is not a number: " + shortMessage(item.message)};
}

std::string applyOverride(DesignInput& design, std::string_view assignment) {
  const std::string text(assignment);
  const std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) return text + ": not NAME=VALUE; the names are " + allNames();
  const std::string_view name = assignment.substr(0, equals);
  const std::string_view value = assignment.substr(equals + 1);
  if (const TitleField* f = titleField(name)) {
    if (std::string error = setTitleText(design.title, *f, value); !error.empty())
      return validUtf8(std::string(name)) + "=: " + error;
    return {};
  }
  if (const PracticeValue* v = practiceValue(name)) {
    if (std::string error = setPracticeInput(design.practice, *v, value); !error.empty())
      return text + ": " + error + "; the names are " + allNames();
    return {};
  }
  const NamedValue named = namedTypedValue(name, "set");
  if (!named.value) {
    // Its list of the 17 names ends it; the name itself may hold the words.
    const std::string error = named.error.substr(0, named.error.rfind("; the names are "));
    return text + ": " + error + "; the names are " + allNames();
  }
  float read = 0;
  if (std::string error = readValue(value, read); !error.empty())
    return text + ": " + error + "; the names are " + allNames();
  design.conditions.*named.value->field = read;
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
