// The calculation report as one self-contained HTML page (UTF-8, inline CSS
// and SVG, no script, nothing fetched): a title block, the verdicts first
// with the check that governs, the chapters in the order of the text
// report with the figures, the basis of the method, the warnings, and the
// two trial wedge tables in an appendix. Every number of the text report
// appears as it prints it; the page prints on A4 portrait.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "calculation/calculation.h"
#include "calculation/warnings.h"
#include "drawing/figures.h"
#include "model/title_block.h"

namespace gw::html {

struct ReportSource {
  std::string_view program;                // "gravity-wall-report 1.0.0"
  std::string_view designFile;             // the design file's name, without its folders
  std::span<const std::string> overrides;  // NAME=VALUE as given
  std::string_view title;                  // --title, or empty
  std::string_view date;                   // --date, or empty: no date at all
  TitleBlock block = {};                   // project, section, station, author, checker (its date is `date`)
};

std::string htmlReport(const Calculation& calc, std::span<const Warning> warnings, const drawing::Figures& figures,
                       const ReportSource& source);

// The report's body alone, from its first page to its last appendix, for a
// document that holds the reports of several sections.
std::string reportBody(const Calculation& calc, std::span<const Warning> warnings, const drawing::Figures& figures,
                       const ReportSource& source);

// A report document's start, up to its <body>: the title, the style, and
// `pageStyle` (the @page rules of its running header and footer).
std::string reportHead(const std::string& title, const std::string& pageStyle);

}  // namespace gw::html
