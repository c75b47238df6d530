#include "project/project_writer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <regex>
#include <vector>

#include "model/design_values.h"
#include "model/practice_inputs.h"
#include "textio/shortest_decimal.h"

namespace gw {

namespace {

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

bool sameInput(const std::optional<float>& a, const std::optional<float>& b) {
  return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}

}  // namespace

std::string tomlString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

namespace {

// A value as the reader takes it back: a plain decimal as a TOML number,
// any other text (Infinity) as a text in quotes.
std::string valueText(float v) {
  static const std::regex decimal(R"([+-]?[0-9]+(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
  const std::string text = shortestDecimal(v);
  return std::regex_match(text, decimal) ? text : tomlString(text);
}

void line(std::string& out, std::string_view name, const std::string& value) {
  out.append(name).append(" = ").append(value).append("\n");
}

// The values of one section's table (or of [shared]) as NAME = VALUE lines.
struct Choice {
  std::vector<const DesignValue*> typed;
  std::vector<const PracticeValue*> practice;
};

void writeValues(std::string& out, const DesignInput& design, const Choice& chosen) {
  for (const DesignValue* v : chosen.typed) line(out, v->name, valueText(design.conditions.*v->field));
  for (const PracticeValue* v : chosen.practice) line(out, v->name, valueText(*(design.practice.*v->field)));
}

}  // namespace

std::string projectFileText(const Project& project, std::span<const std::string> inFull, std::string_view comment) {
  const auto full = [&](const ProjectSection& s) { return std::ranges::find(inFull, s.name) != inFull.end(); };
  const std::vector<ProjectSection>& sections = project.sections;

  // [shared]: a design value the sections not in full hold alike; a profile
  // input every section holds alike.
  Choice shared;
  const ProjectSection* first = nullptr;
  for (const ProjectSection& s : sections)
    if (!full(s)) {
      first = &s;
      break;
    }
  if (first != nullptr)
    for (const DesignValue& v : kTypedValues)
      if (std::ranges::all_of(sections, [&](const ProjectSection& s) {
            return full(s) || sameBits(s.design.conditions.*v.field, first->design.conditions.*v.field);
          }))
        shared.typed.push_back(&v);
  if (!sections.empty())
    for (const PracticeValue& v : kPracticeValues)
      if ((sections.front().design.practice.*v.field).has_value() &&
          std::ranges::all_of(sections, [&](const ProjectSection& s) {
            return sameInput(s.design.practice.*v.field, sections.front().design.practice.*v.field);
          }))
        shared.practice.push_back(&v);

  std::string out;
  while (!comment.empty()) {
    const std::size_t end = comment.find('\n');
    out.append("# ").append(comment.substr(0, end)).append("\n");
    comment = end == std::string_view::npos ? std::string_view{} : comment.substr(end + 1);
  }
  for (const TitleField& f : kTitleFields)
    if (!(project.title.*f.field).empty()) line(out, f.name, tomlString(project.title.*f.field));
  line(out, "criteria", tomlString(std::string(criteriaKey(project.criteria))));
  if (first != nullptr || !shared.practice.empty()) {
    out += "\n[shared]\n";
    writeValues(out, first != nullptr ? first->design : sections.front().design, shared);
  }

  for (const ProjectSection& s : sections) {
    out += "\n[[section]]\n";
    line(out, "name", tomlString(s.name));
    if (!s.station.empty()) line(out, "station", tomlString(s.station));
    // A text of the title block the project leaves blank and the section's
    // own file gave (the project's text stands over a section's).
    for (const TitleField& f : kTitleFields)
      if (f.field != &TitleBlock::section_name && f.field != &TitleBlock::station && (project.title.*f.field).empty() &&
          !(s.design.title.*f.field).empty())
        line(out, f.name, tomlString(s.design.title.*f.field));
    Choice own;
    for (const DesignValue& v : kTypedValues)
      if (full(s) || std::ranges::find(shared.typed, &v) == shared.typed.end()) own.typed.push_back(&v);
    for (const PracticeValue& v : kPracticeValues)
      if ((s.design.practice.*v.field).has_value() &&
          (full(s) || std::ranges::find(shared.practice, &v) == shared.practice.end()))
        own.practice.push_back(&v);
    writeValues(out, s.design, own);
  }
  return out;
}

}  // namespace gw
