/*
 * Runs a study that looks for a section for each of a range of wall heights and writes the table
 * it gives. The order matters: the plan is checked first, then the outputs are opened, and only
 * then does the long study run, so a bad range or destination fails early. The results are then
 * written as CSV, JSON, workbook, figure and project file, the report is printed, and the files
 * are published together.
 */
#include "cli/standard_sections_program.h"

#include <filesystem>

#include "cli/output_file.h"
#include "cli/output_target.h"
#include "cli/program.h"
#include "cli/progress_display.h"
#include "cli/stop_request.h"
#include "drawing/section_geometry.h"
#include "drawing/standard_sections_drawing.h"
#include "drawing/svg_writer.h"
#include "project/project_writer.h"
#include "study/standard_sections.h"
#include "study/standard_sections_table.h"
#include "textio/platform_terminal.h"
#include "workbook/csv_sheet.h"

namespace gw {

namespace {

constexpr std::string_view kProgram = "gravity-wall-design";
// Not a failed run: the outputs are in place, but at least one height has no passing section.
constexpr int kExitHeightWithoutSection = 1;

// The name of a height's section: "H=1.0", "H=2.5", "H=1.25".
std::string sectionName(const GridDecimal& H) {
  // A whole number gets one decimal, so 3 becomes "H=3.0"; a text that has a point keeps its
  // digits.
  std::string text = decimalText(H);
  if (text.find('.') == std::string::npos) text += ".0";
  return "H=" + text;
}

// The passing sections as a project file's contents: the title block of
// the design file (the project's name, else 標準断面表), its criteria,
// each section named by its height.
Project sectionsProject(const DesignInput& design, Criteria criteria, const std::vector<StandardSection>& sections) {
  Project p;
  p.title = design.title;
  // These two texts describe a single section, while this title block stands for all the heights.
  p.title.section_name.clear();
  p.title.station.clear();
  if (p.title.project.empty()) p.title.project = "標準断面表";
  p.criteria = criteria;
  for (const StandardSection& s : sections) {
    if (!s.passed) continue;
    ProjectSection section;
    section.name = sectionName(s.H);
    // Taken from the section's own calculation, not from the design file, because the study has
    // changed the height and the varied values.
    section.design.conditions = s.calc.conditions;
    section.design.practice = s.practice;
    p.sections.push_back(std::move(section));
  }
  return p;
}

// The set of files and a pointer to each; a pointer stays null when its option was not given, and
// the code below uses that as its test for whether to write.
struct Outputs {
  OutputSet set;
  OutputFile *csv = nullptr, *json = nullptr, *xlsx = nullptr, *figure = nullptr, *project = nullptr;

