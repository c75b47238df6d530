// The studio's answers to requests, apart from HTTP: which path gives what,
// the page, the API. The server hands each request here and sends back
// what comes out.
//
//   GET  /, /studio.css, /studio.js   the page
//   GET  /api/design                  the start design and the words of the page
//   POST /api/calculate               a design as JSON -> the JSON result
//   POST /api/figures                 a design as JSON -> every figure as SVG, in JSON
//   POST /api/change                  the page's change: {"request": 12, ...a design...} ->
//                                     {"request": 12, "result": {...}, "figures": {...}}
//   POST /api/open?name=wall.txt      an answers file's bytes -> its design, for the form
//   POST /api/study                   a study -> the least design, the chart, the counts
//   GET  /api/result.json?NAME=VALUE&...   and report.txt, report.html,
//        answers.txt, section.svg, wedges.svg, p-omega.svg,
//        ground-reaction-normal.svg, ground-reaction-seismic.svg
//   GET  /api/report.pdf?NAME=VALUE&...    report.html printed by a Chromium-family
//        browser, one print at a time: another request meanwhile gets 503
// HEAD is answered wherever GET is.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "studio/answer.h"
#include "studio/design_answers.h"
#include "studio/study_answer.h"

namespace gw::studio {

struct Request {
  std::string_view method;  // "GET", "POST", ...
  std::string_view target;  // "/api/report.txt?H=6"
  std::string_view body;
};

// How the studio prints a PDF, as gravity-wall-report does.
struct PdfSettings {
  std::string browser;  // the browser's executable, or "" for the first one found
  std::chrono::seconds deadline{120};
};

class Studio {
 public:
  // `jobs`: the threads of a study.
  Studio(StartDesign start, unsigned jobs, PdfSettings pdf = {})
      : start_(std::move(start)), jobs_(jobs), pdf_(std::move(pdf)) {}

  // Whether answering may take long (a study, a PDF): the server answers it
  // on a thread of its own and stops it when the connection closes.
  static bool takesLong(const Request& request);

  Answer answer(
      const Request& request, const StopSignal& stop = [] { return false; }) const;

  const StartDesign& start() const { return start_; }

 private:
  Answer printedReport(std::string_view query, const StopSignal& stop) const;

  StartDesign start_;
  unsigned jobs_;
  PdfSettings pdf_;
  std::unique_ptr<std::mutex> printing_ = std::make_unique<std::mutex>();  // held while a PDF is printed
};

}  // namespace gw::studio
