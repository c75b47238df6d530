// One destination of report lines: the console (standard output) or the
// report file. Every line ends with CR LF on both.
//
// write places values by a LineLayout; writeList writes them in list form.
// Each call is one output operation: it starts at column 0 of an empty line
// buffer and hands all its bytes to the sink before it returns. The channel
// keeps that buffer from one operation to the next, so that a line's fields
// are formatted into it without allocating.
#pragma once

#include <initializer_list>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

#include "textio/byte_buffer.h"
#include "textio/line_layout.h"
#include "textio/report_value.h"

namespace gw {

// Where the bytes of a channel go. `where` is the output statement that
// produced them, for the error report if the bytes cannot be written.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void put(std::string_view bytes, const std::source_location& where) = 0;
};

// Collects the bytes in memory (tests, and the report text of a whole run).
class StringSink : public ByteSink {
 public:
  void put(std::string_view bytes, const std::source_location&) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

enum class ChannelKind { Console, ReportFile };

class ReportChannel {
 public:
  ReportChannel(ChannelKind kind, ByteSink& sink) : kind_(kind), sink_(sink) {}

  ChannelKind kind() const { return kind_; }
  bool isConsole() const { return kind_ == ChannelKind::Console; }

  void write(const LineLayout& layout, std::initializer_list<ReportValue> values = {},
             std::source_location where = std::source_location::current());
  void write(const LineLayout& layout, std::span<const ReportValue> values,
             std::source_location where = std::source_location::current());
  void writeList(std::initializer_list<ReportValue> values,
                 std::source_location where = std::source_location::current());

  // A section heading: in list form on the console (with its leading
  // blank), with the layout (A) in the report file (without it).
  void writeHeading(std::string_view text, std::source_location where = std::source_location::current());

 private:
  ChannelKind kind_;
  ByteSink& sink_;
  ByteBuffer line_;
};

// The bytes of one operation, without a channel: appended to `out`, or as
// a string.
void appendLaidOut(ByteBuffer& out, const LineLayout& layout, std::span<const ReportValue> values);
void appendListLine(ByteBuffer& out, std::span<const ReportValue> values);
std::string layOut(const LineLayout& layout, std::span<const ReportValue> values);
std::string listLine(std::span<const ReportValue> values);

}  // namespace gw
