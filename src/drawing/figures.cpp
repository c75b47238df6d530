/*
 * Draws the figures of a calculation and pairs the SVG ones with file names. drawFigures fills a
 * Figures record, and figureFiles then lists pointers into that record, so the record must outlive
 * the list and its vectors must not change meanwhile.
 */
#include "drawing/figures.h"

#include "calculation/front_level_curves.h"
#include "drawing/body_stress_drawing.h"
#include "drawing/front_level_chart.h"
#include "drawing/ground_reaction_drawing.h"
#include "drawing/p_omega_chart.h"
#include "drawing/practice_reaction_drawing.h"
#include "drawing/section_drawing.h"
#include "drawing/section_geometry.h"
#include "drawing/slip_circle_drawing.h"

namespace gw::drawing {

Figures drawFigures(const Calculation& calc) {
  // Computed once and shared by the section, the wedges and the combined CAD drawing, so the three
  // agree.
  const SectionGeometry g = sectionGeometry(calc);
  Figures f;
  f.section = sectionDrawing(g, {.dimensions = true, .wedges = false});
  f.wedges = sectionDrawing(g, {.dimensions = false, .wedges = true});
  f.pOmega = pOmegaChart(calc);
  f.groundNormal = groundReactionDrawing(calc, StabilityCase::Normal);
  f.groundSeismic = groundReactionDrawing(calc, StabilityCase::Seismic);
  f.cad = sectionDrawing(g, {.dimensions = true, .wedges = true});
  for (std::size_t i = 0; i < calc.practice.count; ++i) {
    const PracticeCondition& pc = calc.practice.conditions[i];
    // Each condition decides for itself which figures it gets, so the practice and body lists may
    // differ in length and order numbers. The limits pointer must be set.
    if (pc.limits->wholeWall) f.practice.push_back(practiceReactionDrawing(calc, i));
    if (pc.body) f.body.push_back(bodyStressDrawing(calc, i));
  }
  for (const FrontLevelCurves& curves : frontLevelCurves(calc)) f.levels.push_back(frontLevelChart(curves));
  for (std::size_t i = 0; i < calc.practice.overallCount; ++i) f.overall.push_back(slipCircleDrawing(calc, i));
  return f;
}

std::vector<FigureFile> figureFiles(const Figures& f) {
  // The cad drawing is not listed, as it goes to the DXF.
  std::vector<FigureFile> files{{"section.svg", &f.section},
                                {"wedges.svg", &f.wedges},
                                {"p-omega.svg", &f.pOmega},
                                {"ground-reaction-normal.svg", &f.groundNormal},
                                {"ground-reaction-seismic.svg", &f.groundSeismic}};
  // File names come from the drawing ids, so two drawings with one id would share a file name.
  for (const Drawing& d : f.practice) files.push_back({d.id + ".svg", &d});
  for (const Drawing& d : f.body) files.push_back({d.id + ".svg", &d});
  for (const Drawing& d : f.levels) files.push_back({d.id + ".svg", &d});
  for (const Drawing& d : f.overall) files.push_back({d.id + ".svg", &d});
  return files;
}

}  // namespace gw::drawing
