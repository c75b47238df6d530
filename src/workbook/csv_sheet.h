// A table of CSV text (RFC 4180, as the study writes it) as a workbook's
// sheet: the header row frozen and filtered, numbers as numbers, true and
// false as booleans, everything else as text.
#pragma once

#include <string>
#include <string_view>

#include "workbook/workbook_file.h"

namespace gw {

// The most data rows a sheet holds (Excel's 1048576 rows, the header aside).
inline constexpr std::size_t kSheetRows = 1048575;

// The CSV as the one sheet `sheet` of a workbook.
WorkbookBytes csvWorkbook(std::string_view csv, const std::string& sheet, const std::string& folder,
                          const WorkbookInfo& info);

}  // namespace gw
