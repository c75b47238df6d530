// A project of many sections on the page. The page uploads the project
// file's text with the answers files it names, and the studio reads them
// with the project reader of gravity-wall-report --project, from memory:
//
//   POST /api/project   {"name": "site.toml", "text": "...",
//                        "files": {"high_section.txt": "18\n30\n..."}}
//   -> {"name": "site.toml", "title": {...}, "criteria": "road",
//       "sections": [{...the summary table's row (name, station, H, B1, B2,
//                     B3, area, conditions, outcome, governing)...,
//                     "verdict": "NG", "design": {...as /api/open answers...}}]}
//
// and writes it back with the sections the page has changed, as the
// project file's text for the browser to save (the studio writes no file):
//
//   POST /api/project.toml   the upload as above, and
//                            "sections": {"No.3": {...a design as /api/calculate takes it...}}
//   -> the TOML text, a download named as the project
//
// A project the reader refuses is a 400 with its message
// ("site.toml:68: section No.5: high_section.txt: the answers file is not
// given with the project").
#pragma once

#include <string_view>

#include "studio/answer.h"

namespace gw::studio {

Answer projectAnswer(std::string_view body, unsigned threads);

Answer projectFileAnswer(std::string_view body);

}  // namespace gw::studio
