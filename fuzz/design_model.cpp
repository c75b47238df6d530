#include "design_model.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "fuzz_check.h"
#include "model/derived_values.h"
#include "model/design_values.h"
#include "model/practice_inputs.h"
#include "model/title_block.h"
#include "textio/shortest_decimal.h"

namespace gw::fuzz {
namespace {

// What the console skips before an answer, and what makes a line blank.
constexpr std::string_view kBlanks = " \t\r";

// The longest line after the dialogue.
constexpr std::size_t kLongestLine = 4096;

// The list reader's messages for a real or an integer, and their short
// forms in a design file's messages.
constexpr std::pair<std::string_view, std::string_view> kShortForms[] = {
    {"Bad real number in item 1 of list input", "Bad real number"},
    {"Bad infinity in item 1 of list input", "Bad infinity"},
    {"Bad not-a-number in item 1 of list input", "Bad not-a-number"},
    {"Zero repeat count in item 1 of list input", "Zero repeat count"},
    {"Repeat count overflow in item 1 of list input", "Repeat count overflow"},
    {"Bad integer for item 1 in list input", "Bad integer"},
    {"Integer overflow while reading item 1", "Integer overflow"},
};

std::string shortForm(std::string_view message) {
  for (const auto& [full, brief] : kShortForms)
    if (message == full) return std::string(brief);
  expect(false, "a message of the list reader", message);
  return {};
}

// "a, b, c" from the names of `values`.
template <typename Values>
std::string listed(const Values& values) {
  std::string names;
  for (const auto& v : values) names += (names.empty() ? "" : ", ") + std::string(v.name);
  return names;
}

// The tail of an override's error, and of a line's error after the dialogue.
const std::string kNamesTail = "; the names are " + listed(kTypedValues) + "; for the criteria profiles " +
                               listed(kPracticeValues) + "; for the title block " + listed(kTitleFields);
const std::string kNamesHereTail = "; the names here are " + listed(kPracticeValues) + ", " + listed(kTitleFields);

DesignInput failure(std::string message) {
  return {DesignConditions{}, PracticeInputs{}, std::move(message), TitleBlock{}};
}

// "ends after 12 answers; B3, Hw, L, N, Ho are missing"
std::string endsAfter(std::size_t read) {
  std::string missing;
  for (std::size_t i = read; i < kTypedValues.size(); ++i)
    missing += (i == read ? "" : ", ") + std::string(kTypedValues[i].name);
  const bool one = kTypedValues.size() - read == 1;
  return "ends after " + std::to_string(read) + (read == 1 ? " answer; " : " answers; ") + missing +
         (one ? " is missing" : " are missing");
}

// The lines of the file, split at LF, without their line ends (a CR right
// before the LF belongs to the line end); the bytes after the last LF, if
// any, are a last line.
std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos) {
      lines.push_back(bytes);
      break;
    }
    std::string_view line = bytes.substr(0, lf);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    bytes.remove_prefix(lf + 1);
  }
  return lines;
}

// The line from its first byte that is no blank; empty for a blank line.
std::string_view fromFirstNonBlank(std::string_view line) {
  line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
  return line;
}

bool isNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// After blanks, '#'.
bool startsAsComment(std::string_view line) { return fromFirstNonBlank(line).starts_with('#'); }

// After blanks, NAME= : one letter, digit or underscore at least, then '='.
bool startsWithName(std::string_view line) {
  const std::string_view text = fromFirstNonBlank(line);
  const auto end = std::find_if_not(text.begin(), text.end(), isNameByte);
  return end != text.begin() && end != text.end() && *end == '=';
}

// The name a line begins with (after blanks): its letters, digits and underscores.
std::string_view leadingName(std::string_view line) {
  const std::string_view text = fromFirstNonBlank(line);
  return text.substr(0,
                     static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), isNameByte) - text.begin()));
}

// After the dialogue a NAME=VALUE line may have blanks between the name and '='.
bool isLaterAssignment(std::string_view line) {
  const std::string_view name = leadingName(line);
  if (name.empty()) return false;
  const std::string_view rest = fromFirstNonBlank(fromFirstNonBlank(line).substr(name.size()));
  return rest.starts_with('=');
}

