#include "report/report_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "textio/run_error.h"

namespace gw {

namespace {

constexpr std::size_t kFlushThreshold = 64 * 1024;
constexpr std::string_view kOpenedForRead = "Cannot write to file opened for READ";

}  // namespace

// Buffers the report's bytes and hands them to the file in large writes.
class ReportFileSink : public ByteSink {
 public:
  ReportFileSink(std::string name, int fd, bool readOnly) : name_(std::move(name)), fd_(fd), readOnly_(readOnly) {}
  ~ReportFileSink() override {
    if (fd_ < 0) return;
    if (!readOnly_) writeOut();  // best effort: the run is ending on an error
    ::close(fd_);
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
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail(where, systemErrorText(errno));
  }

  const std::string& name() const { return name_; }

 private:
  // Writes the buffer out; returns 0 or the errno of the refused write.
  int writeOut() {
    std::string_view rest = buffer_;
    int error = 0;
    while (!rest.empty()) {
      ssize_t n = ::write(fd_, rest.data(), rest.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        error = errno;
        break;
      }
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    buffer_.erase(0, buffer_.size() - rest.size());
    return error;
  }

  [[noreturn]] void fail(const std::source_location& where, std::string_view message) {
    buffer_.clear();  // bytes the file refused are not tried again while unwinding
    failRun({RunErrorLocation::Kind::FileWrite, where, name_}, message);
  }

  std::string name_;
  int fd_;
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

  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd >= 0) return ReportFile(std::make_unique<ReportFileSink>(path, fd, false));
  int error = errno;
  if (error == EACCES || error == EROFS || error == EPERM) {
    int readFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (readFd >= 0) return ReportFile(std::make_unique<ReportFileSink>(path, readFd, true));
  }
  failRun(location, systemErrorText(error));
}

void closeReportFile(ReportFile& file, std::source_location where) { file.sink_->close(where); }

}  // namespace gw
