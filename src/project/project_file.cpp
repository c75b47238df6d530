/*
 * Reads a TOML project file and builds a list of wall sections, each with a complete design.
 * readProject loads the bytes, parseProject parses them, and parseTable checks the top-level
 * names, gathers the project-wide values and then builds the sections in file order. Values travel
 * as NAME=VALUE texts, project-wide ones first, until designOf turns them into a design through an
 * answers file or a generated set of answers. One Reader is passed through every step and keeps
 * the first error, which ends the parse with no sections.
 */
#include "project/project_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <regex>
#include <span>

#include "model/design_values.h"
#include "model/practice_inputs.h"
#include "textio/platform_files.h"

// Both macros must stand before the include. With exceptions on, toml::parse returns a plain table
// and throws toml::parse_error, which parseProject catches.
#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 1
#include <toml++/toml.h>

namespace gw {

namespace {

// These lists serve as the text of an error message and as the set of accepted names. The lookups
// split them at exactly a comma and one space, so a new name must keep that separator.
constexpr std::string_view kTopNames = "project, author, checker, date, criteria, design, shared, section";
constexpr std::string_view kSectionTexts = "name, station, design";

// The bytes of line `line` (1-based) of `text`, without its end.
std::string_view lineOf(std::string_view text, std::size_t line) {
  for (std::size_t n = 1; n < line; ++n) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return {};
    text.remove_prefix(end + 1);
  }
  return text.substr(0, text.find('\n'));
}

// The byte offset of code point `column` (1-based) in a UTF-8 line.
std::size_t byteOfColumn(std::string_view line, std::size_t column) {
  // Steps over one lead byte and its continuation bytes (10xxxxxx) per column. In a line starting
  // with a two-byte letter, column 2 is byte 2 and column 3 is byte 3; a column past the end gives
  // the line's length.
  std::size_t at = 0;
  for (std::size_t c = 1; c < column && at < line.size(); ++c) {
    ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

// The text of a value in the file, as it stands there.
std::string sourceText(std::string_view text, const toml::source_region& where) {
  const std::string_view line = lineOf(text, where.begin.line);
  const std::size_t begin = byteOfColumn(line, where.begin.column);
  // A value that ends on a later line is cut at the end of its first line.
  const std::size_t end = where.end.line == where.begin.line ? byteOfColumn(line, where.end.column) : line.size();
  return std::string(line.substr(begin, end > begin ? end - begin : 0));
}

// A number written as a plain decimal, which the dialogue's reader reads as
// TOML does.
bool isPlainDecimal(const std::string& text) {
  // TOML also allows 0x1F, 1_000, inf and nan; these do not match and are refused with a hint
  // instead of being passed on as text.
  static const std::regex decimal(R"([+-]?[0-9]+(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
  return std::regex_match(text, decimal);
}

struct Reader {
  std::string_view name;
  std::string_view text;
  std::string folder;
  std::string error;

  bool fail(const toml::source_region& where, const std::string& section, const std::string& what) {
    // Only the first failure is recorded, so a later, more general one cannot replace the message
    // nearest the cause.
    if (error.empty())
      error = std::string(name) + ":" + std::to_string(where.begin.line) + ": " +
              (section.empty() ? "" : "section " + section + ": ") + what;
    return false;
  }

  // A text value: a string, else what is wrong.
  std::optional<std::string> textOf(const toml::key& key, const toml::node& value, const std::string& section) {
    if (const auto* s = value.as_string()) return s->get();
    fail(value.source(), section, std::string(key.str()) + ": give a text in quotes");
    return std::nullopt;
  }

  // NAME=VALUE for a design value or a profile input, from the value's own
  // text; checked alone, so that an error names its line.
  std::optional<std::string> assignmentOf(const toml::key& key, const toml::node& value, const std::string& section) {
    std::string valueText;
    if (const auto* s = value.as_string()) {
      valueText = s->get();
    } else if (value.is_number()) {
      // The digits are taken from the file rather than from the parsed number, so the value
      // reaches applyOverride exactly as written, without a round trip through binary.
      valueText = sourceText(text, value.source());
      if (!isPlainDecimal(valueText)) {
        fail(value.source(), section,
             std::string(key.str()) + " = " + valueText +
                 ": write the number as a decimal (1.5, 30, 2.5e1) or as a text in quotes");
        return std::nullopt;
      }
    } else {
      fail(value.source(), section, std::string(key.str()) + ": give a number, or a text in quotes");
      return std::nullopt;
    }
    const std::string assignment = std::string(key.str()) + "=" + valueText;
    // A fresh design for each value, so the result cannot depend on the values read before it.
    DesignInput scratch;
    if (std::string wrong = applyOverride(scratch, assignment); !wrong.empty()) {
      fail(value.source(), section, wrong);
      return std::nullopt;
    }
    return assignment;
  }
};

// What has been gathered for one section. Order matters in assignments: a later entry for the same
// name overrides an earlier one.
struct Values {
  std::vector<std::string> assignments;
  std::optional<std::string> design;  // an answers file
};

// The design of a section: its answers file with the assignments, or the 17
// values from the assignments in the order of the dialogue.
DesignInput designOf(Reader& r, const Values& v, const toml::source_region& where, const std::string& section) {
  if (v.design) {
    // A relative answers file is looked up beside the project file, not in the working directory;
    // a path starting with a slash is used as it stands.
    const std::string path = r.folder.empty() || v.design->starts_with('/') ? *v.design : r.folder + "/" + *v.design;
    DesignInput d = readDesignFile(path, v.assignments);
    if (!d.ok()) r.fail(where, section, d.error);
    return d;
  }
  std::string answers;
  std::vector<std::string> rest;
  std::string missing;
  for (const DesignValue& typed : kTypedValues) {
    // The equals sign belongs to the prefix, so that H does not match an entry for Hw.
    const std::string prefix = std::string(typed.name) + "=";
    const std::string* found = nullptr;
    for (const std::string& a : v.assignments)
      if (a.starts_with(prefix)) found = &a;  // the last one given counts, as overrides do
    if (found == nullptr) {
      // The loop goes on after a missing value, so that one message lists all of them.
      missing += (missing.empty() ? "" : ", ") + std::string(typed.name);
      continue;
    }
    answers += found->substr(prefix.size()) + "\n";
  }
  if (!missing.empty()) {
    r.fail(where, section, "no answers file (design = \"...\"), and these values are not given: " + missing);
    return {};
  }
  answers += "0\n";  // no report file
  // The typed values are already in the answers; only profile inputs and title fields still have
  // to be passed as overrides.
  for (const std::string& a : v.assignments)
    if (const std::string name = a.substr(0, a.find('='));
        practiceValue(name) != nullptr || titleField(name) != nullptr)
      rest.push_back(a);
  DesignInput d = parseDesign(section, answers, rest);
  if (!d.ok()) r.fail(where, section, d.error);
  return d;
}

// The values of a table (the shared ones, or a section's) into `into`; the
// names of `texts` are left to the caller.
bool readValues(Reader& r, const toml::table& table, const std::string& section, std::string_view texts, Values& into) {
  for (auto&& [key, value] : table) {
    const std::string k(key.str());
    if (k == "design") {
      const std::optional<std::string> path = r.textOf(key, value, section);
      if (!path) return false;
      into.design = *path;
      continue;
    }
    // Compares whole names from the list, and an empty list skips the loop. Matches are passed
    // over because parseTable reads them itself with textAt.
    bool isText = false;
    for (std::string_view rest = texts; !rest.empty();) {
      const std::size_t comma = rest.find(", ");
      if (rest.substr(0, comma) == k) isText = true;
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 2);
    }
    if (isText) continue;
    const std::optional<std::string> a = r.assignmentOf(key, value, section);
    if (!a) return false;
    // Appended behind what the caller put there: with H=3 shared and H=4 in the section, designOf
    // finds H=4 last and uses it.
    into.assignments.push_back(*a);
  }
  return true;
}

// An absent key gives an empty text, not a failure; nullopt means the key is there with another
// type and the error has been recorded.
std::optional<std::string> textAt(Reader& r, const toml::table& table, std::string_view key,
                                  const std::string& section) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return std::string();
  const auto* s = node->as_string();
  if (s == nullptr) {
    r.fail(node->source(), section, std::string(key) + ": give a text in quotes");
    return std::nullopt;
  }
  return s->get();
}

Project parseTable(Reader& r, const toml::table& top) {
  Project p;
  // Drops the sections built so far, so a project with an error never carries a partial list.
  const auto failed = [&] {
    p.error = r.error;
    p.sections.clear();
    return p;
  };
  // Runs before any value is read, so a misspelt name is reported instead of silently leaving its
  // setting at the default.
  for (auto&& [key, value] : top) {
    const std::string_view k = key.str();
    bool known = false;
    for (std::string_view rest = kTopNames; !rest.empty();) {
      const std::size_t comma = rest.find(", ");
      if (rest.substr(0, comma) == k) known = true;
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 2);
    }
    if (!known) {
      r.fail(key.source(), "", "unknown name " + std::string(k) + "; the names are " + std::string(kTopNames));
      return failed();
    }
  }
  // The two arrays are paired by index and must keep the same order.
  std::string* titles[] = {&p.title.project, &p.title.author, &p.title.checker, &p.title.date};
  const char* titleKeys[] = {"project", "author", "checker", "date"};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::optional<std::string> t = textAt(r, top, titleKeys[i], "");
    if (!t) return failed();
    *titles[i] = *t;
  }
  if (const toml::node* c = top.get("criteria")) {
    const auto* s = c->as_string();
    const std::optional<Criteria> criteria = s != nullptr ? criteriaNamed(s->get()) : std::nullopt;
    if (!criteria) {
      r.fail(c->source(), "", "criteria: give " + std::string(kCriteriaNames));
      return failed();
    }
    p.criteria = *criteria;
  }