// The value of NAME=VALUE, read as the dialogue reads an answer: "" or what
// is wrong with it.
std::string readValue(std::string_view value, float& into) {
  const ListItem<float> item = parseListReal(fromFirstNonBlank(value));
  if (item.kind == ListItem<float>::Kind::Error) return "the value is not a number: " + shortForm(item.message);
  if (item.kind == ListItem<float>::Kind::Null) return "the value is missing";
  into = item.value;
  return {};
}

const PracticeValue* profileInput(std::string_view name) {
  for (const PracticeValue& v : kPracticeValues)
    if (v.name == name) return &v;
  return nullptr;
}

// The length of the well-formed UTF-8 character at `at`, or 0: the lead
// byte gives the length, every later byte is 10xxxxxx, and the code point
// is neither written longer than it needs, nor a surrogate, nor past U+10FFFF.
std::size_t wellFormedLength(std::string_view s, std::size_t at, char32_t& codePoint) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(at);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > s.size()) return 0;
  codePoint = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(at + k) & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < kLeast[length] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) return 0;
  return length;
}

// A title-block text as written after NAME=, without its outer blanks: ""
// or what is wrong with it.
std::string modelTitleText(std::string_view value, std::string& into) {
  while (!value.empty() && kBlanks.find(value.front()) != std::string_view::npos) value.remove_prefix(1);
  while (!value.empty() && kBlanks.find(value.back()) != std::string_view::npos) value.remove_suffix(1);
  for (std::size_t at = 0; at < value.size();) {
    char32_t c = 0;
    const std::size_t length = wellFormedLength(value, at, c);
    if (length == 0) return "the text is not valid UTF-8 (byte " + std::to_string(at + 1) + " of the value)";
    if (c < 0x20 || c == 0x7F) return "the text holds a control character";
    at += length;
  }
  into = std::string(value);
  return {};
}

template <typename Values>
bool names(const Values& values, std::string_view name) {
  return std::any_of(values.begin(), values.end(), [&](const DesignValue& v) { return v.name == name; });
}

// One override NAME=VALUE applied to `in`: an empty string, or why it
// cannot be (the text is the override, as the messages quote it).
std::string modelOverride(DesignInput& in, std::string_view text) {
  const std::string quoted(text);
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return quoted + ": not NAME=VALUE" + kNamesTail;
  const std::string_view name = text.substr(0, equals);
  if (names(kDerivedValues, name))
    return quoted + ": " + std::string(name) + " is derived from the other values and cannot be set" + kNamesTail;
  // The title block's texts are the reader's own (tested with their UTF-8
  // and control-character rules); the model takes them from it.
  if (titleField(name) != nullptr) return applyOverride(in, text);
  const PracticeValue* input = profileInput(name);
  const DesignValue* typed = nullptr;
  for (const DesignValue& v : kTypedValues)
    if (v.name == name) typed = &v;
  if (input == nullptr && typed == nullptr)
    return quoted + ": unknown name " + (name.empty() ? std::string("(none)") : std::string(name)) + kNamesTail;
  float value = 0;
  if (std::string error = readValue(text.substr(equals + 1), value); !error.empty())
    return quoted + ": " + error + kNamesTail;
  if (input != nullptr) in.practice.*input->field = value;
  else in.conditions.*typed->field = value;
  return {};
}

// The dialogue's reading of the lines: the 17 answers (no derived value
// formed), the report-file answer and the file name after the answer 1.
struct Dialogue {
  DialogueRead read;
  std::size_t reportLine = 0;  // the index of the report-file answer's line, where there is one
};

