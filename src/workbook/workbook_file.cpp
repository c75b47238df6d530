/*
 * Makes a workbook through a temporary file and hands back its bytes, and turns a date into the
 * fixed creation time stored in it. makeWorkbook creates the file, opens the library on it, sets
 * the properties, lets the caller's fill add the content, closes the workbook, reads the file and
 * removes it. The first error met is the one reported. A build without the library keeps the same
 * functions, but its makeWorkbook only returns an error.
 */
#include "workbook/workbook_file.h"

#include <cstdio>

#ifdef GW_HAVE_XLSXWRITER

#include <unistd.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#endif

namespace gw {

std::time_t workbookTime(const std::string& date) {
  int y = 2000, m = 1, d = 1;
  if (std::sscanf(date.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3 || y < 1980 || y > 9999 || m < 1 || m > 12 || d < 1 ||
      d > 31) {
    // sscanf may have filled some parts before the check failed, so all three are set again.
    y = 2000;
    m = d = 1;
  }
  // Days since 1970-01-01 of the civil date (proleptic Gregorian calendar).
  const int yy = y - (m <= 2 ? 1 : 0);
  const int era = yy / 400;
  const int yoe = yy - era * 400;
  // The year is counted from March, so a leap day falls at its end. 2000-01-01 gives yy 1999, era
  // 4, yoe 399, doy 306 and doe 146037, hence 10957 days or 946684800 s.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long long days = static_cast<long long>(era) * 146097 + doe - 719468;
  return static_cast<std::time_t>(days * 86400LL);
}

#ifdef GW_HAVE_XLSXWRITER

bool canWriteWorkbooks() { return true; }

WorkbookBytes makeWorkbook(const std::string& folder, const WorkbookInfo& info,
                           const std::function<std::string(void* workbook)>& fill) {
  WorkbookBytes out;
  std::string dir = folder.empty() ? std::string(".") : folder;
  std::string path = dir + "/.gravity-wall-workbook-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) {
    out.error = dir + ": no temporary file can be made there: " + std::strerror(errno);
    return out;
  }
  close(fd);
  lxw_workbook_options options{};
  options.tmpdir = dir.data();
  lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
  if (wb == nullptr) {
    std::remove(path.c_str());
    out.error = "the workbook cannot be made";
    return out;
  }
  std::string title = info.title, author = info.author;
  lxw_doc_properties properties{};
  properties.title = title.data();
  properties.author = author.data();
  properties.created = info.created;
  workbook_set_properties(wb, &properties);

  std::string error = fill(wb);
  // Closed even when fill fails, since closing also frees the workbook; fill's own message is then
  // kept.
  const lxw_error closed = workbook_close(wb);
  if (error.empty() && closed != LXW_NO_ERROR)
    error = "the workbook cannot be written: " + std::string(lxw_strerror(closed));
  if (error.empty()) {
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
      char buffer[65536];
      std::size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.bytes.append(buffer, n);
      if (std::ferror(f) != 0) error = "the workbook cannot be read back";
      std::fclose(f);
    } else {
      error = "the workbook cannot be read back";
    }
  }
  std::remove(path.c_str());
  out.error = std::move(error);
  // A partial read must not pass as a workbook.
  if (!out.ok()) out.bytes.clear();
  return out;
}

#else

bool canWriteWorkbooks() { return false; }

WorkbookBytes makeWorkbook(const std::string&, const WorkbookInfo&, const std::function<std::string(void*)>&) {
  return {{}, "this build writes no Excel workbooks: use the JSON or the CSV"};
}

#endif

}  // namespace gw
