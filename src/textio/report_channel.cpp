/*
 * Turns the values of one output operation into bytes and hands them to a sink in a single call.
 * appendLaidOut walks a LineLayout and places values through LineWriter and placeField, while
 * appendListLine joins values with blanks. The channel's write methods clear its one line buffer,
 * let one of these builders fill it, then pass the view on together with the caller's source
 * location.
 */
#include "textio/report_channel.h"

#include <charconv>

#include "textio/fixed_format.h"
#include "textio/list_format.h"

namespace gw {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The lines being built at the end of a buffer: skipped columns become
// blanks only when a byte is placed after them.
class LineWriter {
 public:
  explicit LineWriter(ByteBuffer& out) : out_(out) {}

  void skip(int n) { pendingBlanks_ += static_cast<std::size_t>(n); }
  // Room for a field of n bytes after the skipped columns.
  char* field(std::size_t n) {
    out_.append(pendingBlanks_, ' ');
    pendingBlanks_ = 0;
    return out_.extend(n);
  }
  void endLine() {
    out_.append(kLineEnd);
    // Blanks still pending are forgotten, so skipped columns at the end of a line are not written.
    pendingBlanks_ = 0;
  }

 private:
  ByteBuffer& out_;
  std::size_t pendingBlanks_ = 0;
};

// The item's kind, not the value's, picks the member that is read, so the two must agree: an
// integer met by a Real item would print as 0, the default of real.
void placeField(LineWriter& line, const LayoutItem& item, const ReportValue& value) {
  const auto width = static_cast<std::size_t>(item.width);
  switch (item.kind) {
    case LayoutItem::Kind::Text:
      if (item.width == 0) value.text.copy(line.field(value.text.size()), value.text.size());
      else writeText(line.field(width), value.text, item.width);
      break;
    case LayoutItem::Kind::Real: writeFixed(line.field(width), value.real, item.width, item.decimals); break;
    case LayoutItem::Kind::Integer: writeInteger(line.field(width), value.integer, item.width); break;
    default: break;
  }
}

void appendListText(ByteBuffer& out, const ReportValue& value) {
  switch (value.kind) {
    case ReportValue::Kind::Text: out.append(value.text); break;
    case ReportValue::Kind::Real: {
      char text[kListRealRoom];
      out.append(std::string_view(text, writeListReal(text, value.real)));
      break;
    }
    case ReportValue::Kind::Integer: {
      // The longest 32-bit integer, -2147483648, takes 11 characters, so to_chars cannot run out
      // of room.
      char text[16];
      const char* end = std::to_chars(text, text + sizeof text, value.integer).ptr;
      out.append(std::string_view(text, static_cast<std::size_t>(end - text)));
      break;
    }
  }
}

}  // namespace

void appendLaidOut(ByteBuffer& out, const LineLayout& layout, std::span<const ReportValue> values) {
  LineWriter line(out);
  bool keepOpen = false;
  std::size_t next = 0;
  bool valuesDone = false;  // a data item found no value: the operation ends
  while (!valuesDone) {
    // Lets the test after the pass see whether a value was consumed; otherwise leftover values and
    // a layout without data items would loop forever.
    std::size_t usedBefore = next;
    for (std::size_t i = 0; i < layout.count && !valuesDone; ++i) {
      const LayoutItem& item = layout.items[i];
      switch (item.kind) {
        case LayoutItem::Kind::Skip: line.skip(item.width); break;
        case LayoutItem::Kind::LineEnd: line.endLine(); break;
        case LayoutItem::Kind::KeepOpen: keepOpen = true; break;
        default:
          for (int r = 0; r < item.repeat && !valuesDone; ++r) {
            // Output stops at the first data item without a value. With two data items and three
            // values, the second line holds one field, and a KeepOpen placed after the unfilled
            // item is not reached.
            if (next == values.size()) valuesDone = true;
            else placeField(line, item, values[next++]);
          }
      }
    }
    // Values left over use the layout again, one pass per line. A layout
    // without data items cannot take them; they are dropped.
    if (next == values.size() || next == usedBefore) break;
    line.endLine();
  }
  if (!keepOpen) line.endLine();
}

void appendListLine(ByteBuffer& out, std::span<const ReportValue> values) {
  out.append(" ");
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Only neighbouring texts are joined without a blank: A, B, 5, C come out as AB 5 C after the
    // leading blank.
    bool textAfterText =
        i > 0 && values[i].kind == ReportValue::Kind::Text && values[i - 1].kind == ReportValue::Kind::Text;
    if (i > 0 && !textAfterText) out.append(" ");
    appendListText(out, values[i]);
  }
  out.append(kLineEnd);
}

std::string layOut(const LineLayout& layout, std::span<const ReportValue> values) {
  ByteBuffer out;
  appendLaidOut(out, layout, values);
  return std::string(out.view());
}

std::string listLine(std::span<const ReportValue> values) {
  ByteBuffer out;
  appendListLine(out, values);
  return std::string(out.view());
}

void ReportChannel::write(const LineLayout& layout, std::initializer_list<ReportValue> values,
                          std::source_location where) {
  write(layout, std::span<const ReportValue>(values.begin(), values.size()), where);
}

// The view given to the sink refers to line_, which the next operation clears, so a sink that
// keeps the bytes must copy them, as StringSink does.
void ReportChannel::write(const LineLayout& layout, std::span<const ReportValue> values, std::source_location where) {
  line_.clear();
  appendLaidOut(line_, layout, values);
  sink_.put(line_.view(), where);
}

void ReportChannel::writeList(std::initializer_list<ReportValue> values, std::source_location where) {
  line_.clear();
  appendListLine(line_, std::span<const ReportValue>(values.begin(), values.size()));
  sink_.put(line_.view(), where);
}

void ReportChannel::writeHeading(std::string_view text, std::source_location where) {
  static constexpr LineLayout kHeading = layout("(A)");
  if (isConsole()) writeList({text}, where);
  else write(kHeading, {text}, where);
}

}  // namespace gw
