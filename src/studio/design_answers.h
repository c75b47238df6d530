// The outputs of one design, each the bytes the other programs give for it:
// the JSON result (resultJsonText), the text report file as gravity-wall
// writes it (code page 932, CR LF), the HTML report, the answers file, the
// figures as SVG; and the design the studio starts from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/design_conditions.h"
#include "model/practice_inputs.h"
#include "studio/answer.h"
#include "studio/design_request.h"

namespace gw::studio {

inline constexpr std::string_view kProgram = "gravity-wall-studio";

// The design the studio starts from and its name: the design file's, or
// the built-in example's.
struct StartDesign {
  DesignConditions conditions;
  PracticeInputs practice;  // the profile inputs after the dialogue
  std::string name;         // "retaining_wall_3m.txt", without its folders
};

// The values of `now` that differ from `start` as overrides of the start
// design, the 17 values first, then the profile inputs given ("B3=0.5",
// "c_f=5"), so that a result says where it came from: gravity-wall-report
// START.txt B3=0.5 c_f=5 calculates the same design. (A profile input of
// the start design that `now` leaves out has no override.)
std::vector<std::string> overridesFrom(const StartDesign& start, const DesignConditions& now,
                                       const PracticeInputs& nowPractice);

// Whether `file` names an output of a design: "result.json", "report.txt",
// "report.html", "answers.txt", "figures.json" (every figure, for the page)
// or a figure, "section.svg", "wedges.svg", "p-omega.svg",
// "ground-reaction-normal.svg", "ground-reaction-seismic.svg".
bool isDesignOutput(std::string_view file);

// That output of the design the request gives.
Answer designAnswer(std::string_view file, const DesignRequest& request, const StartDesign& start);

// The start design and the words the page shows: the design values and the
// profile inputs with their Japanese and English names and units, the
// criteria, the checks, the conditions.
Answer startAnswer(const StartDesign& start);

}  // namespace gw::studio
