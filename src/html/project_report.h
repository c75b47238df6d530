// A project's report as one HTML document: its first page (the project's
// title block with the seals, the project's overall verdict, the applied
// standards), the summary table (総括表) with one row per section, a table
// of contents, then every section's calculation as its own report gives
// it, each beginning on a new page under its own running header.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/warnings.h"
#include "drawing/figures.h"
#include "project/project_summary.h"

namespace gw::html {

struct ProjectSource {
  std::string_view program;      // "gravity-wall-report 1.0.0"
  std::string_view projectFile;  // the project file's name, without its folders
};

std::string projectReport(const Project& project, const ProjectSummary& summary,
                          std::span<const Calculation> calculations, std::span<const std::vector<Warning>> warnings,
                          std::span<const drawing::Figures> figures, const ProjectSource& source);

}  // namespace gw::html
