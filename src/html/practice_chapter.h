// The chapter of a criteria profile in the HTML report: the profile and
// its limits, its inputs and assumptions, and for each of its conditions
// (with the front water and without it) the forces about the toe, each
// check with its formula, numbers and verdict, the bearing capacity and the
// ground reaction without tension. Every number is the record's.
#pragma once

#include <string>

#include "calculation/calculation.h"
#include "drawing/figures.h"

namespace gw::html {

// The chapter numbered `chapter`, its figures numbered from `figure`, which
// is left at the number after its last; "" for the classic calculation.
std::string practiceChapter(const Calculation& calc, const drawing::Figures& figures, int chapter, int& figure);

}  // namespace gw::html
