/*
 * Answers two requests that upload a project: one calculates it and returns its sections as JSON,
 * the other writes it back as a project file with the page's changes merged in. Both take the same
 * path at first: the body is read as a JSON object, readUpload turns its members into a Project,
 * and a failure at any step ends in a 400. No state is kept here between requests, so each one
 * carries the project's text and its answers files again.
 */
#include "studio/project_answer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "json/result_json.h"
#include "project/project_json.h"
#include "project/project_summary.h"
#include "project/project_writer.h"
#include "studio/design_answers.h"
#include "studio/request_value.h"

namespace gw::studio {

namespace {

using Json = nlohmann::ordered_json;

// When errors is not empty the project was never parsed and is still default-constructed, so
// callers look at errors before project.ok().
struct ProjectRead {
  std::string name;
  Project project;
  std::vector<FieldError> errors;  // of the request itself
};

// A nullopt always comes with an entry in errors, which is what lets readUpload dereference the
// results once errors is empty. An empty string counts as given.
std::optional<std::string> textMember(const RequestValue& object, std::string_view name,
                                      std::vector<FieldError>& errors) {
  const RequestValue* v = object.member(name);
  if (v != nullptr && v->kind == RequestValue::Kind::String) return v->text;
  errors.push_back({std::string(name), "give the " + std::string(name) + " as a string"});
  return std::nullopt;
}

// The project the request uploads: its file's name and text, and the
// answers files by the names the project gives them.
ProjectRead readUpload(const RequestValue& object) {
  ProjectRead read;
  const std::optional<std::string> name = textMember(object, "name", read.errors);
  const std::optional<std::string> text = textMember(object, "text", read.errors);
  std::vector<ProjectFileText> files;
  // The files may be left out; the name and the text may not.
  if (const RequestValue* given = object.member("files")) {
    if (given->kind != RequestValue::Kind::Object)
      read.errors.push_back({"files", "give the answers files as an object of texts by their names"});
    else
      for (const RequestValue& f : given->items) {
        // The loop goes on after a wrong entry so that all of them are reported together; the
        // return below keeps the list from being parsed.
        if (f.kind != RequestValue::Kind::String)
          read.errors.push_back({"files." + f.key, "give the file's text as a string"});
        files.push_back({f.key, f.text});
      }
  }
  // Past this line both name and text hold a value.
  if (!read.errors.empty()) return read;
  read.name = name->empty() ? "project.toml" : *name;
  read.project = parseProject(read.name, *text, files);
  return read;
}

std::string writtenJson(const Json& value) {
  std::string text;
  writeJson(text, value);
  text += '\n';
  return text;
}

}  // namespace

Answer projectAnswer(std::string_view body, unsigned threads) {
  const RequestRead request = readJsonObject(body);
  if (!request.ok()) return errorAnswer(400, request.error);
  const ProjectRead read = readUpload(request.value);
  if (!read.errors.empty()) return errorAnswer(400, read.errors);
  const Project& project = read.project;
  if (!project.ok()) return errorAnswer(400, project.error);

  const std::vector<Calculation> calculations = calculateProject(project, threads);
  const ProjectSummary summary = summarizeProject(project, calculations);
  Json sections = summaryJson(summary);
  // Index i must mean the same section in project.sections, summary.rows and the JSON array, so
  // the three have to keep one order.
  for (std::size_t i = 0; i < project.sections.size(); ++i) {
    const ProjectSection& s = project.sections[i];
    sections[i]["verdict"] = outcomeShown(summary.rows[i].outcome);
    sections[i]["designFile"] = s.designFile.empty() ? Json(nullptr) : Json(s.designFile);
    sections[i]["design"] = designForm(s.name, s.design, project.criteria);
  }
  Json title = Json::object();
  // The section name and the station are left out of the project's title; each other field is read
  // through its pointer to member.
  for (const TitleField& f : kTitleFields)
    if (f.field != &TitleBlock::section_name && f.field != &TitleBlock::station)
      title[std::string(f.name)] = project.title.*f.field;
  return okAnswer(kJsonType, writtenJson({{"name", read.name},
                                          {"title", title},
                                          {"criteria", criteriaKey(project.criteria)},
                                          {"sections", sections}}));
}

Answer projectFileAnswer(std::string_view body) {
  const RequestRead request = readJsonObject(body);
  if (!request.ok()) return errorAnswer(400, request.error);
  ProjectRead read = readUpload(request.value);
  if (!read.errors.empty()) return errorAnswer(400, read.errors);
  Project& project = read.project;
  if (!project.ok()) return errorAnswer(400, project.error);

  // The sections changed on the page, each a design over the one read; a
  // section with its own answers file is written with its values, as the
  // written project names no file.
  std::vector<std::string> inFull;
  // Errors are gathered over all sections, and a single one discards the whole answer, so changes
  // already made to this request's own project never get out half done.
  std::vector<FieldError> errors;
  const RequestValue* changed = request.value.member("sections");
  if (changed != nullptr && changed->kind != RequestValue::Kind::Object)
    errors.push_back({"sections", "give the changed sections as an object of designs by their names"});
  // Without changed sections the loop runs over an empty vector. Otherwise the conditional yields
  // a copy of the items, which lives until the loop ends.
  for (const RequestValue& c : changed != nullptr ? changed->items : std::vector<RequestValue>{}) {
    // For a section named A the prefix is "sections.A.", so a wrong criteria is reported as
    // "sections.A.criteria".
    const std::string prefix = "sections." + c.key + ".";
    auto s = std::ranges::find(project.sections, c.key, &ProjectSection::name);
    if (s == project.sections.end()) {
      errors.push_back({"sections." + c.key, "the project has no section " + c.key});
      continue;
    }
    if (c.kind != RequestValue::Kind::Object) {
      errors.push_back({"sections." + c.key, "give the section's design as an object"});
      continue;
    }
    const DesignRequest design =
        readDesignRequest(c, s->design.conditions, s->design.practice, prefix, s->design.title);
    errors.insert(errors.end(), design.errors.begin(), design.errors.end());
    if (!design.ok()) continue;
    // The criteria are compared only when the design names them; they may be repeated but not
    // changed for one section.
    if (c.member("criteria") != nullptr && design.options.criteria != project.criteria) {
      errors.push_back({prefix + "criteria",
                        "the project's sections share its criteria, " + std::string(criteriaKey(project.criteria))});
      continue;
    }
    // Assigned only after every check on this section has passed. The criteria need no copy, being
    // the project's own.
    s->design.conditions = design.conditions;
    s->design.practice = design.options.practice;
    s->design.title = design.title;
    inFull.push_back(s->name);
  }
  if (!errors.empty()) return errorAnswer(400, errors);
  // With A changed, B unchanged but read from its own file, and C neither, inFull ends as A, B.
  // The search keeps a changed section that also has a file from being listed twice.
  for (const ProjectSection& s : project.sections)
    if (!s.designFile.empty() && std::ranges::find(inFull, s.name) == inFull.end()) inFull.push_back(s.name);

  Answer a = okAnswer("application/toml; charset=utf-8", projectFileText(project, inFull));
  a.fileName = read.name;
  a.download = true;
  return a;
}

}  // namespace gw::studio
