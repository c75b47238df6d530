#include "report/report_file.h"

#include "textio/platform_io.h"
#include "textio/run_error.h"

namespace gw {

namespace {

constexpr std::size_t kFlushThreshold = 64 * 1024;
constexpr std::string_view kOpenedForRead = "Cannot write to file opened for READ";

}  // namespace

// Buffers the report's bytes and hands them to the file in large writes.
class ReportFileSink : public ByteSink {
 public:
  ReportFileSink(std::string name, platform::FileHandle file, bool readOnly)
      : name_(std::move(name)), file_(file), readOnly_(readOnly) {
    buffer_.reserve(kFlushThreshold);  // a whole report, without growing on the way
  }
  ~ReportFileSink() override {
    if (!open_) return;
    if (!readOnly_) writeOut();  // best effort: the run is ending on an error
    platform::closeFile(file_);
  }

  void put(std::string_view bytes, const std::source_location& where) override {
    if (readOnly_) fail(where, kOpenedForRead);
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushThreshold) flush(where);
  }

  void flush(const std::source_location& where) {
    if (int error = writeOut()) fail(where, systemErrorText(error));
  }

  void close(const std::source_location& where) {
    flush(where);
    open_ = false;
    if (int error = platform::closeFile(file_)) fail(where, systemErrorText(error));
  }

  const std::string& name() const { return name_; }

 private:
  // Writes the buffer out; returns 0 or the error code of the refused write.
  // The buffer is emptied either way: a refusal ends the run.
  int writeOut() {
    int error = platform::writeAll(file_, buffer_);
    buffer_.clear();
    return error;
  }

  [[noreturn]] void fail(const std::source_location& where, std::string_view message) {
    buffer_.clear();  // bytes the file refused are not tried again while unwinding
    failRun({RunErrorLocation::Kind::FileWrite, where, name_}, message);
  }

  std::string name_;
  platform::FileHandle file_;
  bool open_ = true;
  bool readOnly_;
  std::string buffer_;
};

ReportFile::ReportFile(std::unique_ptr<ReportFileSink> sink)
    : sink_(std::move(sink)), channel_(ChannelKind::ReportFile, *sink_) {}
ReportFile::ReportFile(ReportFile&& other) noexcept
    : sink_(std::move(other.sink_)), channel_(ChannelKind::ReportFile, *sink_) {}
ReportFile::~ReportFile() = default;
const std::string& ReportFile::name() const { return sink_->name(); }

ReportFile openReportFile(std::string_view name, std::source_location where) {
  std::string path(name);
  RunErrorLocation location{RunErrorLocation::Kind::FileOpen, where, path};
  // The operating system takes a name up to its first NUL byte: such a name
  // would open a different, shorter one.
  if (path.find('\0') != std::string::npos) failRun(location, "File name contains a NUL byte");

  platform::OpenedFile opened = platform::openReportFileHandle(path);
  if (opened.error != 0) failRun(location, systemErrorText(opened.error));
  return ReportFile(std::make_unique<ReportFileSink>(path, opened.handle, opened.readOnly));
}

void closeReportFile(ReportFile& file, std::source_location where) { file.sink_->close(where); }

}  // namespace gw