Dialogue readDialogue(std::string_view name, std::span<const std::string_view> lines) {
  Dialogue d;
  DesignInput& in = d.read.answers;
  std::size_t next = 0;  // the index of the next line
  for (std::size_t read = 0; read < kTypedValues.size(); ++next) {
    if (next == lines.size()) {
      in = failure(std::string(name) + ": " + endsAfter(read));
      return d;
    }
    const std::string_view answer = fromFirstNonBlank(lines[next]);
    if (answer.empty()) continue;
    const DesignValue& v = kTypedValues[read];
    const ListItem<float> item = parseListReal(answer);
    if (item.kind == ListItem<float>::Kind::Error) {
      const std::string where = std::string(name) + ":" + std::to_string(next + 1) + ": ";
      if (read == 0 && answer.starts_with("\xEF\xBB\xBF"))
        in = failure(where +
                     "the file begins with a UTF-8 byte order mark, which the calculator reads as part of the first "
                     "answer: save the file without it");
      else
        in = failure(where + "the answer for " + std::string(v.name) + " (" + std::string(v.description) +
                     ") is not a number: " + shortForm(item.message));
      return d;
    }
    if (item.kind == ListItem<float>::Kind::Value) in.conditions.*v.field = item.value;
    ++read;
  }
  // The report-file question: blank lines skipped, like every answer.
  while (next < lines.size() && fromFirstNonBlank(lines[next]).empty()) ++next;
  if (next == lines.size()) return d;
  d.reportLine = next;
  d.read.reportAnswer = parseListInteger(fromFirstNonBlank(lines[next]));
  const ListItem<std::int32_t>& answer = *d.read.reportAnswer;
  if (answer.kind == ListItem<std::int32_t>::Kind::Value && answer.value == 1 && next + 1 < lines.size())
    d.read.fileNameLine = lines[next + 1];
  return d;
}

// The residual level stands within the wall, 0 <= Hr <= H, or is not
// given: "" or what is wrong.
std::string residualOutside(const DesignInput& in) {
  if (!in.practice.Hr) return {};
  const float Hr = *in.practice.Hr, H = in.conditions.H;
  if (Hr >= 0.0f && !(Hr > H) && Hr - Hr == 0.0f) return {};  // a NaN H asks nothing of it
  return "the residual water level behind the wall (m above the base) must lie between 0 and the wall's height H = " +
         shortestDecimal(H) + " m";
}

// The lines after the dialogue into `in.practice`: "" or what is wrong,
// with its line.
std::string readAfterDialogue(std::string_view name, std::span<const std::string_view> lines, const Dialogue& d,
                              DesignInput& in) {
  if (!d.read.reportAnswer) return {};
  const auto at = [&](std::size_t index, std::string_view what) {
    return std::string(name) + ":" + std::to_string(index + 1) + ": " + std::string(what);
  };
  const std::string_view reportLine = lines[d.reportLine];
  if (startsAsComment(reportLine) || startsWithName(reportLine))
    return at(d.reportLine,
              "this line stands where the calculator reads the answer to the report-file question (0, or 1 and a "
              "file name): give that answer first, then the NAME=VALUE lines");
  const ListItem<std::int32_t>& answer = *d.read.reportAnswer;
  std::size_t next = d.reportLine + 1;
  if (answer.kind == ListItem<std::int32_t>::Kind::Error) {
    // Nothing after it is read, which is refused only where NAME=VALUE lines would be lost.
    if (std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end(), startsWithName))
      return at(d.reportLine, "the answer to the report-file question (0, or 1 and a file name) is not a number: " +
                                  shortForm(answer.message));
    return {};
  }
  if (d.read.fileNameLine) {
    if (startsAsComment(*d.read.fileNameLine) || startsWithName(*d.read.fileNameLine))
      return at(next,
                "the calculator reads this line as the report file's name after the answer 1: give the name first, "
                "then the NAME=VALUE lines");
    ++next;
  }
  // Other text: ignored in a file without NAME=VALUE lines after the
  // dialogue; refused at its first line once an assignment comes, at once
  // after one, and at once where it begins with an input's name.
  std::optional<std::size_t> otherText;
  bool assigned = false;
  for (; next < lines.size(); ++next) {
    const std::string_view line = lines[next];
    if (line.size() > kLongestLine) return at(next, "the line is longer than 4096 bytes");
    const std::string_view text = fromFirstNonBlank(line);
    if (text.empty() || text.starts_with('#')) continue;
    if (!isLaterAssignment(text)) {
      if (assigned || profileInput(leadingName(text)) != nullptr || titleField(leadingName(text)) != nullptr)
        return at(next, "not NAME=VALUE or a # comment" + kNamesHereTail);
      if (!otherText) otherText = next;
      continue;
    }
    if (otherText) return at(*otherText, "not NAME=VALUE or a # comment" + kNamesHereTail);
    assigned = true;
    const std::size_t equals = text.find('=');
    std::string_view key = text.substr(0, equals);
    while (!key.empty() && kBlanks.find(key.back()) != std::string_view::npos) key.remove_suffix(1);
    const std::string named(key);
    if (const TitleField* f = titleField(key)) {
      if (std::string error = modelTitleText(text.substr(equals + 1), in.title.*f->field); !error.empty())
        return at(next, named + ": " + error);
    } else if (const PracticeValue* v = profileInput(key)) {
      float value = 0;
      if (std::string error = readValue(text.substr(equals + 1), value); !error.empty())
        return at(next, std::string(text) + ": " + error + kNamesHereTail);
      in.practice.*v->field = value;
      if (std::string error = residualOutside(in); v->field == &PracticeInputs::Hr && !error.empty())
        return at(next, std::string(text) + ": " + error);
    } else if (names(kTypedValues, key)) {
      return at(next, named + " is an answer of the dialogue above, not a line after it" + kNamesHereTail);
    } else if (names(kDerivedValues, key)) {
      return at(next, named + " is derived from the answers above" + kNamesHereTail);
    } else {
      return at(next, "unknown name " + (key.empty() ? std::string("(none)") : named) + kNamesHereTail);
    }
  }
  return {};
}

}  // namespace

