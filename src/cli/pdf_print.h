// A page printed to PDF by a Chromium-family browser, headless: the page's
// own @page rule sets the paper (A4) and its margin boxes the page numbers,
// the browser's header and footer are off.
//
// Everything the browser needs is put in a folder of its own beside the
// output (some packaged browsers cannot read the system's temporary
// folder): the page, a fresh profile (--user-data-dir), the PDF and what
// the browser prints. The folder is removed however the print ends: done,
// failed, past its deadline (the browser and its helpers ended), or
// stopped at the user's request.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace gw {

struct PdfRequest {
  std::string html;     // the page's bytes
  std::string output;   // the PDF's name as given: its folder takes the temporary one; "-" the current folder
  std::string browser;  // the browser's executable, or "" for the first one found
  std::chrono::seconds deadline{120};
  std::function<bool()> stop = {};  // asked while the browser runs: true ends it; unset, a Ctrl-C does
};

struct PdfResult {
  std::string bytes;  // the PDF
  std::string error;  // or what went wrong, one line
  bool stopped = false;
  bool ok() const { return error.empty() && !stopped; }
};

PdfResult printPdf(const PdfRequest& request);

// "file:///home/a/b%20c/r.html": an absolute path as a file address, every
// byte outside the unreserved ones percent-encoded.
std::string fileAddress(const std::string& absolutePath);

}  // namespace gw
