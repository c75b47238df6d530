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
#include "model/title_block.h"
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
  TitleBlock title = {};    // the texts of the title block after the dialogue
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

// The HTML report of the design, as "report.html" gives it.
std::string reportPage(const DesignRequest& request, const StartDesign& start);

// That output of the design the request gives. "answers.txt" names the
// criteria of a profile in a comment line, "# criteria=road", which
// openAnswer reads back, and writes the title block's texts as
// gravity-wall-design --write-answers does; "report.html" carries them.
Answer designAnswer(std::string_view file, const DesignRequest& request, const StartDesign& start);

// A change of the page answered at once, from one calculation: the JSON
// result and every figure, {"result": {...}, "figures": {...}}.
Answer changeAnswer(const DesignRequest& request, const StartDesign& start);

// An answer that is a JSON object, tagged with the request it answers:
// {"request": 12, ...its members...}. `tag` is the number as written.
Answer taggedAnswer(std::string_view tag, Answer answer);

// An answers file as the page opens it, read by the reader of every
// program: {"name": "wall.txt", "values": {...17 values...}, "practice":
// {"c_f": 5, "KH_large": null, ...}, "criteria": "road" or null, "title":
// {"project": "...", "section_name": "", ...every text of the title block}}; a file
// that is no design is a 400 with the reader's message
// ("wall.txt: ends after 12 answers; B3, Hw, L, N, Ho are missing").
Answer openAnswer(std::string_view name, std::string_view bytes);

// The start design and the words the page shows: the design values and the
// profile inputs with their Japanese and English names and units, the
// criteria (each with the profile inputs it uses, and the symbol and unit
// of its bearing capacity), the checks with their symbols as the reports
// write them, the conditions, the texts of the title block (each with its
// Japanese and English name and the start design's text).
Answer startAnswer(const StartDesign& start);

}  // namespace gw::studio
