#include "studio/studio.h"

#include <filesystem>

#include "cli/output_target.h"
#include "cli/pdf_print.h"
#include "studio/page_files.h"

namespace gw::studio {

namespace {

constexpr std::string_view kApi = "/api/";
constexpr std::string_view kPdfPath = "/api/report.pdf";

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

Answer refused(const RequestRead& read) {
  if (read.field.empty()) return errorAnswer(400, read.error);
  const FieldError error{read.field, read.error, "twice"};
  return errorAnswer(400, std::span(&error, 1));
}

Answer refused(std::span<const FieldError> errors) { return errorAnswer(400, errors); }

// The design a request gives: its values over the start design's.
DesignRequest requestedDesign(const RequestValue& object, const StartDesign& start) {
  return readDesignRequest(object, start.conditions, start.practice, "", start.title);
}

// A design from a JSON body, then the output of it.
Answer postedDesign(std::string_view file, std::string_view body, const StartDesign& start) {
  const RequestRead read = readJsonObject(body);
  if (!read.ok()) return refused(read);
  const DesignRequest design = requestedDesign(read.value, start);
  if (!design.ok()) return refused(design.errors);
  Answer a = designAnswer(file, design, start);
  a.fileName.clear();  // an answer to a script, not a download
  return a;
}

// The number of the page's request a change carries: an integer >= 0 as
// written, or "".
std::string requestTag(const RequestValue* tag) {
  if (tag == nullptr || tag->kind != RequestValue::Kind::Number || tag->text.empty() ||
      tag->text.find_first_not_of("0123456789") != std::string::npos || tag->text.size() > 15)
    return "";
  return tag->text;
}

// A change of the page: the design with the number of its request, answered
// with the result and the figures, or its errors, tagged with that number.
Answer changedDesign(std::string_view body, const StartDesign& start) {
  RequestRead read = readJsonObject(body);
  if (!read.ok()) return refused(read);
  const std::string tag = requestTag(read.value.member("request"));
  if (tag.empty()) {
    const FieldError error{"request", "give the number of the request, an integer from 0"};
    return errorAnswer(400, std::span(&error, 1));
  }
  std::erase_if(read.value.items, [](const RequestValue& item) { return item.key == "request"; });
  const DesignRequest design = requestedDesign(read.value, start);
  return taggedAnswer(tag, design.ok() ? changeAnswer(design, start) : refused(design.errors));
}

// An answers file the page sends to be read: its bytes, its name in the query.
Answer openedDesign(std::string_view query, std::string_view body) {
  const RequestRead read = readQuery(query);
  if (!read.ok()) return refused(read);
  const RequestValue* name = read.value.member("name");
  return openAnswer(name != nullptr && !name->text.empty() ? name->text : "design.txt", body);
}

}  // namespace

bool Studio::takesLong(const Request& request) {
  const std::string_view path = splitTarget(request.target).path;
  return (request.method == "POST" && path == "/api/study") ||
         ((request.method == "GET" || request.method == "HEAD") && path == kPdfPath);
}

// The HTML report printed to PDF, while no other print runs.
Answer Studio::printedReport(std::string_view query, const StopSignal& stop) const {
  const RequestRead read = readQuery(query);
  if (!read.ok()) return refused(read);
  const DesignRequest design = requestedDesign(read.value, start_);
  if (!design.ok()) return refused(design.errors);
  std::unique_lock lock(*printing_, std::try_to_lock);
  if (!lock.owns_lock())
    return errorAnswer(503,
                       "another PDF is being printed: try again when it is done "
                       "(別の PDF を作成中です。終わってから、もう一度お試しください)");
  // The print's folder goes in the system's temporary folder: the studio
  // writes nothing where it was started.
  std::error_code ignored;
  const std::filesystem::path beside = std::filesystem::temp_directory_path(ignored) / "report.pdf";
  PdfResult pdf = printPdf({.html = reportPage(design, start_),
                            .output = pathText(beside),
                            .browser = pdf_.browser,
                            .deadline = pdf_.deadline,
                            .stop = stop});
  if (pdf.stopped) return errorAnswer(503, "the print was stopped: the studio is ending or the request was left");
  if (!pdf.ok()) return errorAnswer(500, pdf.error);
  std::string name = start_.name;
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  Answer a = okAnswer("application/pdf", std::move(pdf.bytes));
  a.fileName = name + ".pdf";
  a.download = true;
  return a;
}

Answer Studio::answer(const Request& request, const StopSignal& stop) const {
  const auto [path, query] = splitTarget(request.target);
  // HEAD is answered as GET; the server leaves out the body.
  const bool get = request.method == "GET" || request.method == "HEAD";
  const bool post = request.method == "POST";

  for (const PageFile& page : pageFiles())
    if (path == page.path)
      return get ? okAnswer(page.contentType, std::string(page.bytes)) : methodNotAllowed("GET, HEAD");
  if (path == "/api/design") return get ? startAnswer(start_) : methodNotAllowed("GET, HEAD");
  if (path == "/api/change") return post ? changedDesign(request.body, start_) : methodNotAllowed("POST");
  if (path == "/api/open") return post ? openedDesign(query, request.body) : methodNotAllowed("POST");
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
  if (path == kPdfPath) return get ? printedReport(query, stop) : methodNotAllowed("GET, HEAD");
  if (path.starts_with(kApi) && isDesignOutput(path.substr(kApi.size()))) {
    if (!get) return methodNotAllowed("GET, HEAD");
    const RequestRead read = readQuery(query);
    if (!read.ok()) return refused(read);
    const DesignRequest design = requestedDesign(read.value, start_);
    if (!design.ok()) return refused(design.errors);
    return designAnswer(path.substr(kApi.size()), design, start_);
  }
  return errorAnswer(404, "no such page: " + std::string(path));
}

}  // namespace gw::studio
