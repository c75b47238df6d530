#include "textio/report_channel.h"

#include <vector>

#include "textio/fixed_format.h"
#include "textio/list_format.h"

namespace gw {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The line being built: skipped columns become blanks only when a byte is
// placed after them.
class LineBuffer {
 public:
  void skip(int n) { pendingBlanks_ += static_cast<std::size_t>(n); }
  void place(std::string_view bytes) {
    line_.append(pendingBlanks_, ' ');
    pendingBlanks_ = 0;
    line_.append(bytes);
  }
  void endLine(std::string& out) {
    out.append(line_);
    out.append(kLineEnd);
    line_.clear();
    pendingBlanks_ = 0;
  }
  void flushOpen(std::string& out) { out.append(line_); }

 private:
  std::string line_;
  std::size_t pendingBlanks_ = 0;
};

std::string fieldFor(const LayoutItem& item, const ReportValue& value) {
  switch (item.kind) {
    case LayoutItem::Kind::Text:
      return item.width == 0 ? std::string(value.text) : formatText(value.text, item.width);
    case LayoutItem::Kind::Real:
      return formatFixed(value.real, item.width, item.decimals);
    case LayoutItem::Kind::Integer:
      return formatInteger(value.integer, item.width);
    default:
      return {};
  }
}

std::string listText(const ReportValue& value) {
  switch (value.kind) {
    case ReportValue::Kind::Text:
      return std::string(value.text);
    case ReportValue::Kind::Real:
      return formatListReal(value.real);
    case ReportValue::Kind::Integer:
      return std::to_string(value.integer);
  }
  return {};
}

}  // namespace

std::string layOut(const LineLayout& layout, std::span<const ReportValue> values) {
  std::string out;
  LineBuffer line;
  bool keepOpen = false;
  std::size_t next = 0;
  bool valuesDone = false;  // a data item found no value: the operation ends
  while (!valuesDone) {
    std::size_t usedBefore = next;
    for (std::size_t i = 0; i < layout.count && !valuesDone; ++i) {
      const LayoutItem& item = layout.items[i];
      switch (item.kind) {
        case LayoutItem::Kind::Skip:
          line.skip(item.width);
          break;
        case LayoutItem::Kind::LineEnd:
          line.endLine(out);
          break;
        case LayoutItem::Kind::KeepOpen:
          keepOpen = true;
          break;
        default:
          for (int r = 0; r < item.repeat && !valuesDone; ++r) {
            if (next == values.size()) valuesDone = true;
            else line.place(fieldFor(item, values[next++]));
          }
      }
    }
    // Values left over use the layout again, one pass per line. A layout
    // without data items cannot take them; they are dropped.
    if (next == values.size() || next == usedBefore) break;
    line.endLine(out);
  }
  if (keepOpen) line.flushOpen(out);
  else line.endLine(out);
  return out;
}

std::string listLine(std::span<const ReportValue> values) {
  std::string out = " ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    bool textAfterText = i > 0 && values[i].kind == ReportValue::Kind::Text &&
                         values[i - 1].kind == ReportValue::Kind::Text;
    if (i > 0 && !textAfterText) out.push_back(' ');
    out.append(listText(values[i]));
  }
  out.append(kLineEnd);
  return out;
}

void ReportChannel::write(const LineLayout& layout, std::initializer_list<ReportValue> values,
                          std::source_location where) {
  write(layout, std::span<const ReportValue>(values.begin(), values.size()), where);
}

void ReportChannel::write(const LineLayout& layout, std::span<const ReportValue> values,
                          std::source_location where) {
  sink_.put(layOut(layout, values), where);
}

void ReportChannel::writeList(std::initializer_list<ReportValue> values, std::source_location where) {
  sink_.put(listLine(std::span<const ReportValue>(values.begin(), values.size())), where);
}

void ReportChannel::writeHeading(std::string_view text, std::source_location where) {
  static constexpr LineLayout kHeading = layout("(A)");
  if (isConsole()) writeList({text}, where);
  else write(kHeading, {text}, where);
}

}  // namespace gw
