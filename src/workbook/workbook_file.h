// An Excel workbook written through libxlsxwriter into memory: the library
// writes a file, so the workbook goes to a hidden temporary file beside the
// output (its own temporary files there too), is read back and removed; the
// caller writes the bytes as any output, under a temporary name renamed
// when complete. The same content gives the same bytes: the creation time
// is fixed, not the clock's.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace gw {

// Whether this build can write workbooks (the Windows build cannot).
bool canWriteWorkbooks();

struct WorkbookBytes {
  std::string bytes;
  std::string error;  // what went wrong, else empty
  bool ok() const { return error.empty(); }
};

struct WorkbookInfo {
  std::string title;
  std::string author;
  std::time_t created = 946684800;  // 2000-01-01 00:00 UTC unless a date is given
};

// Midnight UTC of a date "YYYY-MM-DD", else of 2000-01-01.
std::time_t workbookTime(const std::string& date);

// The bytes of the workbook `fill` makes: it receives the library's
// lxw_workbook* (as void*, so that this header needs not the library) and
// returns "" or what went wrong. Temporary files go in `folder` ("" for the
// current folder).
WorkbookBytes makeWorkbook(const std::string& folder, const WorkbookInfo& info,
                           const std::function<std::string(void* workbook)>& fill);

}  // namespace gw
