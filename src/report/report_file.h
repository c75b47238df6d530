// The report file: a named file opened for reading and writing, created if
// missing, its old content discarded, written through a buffered channel.
#pragma once

#include <memory>
#include <source_location>
#include <string>
#include <string_view>

#include "textio/report_channel.h"

namespace gw {

class ReportFileSink;

// An open report file and its channel. Destroying it without closeReportFile
// (the run failed) still writes out what it holds and closes the file, so
// that what was written stays in it.
class ReportFile {
 public:
  explicit ReportFile(std::unique_ptr<ReportFileSink> sink);
  ReportFile(ReportFile&&) noexcept;
  ~ReportFile();

  ReportChannel& channel() { return channel_; }
  const std::string& name() const;

 private:
  friend void closeReportFile(ReportFile& file, std::source_location where);
  std::unique_ptr<ReportFileSink> sink_;
  ReportChannel channel_;
};

// Opens `name` as it stands (no extension, no folder added). A file that
// exists but may only be read opens for reading: the first write then fails
// with "Cannot write to file opened for READ" and the file stays unchanged.
// The run's own answers file (its standard input, however named) is not
// opened but refused as a file in use, and keeps the answers. Any other
// failure ends the run with the operating system's description.
ReportFile openReportFile(std::string_view name, std::source_location where = std::source_location::current());

// Writes out everything still held and closes the file; a failure at either
// step ends the run with the error report, so that no closing message can
// claim a report that is not in the file.
void closeReportFile(ReportFile& file, std::source_location where = std::source_location::current());

}  // namespace gw
