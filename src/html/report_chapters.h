// The parts of the HTML report that mirror the text report: each a block
// marked data-report="KEY" holding the same labels and the same numbers, in
// the same order and with the same rounding and asterisks as the report
// file prints them (KEY: conditions, wall-weight, water, earth-normal,
// wedge-table-normal, stability-normal, and the same for seismic).
#pragma once

#include <string>

#include "calculation/calculation.h"
#include "drawing/drawing.h"

namespace gw::html {

// Text for HTML character data and attribute values.
std::string escaped(const std::string& text);

// A figure with its number and caption ("図 4  地盤反力（常時）").
std::string figureBlock(const drawing::Drawing& d, int number, const std::string& caption);

std::string conditionsBlock(const DesignConditions& dc);
std::string wallWeightBlock(const WallWeight& ww, const DesignConditions& dc);
// The buoyancy and the water pressure, the check read from the checks table.
std::string waterBlock(const Calculation& calc);
// The maximum of the search with its components and point of action.
std::string earthPressureBlock(StabilityCase sc, const WedgeSearch& search);
// The appendix: its heading and the 71 rows of the search.
std::string wedgeTableBlock(StabilityCase sc, const WedgeSearch& search);
// Any search's 71 rows under a heading, the deciding wedge marked; `key`
// names its block.
std::string wedgeTable(const std::string& key, const std::string& heading, bool seismic, const WedgeSearch& search);
// The load table, the sums and the three checks, read from the checks table.
std::string stabilityBlock(const Calculation& calc, StabilityCase sc);

}  // namespace gw::html