  Values shared;
  if (const toml::node* d = top.get("design")) {
    const auto* s = d->as_string();
    if (s == nullptr) {
      r.fail(d->source(), "", "design: give the answers file's name in quotes");
      return failed();
    }
    shared.design = s->get();
  }
  if (const toml::node* node = top.get("shared")) {
    const toml::table* table = node->as_table();
    if (table == nullptr) {
      r.fail(node->source(), "", "shared: give a table [shared] of values");
      return failed();
    }
    // Read into its own Values so that a design key inside [shared] can be detected and refused,
    // rather than replacing the file named at the top.
    Values values;
    if (!readValues(r, *table, "", "", values)) return failed();
    if (values.design) {
      r.fail(table->get("design")->source(), "", "shared: the answers file is given at the top as design = \"...\"");
      return failed();
    }
    shared.assignments = std::move(values.assignments);
  }

  const toml::node* sectionsNode = top.get("section");
  const toml::array* sections = sectionsNode != nullptr ? sectionsNode->as_array() : nullptr;
  if (sections == nullptr || sections->empty() || !sections->is_array_of_tables()) {
    r.fail(sectionsNode != nullptr ? sectionsNode->source() : toml::source_region{{1, 1}, {1, 1}, nullptr}, "",
           "no sections: give each as [[section]] with its name");
    return failed();
  }
  for (std::size_t i = 0; i < sections->size(); ++i) {
    const toml::table& table = *sections->get(i)->as_table();
    // Names the section by position, such as #2 for the second, in errors raised before its name
    // is known.
    const std::string fallback = "#" + std::to_string(i + 1);
    const std::optional<std::string> name = textAt(r, table, "name", fallback);
    if (!name) return failed();
    const std::string label = name->empty() ? fallback : *name;
    if (name->empty()) {
      r.fail(table.source(), label, "give the section a name = \"...\"");
      return failed();
    }
    for (const ProjectSection& before : p.sections)
      if (before.name == *name) {
        r.fail(table.source(), label, "the name is the same as the section's at line " + std::to_string(before.line));
        return failed();
      }
    const std::optional<std::string> station = textAt(r, table, "station", label);
    if (!station) return failed();
    // A section with its own answers file is that file with the section's
    // values over it; the others start from the project's file and the
    // shared values.
    Values values = table.get("design") != nullptr ? Values{} : shared;
    // Here values may already hold the shared assignments; the section's own are added after them
    // and so win.
    if (!readValues(r, table, label, kSectionTexts, values)) return failed();
    ProjectSection s;
    s.name = *name;
    s.station = *station;
    s.line = static_cast<int>(table.source().begin.line);
    s.design = designOf(r, values, table.source(), label);
    // designOf reports failure through the reader, not through its result. Earlier failures have
    // all returned, so an error here comes from this section's design.
    if (!r.error.empty()) return failed();
    // The project's title block over what a section's own file says.
    for (std::string TitleBlock::*field :
         {&TitleBlock::project, &TitleBlock::author, &TitleBlock::checker, &TitleBlock::date})
      if (!(p.title.*field).empty()) s.design.title.*field = p.title.*field;
    // Set without a test for empty, unlike the fields above: a section without a station clears
    // any station its answers file gave.
    s.design.title.section_name = s.name;
    s.design.title.station = s.station;
    p.sections.push_back(std::move(s));
  }
  return p;
}

}  // namespace

