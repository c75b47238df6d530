// A design study as a request to the studio gives it: the design, the
// design values varied over grids as gravity-wall-design's --vary takes
// them, and what is minimised.
//
//   {"design": {"H": 3, ...}, "vary": {"B1": "0.2:2:0.05", "B3": "0:1.5:0.05"}, "objective": "area"}
#pragma once

#include <cstdint>
#include <vector>

#include "calculation/calculation.h"
#include "model/design_conditions.h"
#include "studio/design_request.h"
#include "studio/request_value.h"
#include "study/design_outcome.h"
#include "study/study_grid.h"

namespace gw::studio {

// Larger studies are refused: a million designs take a few seconds.
inline constexpr std::uint64_t kMostStudyDesigns = 1'000'000;

struct StudyRequest {
  DesignConditions base;       // the design; a varied value's own is replaced by its grid
  CalculationOptions options;  // the criteria and the profile inputs among them
  StudyGrid grid;
  Objective objective = Objective::Area;
  std::vector<FieldError> errors;  // "vary.B1", "--vary B1=0:1:0: the step must be greater than 0"
  bool ok() const { return errors.empty(); }
};

// `design` is read as readDesignRequest reads it, over `start`; "vary" must
// name at least one design value; "objective" is "area" (the default) or
// "weight". Studies of more than kMostStudyDesigns designs are refused, and
// so is a criteria profile without the foundation ground, as
// gravity-wall-design refuses it: no design could pass its bearing
// capacity (each missing input is an error of its own, "design.c_f").
StudyRequest readStudyRequest(const RequestValue& body, const DesignConditions& start,
                              const PracticeInputs& startPractice = {});

}  // namespace gw::studio