DesignBytes splitDesignBytes(std::string_view bytes) {
  DesignBytes split{bytes.substr(0, bytes.find('\0')), {}};
  if (split.answers.size() == bytes.size()) return split;
  std::string_view rest = bytes.substr(split.answers.size() + 1);
  for (std::size_t end; (end = rest.find('\0')) != std::string_view::npos; rest.remove_prefix(end + 1))
    split.overrides.emplace_back(rest.substr(0, end));
  split.overrides.emplace_back(rest);
  return split;
}

DialogueRead modelDialogue(std::string_view name, std::string_view answers) {
  const std::vector<std::string_view> lines = splitLines(answers);
  DialogueRead read = readDialogue(name, lines).read;
  if (read.answers.ok()) deriveValues(read.answers.conditions);
  return read;
}

DesignInput modelDesign(std::string_view name, std::string_view answers, std::span<const std::string> overrides) {
  const std::vector<std::string_view> lines = splitLines(answers);
  const Dialogue d = readDialogue(name, lines);
  DesignInput in = d.read.answers;
  if (!in.ok()) return in;
  if (std::string error = readAfterDialogue(name, lines, d, in); !error.empty()) return failure(error);
  for (const std::string& assignment : overrides)
    if (std::string error = modelOverride(in, assignment); !error.empty()) return failure(error);
  if (std::string error = residualOutside(in); !error.empty())
    return failure(std::string(name) + ": Hr=" + shortestDecimal(*in.practice.Hr) + ": " + error);
  deriveValues(in.conditions);
  return in;
}

void expectSameDesign(const DesignInput& got, const DesignInput& want, std::string_view input) {
  if (got.error != want.error)
    expect(false, "the reader's outcome\n    got:  " + escaped(got.error) + "\n    want: " + escaped(want.error),
           input);
  if (!want.ok()) return;
  for (const DesignValue& v : kAllValues) {
    const auto gotBits = std::bit_cast<std::uint32_t>(got.conditions.*v.field);
    const auto wantBits = std::bit_cast<std::uint32_t>(want.conditions.*v.field);
    if (gotBits != wantBits) expect(false, "the bits of " + std::string(v.name), input);
  }
  for (const TitleField& f : kTitleFields)
    if (got.title.*f.field != want.title.*f.field)
      expect(false,
             "the title block's " + std::string(f.name) + "\n    got:  " + escaped(got.title.*f.field) +
                 "\n    want: " + escaped(want.title.*f.field),
             input);
  for (const PracticeValue& v : kPracticeValues) {
    const std::optional<float>& gotValue = got.practice.*v.field;
    const std::optional<float>& wantValue = want.practice.*v.field;
    if (gotValue.has_value() != wantValue.has_value())
      expect(false, std::string(v.name) + (wantValue ? " not given to the reader" : " given to the reader"), input);
    if (gotValue && std::bit_cast<std::uint32_t>(*gotValue) != std::bit_cast<std::uint32_t>(*wantValue))
      expect(false, "the bits of " + std::string(v.name), input);
  }
}

}  // namespace gw::fuzz
