// Every figure of a calculated design, each a drawing record, and the files
// they are written to.
#pragma once

#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "drawing/drawing.h"

namespace gw::drawing {

struct Figures {
  Drawing section;        // 断面図
  Drawing wedges;         // くさび図
  Drawing pOmega;         // P–ω
  Drawing groundNormal;   // 地盤反力 (常時)
  Drawing groundSeismic;  // 地盤反力 (地震時)
  Drawing cad;            // the section, its dimensions and the wedges together, for the DXF
  // A criteria profile's ground reaction without tension, one per condition
  // of the whole wall (and once more without the front water); none for the
  // classic calculation.
  std::vector<Drawing> practice;
  // The body's stresses at its sections, one per condition that checks them
  // (and once more without the front water).
  std::vector<Drawing> body;
  // Each check against the front level, one per condition with water.
  std::vector<Drawing> levels;
  // The critical slip circle of each condition case of a profile that
  // checks the overall stability.
  std::vector<Drawing> overall;
};

Figures drawFigures(const Calculation& calc);

struct FigureFile {
  std::string name;  // "section.svg"
  const Drawing* drawing;
};

// The SVG files of --svg-dir, in the order of the report.
std::vector<FigureFile> figureFiles(const Figures& figures);

}  // namespace gw::drawing
