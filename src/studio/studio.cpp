#include "studio/studio.h"

#include "studio/page_files.h"

namespace gw::studio {

namespace {

constexpr std::string_view kApi = "/api/";

struct Target {
  std::string_view path;
  std::string_view query;
};

Target splitTarget(std::string_view target) {
  const std::size_t mark = target.find('?');
  if (mark == std::string_view::npos) return {target, {}};
  return {target.substr(0, mark), target.substr(mark + 1)};
}

Answer methodNotAllowed(std::string_view allowed) {
  Answer a = errorAnswer(405, "use " + std::string(allowed));
  a.allow = std::string(allowed);
  return a;
}

Answer refused(const RequestRead& read) { return errorAnswer(400, read.error); }

Answer refused(std::span<const FieldError> errors) { return errorAnswer(400, errors); }

// A design from a JSON body, then the output of it.
Answer postedDesign(std::string_view file, std::string_view body, const StartDesign& start) {
  const RequestRead read = readJsonObject(body);
  if (!read.ok()) return refused(read);
  const DesignRequest design = readDesignRequest(read.value, start.conditions, start.practice);
  if (!design.ok()) return refused(design.errors);
  Answer a = designAnswer(file, design, start);
  a.fileName.clear();  // an answer to a script, not a download
  return a;
}

}  // namespace

bool Studio::takesLong(const Request& request) {
  return request.method == "POST" && splitTarget(request.target).path == "/api/study";
}

Answer Studio::answer(const Request& request, const StopSignal& stop) const {
  const auto [path, query] = splitTarget(request.target);
  const bool get = request.method == "GET";
  const bool post = request.method == "POST";

  for (const PageFile& page : pageFiles())
    if (path == page.path) return get ? okAnswer(page.contentType, std::string(page.bytes)) : methodNotAllowed("GET");
  if (path == "/api/design") return get ? startAnswer(start_) : methodNotAllowed("GET");
  if (path == "/api/calculate")
    return post ? postedDesign("result.json", request.body, start_) : methodNotAllowed("POST");
  if (path == "/api/figures")
    return post ? postedDesign("figures.json", request.body, start_) : methodNotAllowed("POST");
  if (path == "/api/study") {
    if (!post) return methodNotAllowed("POST");
    const RequestRead read = readJsonObject(request.body);
    if (!read.ok()) return refused(read);
    const StudyRequest study = readStudyRequest(read.value, start_.conditions, start_.practice);
    if (!study.ok()) return refused(study.errors);
    return studyAnswer(study, start_, jobs_, stop);
  }
  if (path.starts_with(kApi) && isDesignOutput(path.substr(kApi.size()))) {
    if (!get) return methodNotAllowed("GET");
    const RequestRead read = readQuery(query);
    if (!read.ok()) return refused(read);
    const DesignRequest design = readDesignRequest(read.value, start_.conditions, start_.practice);
    if (!design.ok()) return refused(design.errors);
    return designAnswer(path.substr(kApi.size()), design, start_);
  }
  return errorAnswer(404, "no such page: " + std::string(path));
}

}  // namespace gw::studio