  std::string open(const DesignOptions& o) {
    // Each option is paired with the member that receives its file. The first destination that
    // cannot be opened ends the loop, and its error is returned; an empty text means that all are
    // open.
    for (auto [option, file] :
         {std::pair{&o.csv, &csv}, {&o.json, &json}, {&o.xlsx, &xlsx}, {&o.figure, &figure}, {&o.project, &project}}) {
      if (!*option) continue;
      *file = set.add(**option);
      if (*file == nullptr) return set.error();
    }
    return {};
  }
};

}  // namespace

int runStandardSectionsProgram(const DesignOptions& options, const DesignInput& design,
                               const std::vector<VaryRange>& ranges) {
  const StandardSectionsPlan plan =
      planStandardSections(*options.standardSections, ranges, design.conditions, design.practice, options.criteria,
                           static_cast<std::uint64_t>(options.maxDesigns));
  if (!plan.ok()) {
    reportError(kProgram, plan.error);
    return kExitError;
  }
  if (stopRequestedAt(kProgram, "outputs")) return stoppedRun(kProgram);
  Outputs outputs;
  if (std::string error = outputs.open(options); !error.empty()) {
    reportError(kProgram, error);
    return kExitError;
  }
  if (stopRequestedAt(kProgram, "study")) return stoppedRun(kProgram);

  CalculationOptions calculation;
  calculation.noHeelTension = options.noHeelTension;
  calculation.criteria = options.criteria;
  const Objective objective = options.minimize == "weight" ? Objective::Weight : Objective::Area;
  // Passes false because no rows go to standard output while the study runs; the report is printed
  // after the bar has been cleared.
  ProgressDisplay progress(plan.designs, false);
  StandardSectionsHooks hooks;
  hooks.stopRequested = [] { return platform::interruptRequested(); };
  // Holds `progress` by reference, so the display must outlive the run of the study.
  hooks.tick = [&](std::uint64_t done) { progress.update(done); };
  const StandardSectionsResult result = runStandardSections(plan, calculation, objective, options.jobs, hooks);
  // Cleared before the result is looked at, so that an error message does not land on the bar's
  // line.
  progress.clear();
  if (!result.error.empty()) {
    reportError(kProgram, result.error);
    return kExitError;
  }
  if (result.stopped || stopRequestedAt(kProgram, "findings")) return stoppedRun(kProgram);

  const StandardSectionsTable table = standardSectionsTable(plan, result.sections, options.criteria);
  const std::string designName = baseName(options.design);
  const StandardSectionsSource source{kProgram,      designName,       *options.standardSections,
                                      &options.vary, options.criteria, objective};
  // Made even without --csv, since the workbook is built from this same text and so agrees with
  // the CSV file.
  const std::string csv = standardSectionsCsv(table);
  if (outputs.csv) outputs.csv->write(csv);
  if (outputs.json) outputs.json->write(standardSectionsJson(table, source));
  if (outputs.xlsx) {
    const std::filesystem::path folder = utf8Path(*options.xlsx).parent_path();
    const WorkbookInfo info{"gravity-wall-design " + designName + " --standard-sections " + *options.standardSections,
                            design.title.author, workbookTime(design.title.date)};
    WorkbookBytes book = csvWorkbook(csv, "標準断面表", pathText(folder), info);
    if (!book.ok()) {
      reportError(kProgram, *options.xlsx + ": " + book.error);
      return kExitError;
    }
    outputs.xlsx->write(book.bytes);
  }
  if (outputs.figure) {
    // Every height is drawn, also one without a passing section; the flag passed along tells the
    // drawing which is which.
    std::vector<drawing::StandardSectionFigure> figures;
    for (const StandardSection& s : result.sections)
      figures.push_back({drawing::sectionGeometry(s.calc), sectionName(s.H), s.outcome.area, s.passed});
    outputs.figure->write(drawing::svgDocument(drawing::standardSectionsDrawing(figures)));
  }
  std::string report = standardSectionsText(table, source, plan.designs);
  if (outputs.project) {
    const Project project = sectionsProject(design, options.criteria, result.sections);
    if (project.sections.empty()) {
      // The file was opened before the study could tell that it would have no section. It is
      // discarded from the set, the report says so, and the other outputs go on.
      outputs.set.discard(outputs.project);
      report += "No project file written: no height has a passing section.\n";
    } else {
      std::string comment =
          "標準断面表: gravity-wall-design " + designName + " --standard-sections " + *options.standardSections;
      for (const std::string& v : options.vary) comment += " --vary " + v;
      // With 5 heights and 4 passing, the file holds 4 sections and its comment says that some are
      // missing.
      if (project.sections.size() < result.sections.size())
        comment += "\nThe heights without a passing section are left out.";
      outputs.project->write(projectFileText(project, comment));
    }
  }
  if (stopRequestedAt(kProgram, "writing")) return stoppedRun(kProgram);

  if (!outputs.set.finish()) {
    reportError(kProgram, outputs.set.error());
    return kExitError;
  }
  if (stopRequestedAt(kProgram, "publish")) return stoppedRun(kProgram);
  // Printed before publishing, so that a failing standard output puts no file in place.
  if (!writeStandardOutput(kProgram, report)) return kExitError;
  if (!outputs.set.publish()) {
    reportError(kProgram, outputs.set.error());
    return kExitError;
  }
  // Asked last, so that a height without a section changes the exit status but does not hold back
  // the files.
  for (const StandardSection& s : result.sections)
    if (!s.passed) return kExitHeightWithoutSection;
  return kExitSuccess;
}

}  // namespace gw
