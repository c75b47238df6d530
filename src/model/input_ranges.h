// Whether a design value describes a wall at all: the physical range of
// each value (design_values.h gives the rule of each). The dialogue
// accepts any number; a value outside its range is calculated as typed,
// warned of, and passes no check.
#pragma once

#include "model/design_conditions.h"
#include "model/design_values.h"
#include "model/practice_inputs.h"

namespace gw {

// Whether `v`, the value of `value` in `dc`, lies outside its range: not a
// finite number, or breaking its rule. The rules are "greater than" tests
// between stored floats, so that a NaN neighbour (an H of NaN for Hw, a Ho
// of NaN for N) asks nothing of the value.
bool outOfRange(const DesignValue& value, const DesignConditions& dc);

// No typed value, and not the base width, outside its range.
bool inputsInRange(const DesignConditions& dc);

// The same for an input of the criteria profiles, in effect (given, or its
// default); one that is not given and has no default is not out of range:
// the checks that need it are not evaluated.
// A water level's range (the residual level Hr) is that of the wall dc.
bool outOfRange(const PracticeValue& value, const PracticeInputs& in, const DesignConditions& dc);
bool inputsInRange(const PracticeInputs& in, const DesignConditions& dc);

}  // namespace gw
