// A design study run for the studio, answered as JSON: the counts, the
// least design (or the one closest to passing) with its JSON result and the
// report gravity-wall-design --minimize prints, its answers file, and the
// design chart of a study over two values.
#pragma once

#include <chrono>
#include <functional>

#include "studio/answer.h"
#include "studio/design_answers.h"
#include "studio/study_request.h"

namespace gw::studio {

// A study stops after this long and is answered with an error.
inline constexpr std::chrono::seconds kLongestStudy{30};

// True once the answer is no longer wanted (the connection closed, the
// server stops); asked about ten times a second.
using StopSignal = std::function<bool()>;

// Runs the study on `jobs` threads.
//   {"designs": 1147, "passing": 906, "found": true, "sameSection": false,
//    "design": 142, "varied": {"B1": 0.4, "B3": 0.85},
//    "conditions": {...17 values...}, "area": 2.1, "weight": 48.3,
//    "report": "Least concrete area ...", "answers": "18\n30\n..." or null,
//    "chart": "<svg ...>" or null, "result": {...}}
// "design" counts from 1, as the report does. "found": a least design, the
// one shown; else the design shown is the closest to passing or, where the
// sweep changes no dimension ("sameSection"), one of the passing designs of
// the one section. "answers": the least design's answers file, as
// gravity-wall-design --write-answers writes it.
Answer studyAnswer(const StudyRequest& request, const StartDesign& start, unsigned jobs, const StopSignal& stop);

}  // namespace gw::studio
