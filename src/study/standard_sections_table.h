// The table of standard sections as every output shows it: one row per
// height, one list of columns read by the CSV, the JSON, the sheet and the
// text that gravity-wall-design prints.
//
// Columns: H, B1, B2, B3, B (m), any other value varied, D_f where the
// profile sets it from the height, area (m2), weight (kN/m), passed,
// governing (its check, as "sliding_seismic"), margin (its ratio), designs
// and passing (of the height's study), note. A height without a passing
// design has passed false and the note "no passing design: the closest
// shown"; a least design on an edge of its grid that a range could pass
// has the note "B1 = 0.3 is the first value of its grid".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "study/standard_sections.h"

namespace gw {

// One cell: a number (a float of the calculation), a verdict, a count or a text.
struct TableCell {
  enum class Kind : std::uint8_t { Number, Verdict, Count, Text } kind = Kind::Text;
  float number = 0;
  bool verdict = false;
  std::uint64_t count = 0;
  std::string text;

  TableCell(float v) : kind(Kind::Number), number(v) {}
  TableCell(bool v) : kind(Kind::Verdict), verdict(v) {}
  TableCell(std::uint64_t v) : kind(Kind::Count), count(v) {}
  TableCell(std::string v) : kind(Kind::Text), text(std::move(v)) {}
};

struct StandardSectionsTable {
  std::vector<std::string> columns;
  std::vector<std::vector<TableCell>> rows;
};

StandardSectionsTable standardSectionsTable(const StandardSectionsPlan& plan,
                                            const std::vector<StandardSection>& sections, Criteria criteria);

// RFC 4180 with CR LF line ends, numbers as the shortest decimal of their
// float (as the study's CSV).
std::string standardSectionsCsv(const StandardSectionsTable& table);

// What the JSON says beside the rows.
struct StandardSectionsSource {
  std::string_view program;
  std::string_view designFile;  // without its folders
  std::string_view heights;     // "H=1:6:0.5"
  const std::vector<std::string>* vary = nullptr;
  Criteria criteria = Criteria::Classic;
  Objective objective = Objective::Area;
};

// {"program", "design", "criteria", "objective", "heights", "vary",
// "sections": [one object per row, keyed by the columns]}, numbers as the
// JSON result writes them.
std::string standardSectionsJson(const StandardSectionsTable& table, const StandardSectionsSource& source);

// What gravity-wall-design prints: a heading, the table in fixed columns
// (three decimals), and how to read it.
std::string standardSectionsText(const StandardSectionsTable& table, const StandardSectionsSource& source,
                                 std::uint64_t designs);

}  // namespace gw