Project parseProject(std::string_view name, std::string_view text, const std::string& folder) {
  // The reader must hold the same text that is parsed, because sourceText finds values by the
  // parser's line and column. It keeps only views of name and text, which must outlive the call.
  Reader r{name, text, folder, {}};
  try {
    const toml::table top = toml::parse(text, std::string_view(name));
    return parseTable(r, top);
  } catch (const toml::parse_error& e) {
    Project p;
    p.error = std::string(name) + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description());
    return p;
  }
}

Project readProject(const std::string& path) {
  Project failed;
  if (platform::pathKind(path) == platform::PathKind::Folder) {
    failed.error = path + ": is a folder, not a project file";
    return failed;
  }
  // Cleared first so that the message below cannot show an error left by an earlier call.
  errno = 0;
  std::FILE* file = platform::openForReading(path);
  if (file == nullptr) {
    failed.error = path + ": " + std::strerror(errno);
    return failed;
  }
  std::string text;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  // fread returns 0 both at the end of the file and on an error; ferror tells them apart and must
  // be asked before the file is closed.
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) {
    failed.error = path + ": cannot be read";
    return failed;
  }
  // For data/walls.toml the folder is data; a bare file name gives an empty folder, and designOf
  // then uses answers paths unchanged.
  const std::size_t slash = path.find_last_of("/\\");
  return parseProject(path, text, slash == std::string::npos ? std::string() : path.substr(0, slash));
}

}  // namespace gw
