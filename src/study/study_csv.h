// The rows of a study as CSV (RFC 4180: comma-separated, CR LF line ends,
// an ASCII header). One row per design: its number in the study (from 1,
// as the least design's report names it), the varied values, B, area, weight,
// omega and Pa of both conditions, e, eLimit, Fs, Qtoe, Qheel and the four
// verdicts of each condition, then passed, governing, margin and the
// warning codes. Names follow the JSON result, with the condition as a
// suffix: omega_normal, Pa_normal, e_normal, ..., heelPassed_seismic.
//
// Numbers are the shortest decimal that reads back to the same float
// (0.55, 44.27494, 1e-05); infinities and NaN are Infinity, -Infinity and
// NaN, as in the JSON; verdicts are true and false.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calculation/calculation.h"
#include "calculation/warnings.h"
#include "study/design_outcome.h"
#include "study/study_grid.h"

namespace gw {

// The header line, with its CR LF. With a criteria profile, its checks
// follow the classic columns: for each check and condition the value and
// the ratio of the row that decides (with or without the front water, at
// any section of the body), as eccentricity_normal,
// eccentricityRatio_normal, ..., bearingCapacity_largeEarthquake,
// bearingCapacityRatio_largeEarthquake; a check of the body adds the depth
// of that row's section, bodyTensionSection_seismic; then the front and
// back levels the row was decided at and its water case (none, front,
// back, drawdown): slidingLevel_normal, slidingBackLevel_normal,
// slidingWater_normal.
std::string csvHeader(const StudyGrid& grid, Criteria criteria = Criteria::Classic);

// The row of the design of grid index `index`, with its CR LF: its record,
// its outcome and its warning codes (warningMask).
void appendCsvRow(std::string& out, std::uint64_t index, const StudyGrid& grid, const Calculation& calc,
                  const DesignOutcome& outcome, WarningMask warnings);

// The codes of a mask in the order of the codes, separated by spaces:
// "heel-tension seismic-water-ignored water-pressure-unit".
std::string warningCodes(WarningMask warnings);

}  // namespace gw
