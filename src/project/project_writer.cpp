/*
 * Writes a project back as TOML text. projectFileText flattens each section's design into a list
 * of named values, compares the lists position by position, and puts a value in [shared] when all
 * sections agree on it, otherwise under the sections that have it. No answers file is named, so
 * the values themselves stand in the text. Strings pass through tomlString and numbers through
 * appendValue, which quotes what is no plain decimal.
 */
#include "project/project_writer.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "model/design_values.h"
#include "model/practice_inputs.h"
#include "textio/shortest_decimal.h"

namespace gw {

namespace {

// One value of a section by its name: a design value, or a profile's
// input where given.
struct NamedFloat {
  std::string_view name;
  std::optional<float> value;
};

// The order depends only on the two tables, so index k means the same value in each section's
// list.
std::vector<NamedFloat> valuesOf(const DesignInput& d) {
  std::vector<NamedFloat> values;
  for (const DesignValue& v : kTypedValues) values.push_back({v.name, d.conditions.*v.field});
  for (const PracticeValue& v : kPracticeValues) values.push_back({v.name, d.practice.*v.field});
  return values;
}

// Comparing bits rather than using == keeps 0 and -0 apart and lets a NaN match an identical NaN;
// two absent values also match.
bool sameBits(const std::optional<float>& a, const std::optional<float>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || std::bit_cast<std::uint32_t>(*a) == std::bit_cast<std::uint32_t>(*b);
}

// A plain decimal as TOML and the reader take it bare (1.5, -2, 1e+07);
// anything else (Infinity, NaN) in quotes, which the reader reads as the
// dialogue reads it.
bool isBareNumber(const std::string& text) {
  std::size_t i = text[0] == '-' ? 1 : 0;
  const auto digits = [&] {
    const std::size_t begin = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > begin;
  };
  if (!digits()) return false;
  // The comma steps past the point before looking for digits, so "1." is refused and "1.5" goes
  // on.
  if (i < text.size() && text[i] == '.' && (++i, !digits())) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

void appendValue(std::string& out, std::string_view name, float v) {
  const std::string text = shortestDecimal(v);
  out.append(name).append(" = ").append(isBareNumber(text) ? text : tomlString(text)).append("\n");
}

}  // namespace

std::string tomlString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Unsigned, so that UTF-8 bytes from 0x80 up aren't negative and taken for control characters.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string projectFileText(const Project& project, std::string_view comment) {
  std::string out;
  while (!comment.empty()) {
    const std::size_t end = comment.find('\n');
    out.append("# ").append(comment.substr(0, end)).append("\n");
    comment = end == std::string_view::npos ? std::string_view{} : comment.substr(end + 1);
  }
  // The title keys and criteria must come before the first table header, since TOML gives the keys
  // after a header to that table.
  const std::pair<const char*, const std::string*> titles[] = {{"project", &project.title.project},
                                                               {"author", &project.title.author},
                                                               {"checker", &project.title.checker},
                                                               {"date", &project.title.date}};
  for (const auto& [key, text] : titles)
    if (!text->empty()) out.append(key).append(" = ").append(tomlString(*text)).append("\n");
  out.append("criteria = ").append(tomlString(criteriaKey(project.criteria))).append("\n");
  // The comparison below reads sections.front(), which needs at least one section.
  if (project.sections.empty()) return out;

  // A value goes to [shared] where every section has it with the same bits.
  std::vector<std::vector<NamedFloat>> sections;
  for (const ProjectSection& s : project.sections) sections.push_back(valuesOf(s.design));
  // With H at 3, 3 and 4 in three sections, H is not shared and is written three times; with a
  // single section, all its given values are shared.
  std::vector<bool> shared(sections.front().size(), true);
  for (std::size_t k = 0; k < shared.size(); ++k)
    for (const std::vector<NamedFloat>& values : sections)
      shared[k] = shared[k] && sameBits(values[k].value, sections.front()[k].value);

  out += "\n[shared]\n";
  // A value absent from all sections also counts as shared, and is written nowhere.
  for (std::size_t k = 0; k < shared.size(); ++k)
    if (shared[k] && sections.front()[k].value) appendValue(out, sections.front()[k].name, *sections.front()[k].value);
  for (std::size_t i = 0; i < project.sections.size(); ++i) {
    const ProjectSection& s = project.sections[i];
    out.append("\n[[section]]\nname = ").append(tomlString(s.name)).append("\n");
    if (!s.station.empty()) out.append("station = ").append(tomlString(s.station)).append("\n");
    for (std::size_t k = 0; k < shared.size(); ++k)
      if (!shared[k] && sections[i][k].value) appendValue(out, sections[i][k].name, *sections[i][k].value);
  }
  return out;
}

}  // namespace gw
