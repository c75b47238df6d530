/*
 * Turns CSV text into a one-sheet workbook, or into an error result in a build without
 * libxlsxwriter. The row count is checked first; then makeWorkbook runs the fill callback, which
 * cuts the text line by line, splits each line into fields and picks a cell type per field. The
 * callback uses up its view of the text as it goes, so it can run only once per call.
 */
#include "workbook/csv_sheet.h"

#ifdef GW_HAVE_XLSXWRITER

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace gw {

namespace {

// The fields of one CSV line (no line end), quotes undone.
std::vector<std::string> fieldsOf(std::string_view line) {
  // Starts with one empty field, so a line gives one more field than it has commas outside quotes:
  // a,"b ""c""", gives a, then b "c", then an empty field.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// A field that is a whole finite number: its value.
bool numberOf(const std::string& field, double& value) {
  if (field.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(field.c_str(), &end);
  // The whole field must be used up, so 12 m stays text, and so does 1e999, for which strtod
  // reports ERANGE.
  if (end != field.c_str() + field.size() || errno == ERANGE) return false;
  return field.find_first_of("nNiI") == std::string::npos;  // Infinity and NaN stay text
}

}  // namespace

WorkbookBytes csvWorkbook(std::string_view csv, const std::string& sheet, const std::string& folder,
                          const WorkbookInfo& info) {
  std::size_t lines = 0;
  for (char c : csv) lines += c == '\n' ? 1 : 0;
  // The header takes one line more: 1048576 lines pass, 1048577 are refused before a temporary
  // file is made.
  if (lines > kSheetRows + 1)
    return {{},
            "a sheet holds at most " + std::to_string(kSheetRows) + " designs; the study has " +
                std::to_string(lines - 1) + ": write it as CSV"};
  return makeWorkbook(folder, info, [&](void* book) {
    auto* wb = static_cast<lxw_workbook*>(book);
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.c_str());
    lxw_format* header = workbook_add_format(wb);
    format_set_bold(header);
    format_set_bg_color(header, 0xDDE6F0);
    lxw_row_t row = 0;
    lxw_col_t columns = 0;
    while (!csv.empty()) {
      std::size_t end = csv.find('\n');
      std::string_view line = csv.substr(0, end);
      // The last line may lack its line end; then the rest of the text is taken.
      csv.remove_prefix(end == std::string_view::npos ? csv.size() : end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      const std::vector<std::string> fields = fieldsOf(line);
      if (row == 0) columns = static_cast<lxw_col_t>(fields.size());
      for (std::size_t c = 0; c < fields.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        double value = 0;
        if (row == 0) worksheet_write_string(ws, row, col, fields[c].c_str(), header);
        else if (fields[c] == "true" || fields[c] == "false")
          worksheet_write_boolean(ws, row, col, fields[c] == "true", nullptr);
        else if (numberOf(fields[c], value)) worksheet_write_number(ws, row, col, value, nullptr);
        else if (!fields[c].empty()) worksheet_write_string(ws, row, col, fields[c].c_str(), nullptr);
      }
      ++row;
    }
    // With empty text both counts are 0, and the unsigned row - 1 would wrap round to a huge row.
    if (row > 0 && columns > 0) {
      worksheet_freeze_panes(ws, 1, 0);
      worksheet_autofilter(ws, 0, 0, row - 1, columns - 1);
      worksheet_set_column(ws, 0, columns - 1, 12, nullptr);
    }
    return std::string();
  });
}

}  // namespace gw

#else

namespace gw {

WorkbookBytes csvWorkbook(std::string_view, const std::string&, const std::string&, const WorkbookInfo&) {
  return {{}, "this build writes no Excel workbooks: write the study as CSV"};
}

}  // namespace gw

#endif
