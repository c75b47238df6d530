// The report's first page: the title block a checking engineer signs (the
// project, the section, the station, the author and the checker with an
// empty field for each one's seal, the date), the overall verdict (総合判定)
// with the check that governs it and that check's source, and the
// standards the checks apply (適用基準). Also the page's running header
// and footer, which repeat the title block with the page number and count.
#pragma once

#include <string>

#include "calculation/calculation.h"
#include "html/html_report.h"

namespace gw::html {

std::string coverBlock(const Calculation& calc, const ReportSource& source);

// A <style> element of @page margin boxes: the project, section and
// station at the top of every page, the author, the checker, the date and
// "page / pages" at the foot.
// With `page`, the rules of that named page (CSS `page:`), which a
// project's report gives each section.
std::string pageMarginStyle(const ReportSource& source, std::string_view page = {});

// The applied standards (適用基準) of the profile, numbered as the checks
// cite them.
std::string standardsList(const CriteriaProfile& profile);

// "[1] 日本道路協会『道路土工―擁壁工指針（平成24年度版）』, 2012": the
// applied standards of the profile, numbered as the checks cite them.
std::string citation(const CriteriaProfile& profile, CheckKind kind);

}  // namespace gw::html
