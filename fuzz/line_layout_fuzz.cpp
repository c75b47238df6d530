// Fuzz target: the layout engine and the number formats.
//
// A layout is one of the program's own layout strings, a layout string made
// of fuzzed bytes, or a list of items built from fuzzed numbers; the values
// are texts of the program's vocabulary or of fuzzed bytes, and reals and
// integers of every kind (NaNs with payloads, infinities, subnormals,
// negative zero, the extremes, ties). Checks:
//   - a parsed layout prints back to a string that parses to the same items,
//     also in lower case and with blanks between its parts;
//   - layOut gives exactly the lines the walk through items and values
//     describes, every field made by an independent rendering: Fw.d from
//     printf's exactly rounded "%.*f" with the rules for a field too narrow,
//     Iw from "%d"; every field has exactly w bytes, every line ends in CR LF
//     and there is no other CR or LF;
//   - a channel writing the same operation twice gives its bytes twice;
//   - listLine writes a blank, the values and CR LF, each real in a text
//     that reads back as the same float with the fewest digits that do.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "support/layout_vocabulary.h"
#include "textio/cp932.h"
#include "textio/fixed_format.h"
#include "textio/line_layout.h"
#include "textio/list_format.h"
#include "textio/report_channel.h"

namespace {

using gw::LayoutItem;
using gw::LineLayout;
using gw::ReportValue;
using gw::fuzz::expect;

constexpr auto kEarth = gw::cp932("土圧");
constexpr auto kPiece = gw::cp932("①");
constexpr auto kSum = gw::cp932("∑V");
constexpr auto kUnit = gw::cp932(" (kN・m)");
constexpr std::string_view kTexts[] = {
    "", " ", "k", "pa1", "O,K", "N,G", kEarth, kPiece, kSum, kUnit, "0123456789abcdefghij0123456789abcdefghij"};

// A real worth trying: the specials, the extremes, values on rounding ties
// of the fields, or any bit pattern.
float fuzzedReal(FuzzedDataProvider& in) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float specials[] = {0.0f,
                            -0.0f,
                            kInf,
                            -kInf,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(),
                            0.125f,
                            0.375f,
                            2.675f,
                            9.99995f,
                            99.9995f,
                            -0.0004f,
                            0.00005f,
                            1e7f,
                            1e-7f,
                            16777216.0f,
                            123456.789f,
                            0.5f,
                            -0.5f,
                            1.0f / 3.0f};
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return in.PickValueInArray(specials);
    case 1: {  // a NaN with any sign and payload
      std::uint32_t payload = in.ConsumeIntegral<std::uint32_t>() & 0x807FFFFFu;
      return std::bit_cast<float>(payload | 0x7F800000u | (payload & 0x7FFFFF ? 0 : 1));
    }
    case 2:  // a small decimal with a few digits, near a rounding boundary
      return static_cast<float>(in.ConsumeIntegralInRange<std::int32_t>(-2000000, 2000000)) /
             std::pow(10.0f, static_cast<float>(in.ConsumeIntegralInRange(0, 8)));
    default: return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
  }
}

std::int32_t fuzzedInteger(FuzzedDataProvider& in) {
  const std::int32_t specials[] = {0,
                                   -1,
                                   9,
                                   10,
                                   99,
                                   100,
                                   999,
                                   1000,
                                   -99,
                                   -100,
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()};
  if (in.ConsumeBool()) return in.PickValueInArray(specials);
  return in.ConsumeIntegral<std::int32_t>();
}

// A text of the vocabulary, or up to 60 fuzzed bytes without CR or LF (so
// that every CR and LF of the output is a line end).
std::string fuzzedText(FuzzedDataProvider& in) {
  if (in.ConsumeBool()) return std::string(in.PickValueInArray(kTexts));
  std::string text = in.ConsumeRandomLengthString(60);
  for (char& c : text)
    if (c == '\r' || c == '\n') c = '?';
  return text;
}

LineLayout fuzzedItems(FuzzedDataProvider& in) {
  LineLayout layout;
  layout.count = in.ConsumeIntegralInRange<std::size_t>(1, LineLayout::kMaxItems);
  for (std::size_t i = 0; i < layout.count; ++i) {
    LayoutItem& item = layout.items[i];
    item.kind = static_cast<LayoutItem::Kind>(in.ConsumeIntegralInRange(0, 5));
    if (item.takesValue()) item.repeat = in.ConsumeIntegralInRange(1, 20);
    const bool plainText = item.kind == LayoutItem::Kind::Text && in.ConsumeBool();
    if (item.kind != LayoutItem::Kind::LineEnd && item.kind != LayoutItem::Kind::KeepOpen && !plainText)
      item.width = in.ConsumeIntegralInRange(1, 60);
    if (item.kind == LayoutItem::Kind::Real) item.decimals = in.ConsumeIntegralInRange(0, item.width - 1);
  }
  return layout;
}

// The layout string of the items: "(5X,A,2F10.4,/)".
std::string layoutText(const LineLayout& layout) {
  std::string text = "(";
  for (std::size_t i = 0; i < layout.count; ++i) {
    const LayoutItem& item = layout.items[i];
    if (i > 0) text += ",";
    const std::string repeat = item.repeat > 1 ? std::to_string(item.repeat) : "";
    const std::string width = item.width > 0 ? std::to_string(item.width) : "";
    switch (item.kind) {
      case LayoutItem::Kind::Skip: text += width + "X"; break;
      case LayoutItem::Kind::Text: text += repeat + "A" + width; break;
      case LayoutItem::Kind::Real: text += repeat + "F" + width + "." + std::to_string(item.decimals); break;
      case LayoutItem::Kind::Integer: text += repeat + "I" + width; break;
      case LayoutItem::Kind::LineEnd: text += "/"; break;
      case LayoutItem::Kind::KeepOpen: text += "$"; break;
    }
  }
  return text + ")";
}

bool sameItems(const LineLayout& a, const LineLayout& b) {
  if (a.count != b.count) return false;
  for (std::size_t i = 0; i < a.count; ++i) {
    const LayoutItem &x = a.items[i], &y = b.items[i];
    if (x.kind != y.kind || x.width != y.width || x.decimals != y.decimals) return false;
    if (x.takesValue() && x.repeat != y.repeat) return false;
  }
  return true;
}

void checkReparses(const LineLayout& layout, FuzzedDataProvider& in) {
  const std::string text = layoutText(layout);
  if (text.size() > 256) return;  // beyond what a layout string may hold
  std::optional<LineLayout> again = gw::parseLayout(text);
  expect(again && sameItems(layout, *again), "a layout prints back to its own items", text);
  // Lower case letters and blanks anywhere: the same items.
  std::string loose;
  for (char c : text) {
    if (in.ConsumeBool()) loose.push_back(' ');
    loose.push_back((c >= 'A' && c <= 'Z' && in.ConsumeBool()) ? static_cast<char>(c + ('a' - 'A')) : c);
  }
  std::optional<LineLayout> looseParsed = gw::parseLayout(loose);
  expect(looseParsed && sameItems(layout, *looseParsed), "blanks and case are ignored", loose);
}

std::string rightAligned(std::string text, int w) {
  if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

// Fw.d from glibc's "%#.*f" (the point kept also when d is 0), which rounds
// the exact binary value to nearest, an exact tie to even, and keeps the minus
// sign of a value that rounds to zero; then the rules for a field one or two
// bytes too narrow.
std::string fixedField(float v, int w, int d) {
  if (std::isnan(v)) return rightAligned("NaN", w);
  if (std::isinf(v)) return rightAligned(v < 0 ? "-Inf" : (w == 3 ? "Inf" : "+Inf"), w);
  const int length = std::snprintf(nullptr, 0, "%#.*f", d, static_cast<double>(v));
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%#.*f", d, static_cast<double>(v));
  text.pop_back();
  const int L = length;  // the text's length, as the rules name it
  const bool negative = text.front() == '-';
  const bool zeroWhole = text.compare(negative ? 1 : 0, 2, "0.") == 0;
  if (L <= w) return rightAligned(text, w);
  if (L == w + 1 && zeroWhole) return text.erase(negative ? 1 : 0, 1);
  if (L == w + 2 && negative && zeroWhole && text.find_first_not_of('0', 3) == std::string::npos) return text.substr(2);
  return std::string(static_cast<std::size_t>(w), '*');
}

std::string integerField(std::int32_t v, int w) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", v);
  return rightAligned(text, w);
}

std::string textField(std::string_view text, const LayoutItem& item) {
  if (item.width == 0) return std::string(text);
  const auto w = static_cast<std::size_t>(item.width);
  if (text.size() >= w) return std::string(text.substr(0, w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

std::string field(const LayoutItem& item, const ReportValue& v) {
  switch (item.kind) {
    case LayoutItem::Kind::Real: {
      std::string f = gw::formatFixed(v.real, item.width, item.decimals);
      expect(gw::fuzz::isFixedField(f, item.width, item.decimals), "an Fw.d field", f);
      return fixedField(v.real, item.width, item.decimals);
    }
    case LayoutItem::Kind::Integer: return integerField(v.integer, item.width);
    default: return textField(v.text, item);
  }
}

// The bytes of one write, walked from the description of the items:
// repeat counts unrolled, one pass of the layout per line while values are
// left, skipped columns filled only before a later byte of the same line.
std::string expectedLines(const LineLayout& layout, const std::vector<ReportValue>& values) {
  std::vector<LayoutItem> items;
  for (std::size_t i = 0; i < layout.count; ++i)
    for (int r = 0; r < (layout.items[i].takesValue() ? layout.items[i].repeat : 1); ++r)
      items.push_back(layout.items[i]);
  std::string out, line;
  std::size_t blanks = 0, next = 0;
  bool open = false;
  for (;;) {
    const std::size_t before = next;
    bool ran_out = false;
    for (const LayoutItem& item : items) {
      if (item.takesValue()) {
        if (next == values.size()) {
          ran_out = true;
          break;
        }
        line += std::string(blanks, ' ') + field(item, values[next++]);
        blanks = 0;
      } else if (item.kind == LayoutItem::Kind::Skip) {
        blanks += static_cast<std::size_t>(item.width);
      } else if (item.kind == LayoutItem::Kind::LineEnd) {
        out += line + "\r\n";
        line.clear();
        blanks = 0;
      } else {
        open = true;
      }
    }
    if (ran_out || next == values.size() || next == before) break;
    out += line + "\r\n";
    line.clear();
    blanks = 0;
  }
  return out + line + (open ? "" : "\r\n");
}

// The value the list form prints a real as reads back as that float, and no
// shorter string of digits does (std::to_chars gives the shortest).
void checkListReal(float v) {
  const std::string text = gw::formatListReal(v);
  if (std::isnan(v)) return expect(text == "NaN", "a NaN in list form", text);
  if (std::isinf(v)) return expect(text == (v > 0 ? "+Inf" : "-Inf"), "an infinity in list form", text);
  float back = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
  expect(ec == std::errc() && end == text.data() + text.size() &&
             std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(v),
         "a real in list form reads back as itself", text);
  if (v == 0) return;
  char shortest[64];
  auto [sEnd, sEc] = std::to_chars(shortest, shortest + sizeof shortest, v, std::chars_format::scientific);
  std::string_view s(shortest, static_cast<std::size_t>(sEnd - shortest));
  std::string_view mantissa = s.substr(0, s.find('e'));
  const auto digits = [](std::string_view t) {
    std::string d;
    for (char c : t)
      if (c >= '0' && c <= '9') d.push_back(c);
    d.erase(0, std::min(d.find_first_not_of('0'), d.size()));
    while (!d.empty() && d.back() == '0') d.pop_back();
    return d.size();
  };
  std::string_view ours = std::string_view(text).substr(0, text.find('E'));
  expect(digits(ours) == digits(mantissa), "a real in list form has the fewest digits", text);
  // An exponent exactly outside 0.000001 <= |v| < 10000000 (in the digits shown).
  const bool exponent = text.find('E') != std::string::npos;
  const int n = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(back)))));
  if (n >= -5 && n <= 5) expect(!exponent, "no exponent for a real of ordinary size", text);
  if (n <= -8 || n >= 8) expect(exponent, "an exponent for a real far from 1", text);
}

void checkListLine(const std::vector<ReportValue>& values) {
  std::string want = " ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    const ReportValue& v = values[i];
    const bool textAfterText =
        i > 0 && v.kind == ReportValue::Kind::Text && values[i - 1].kind == ReportValue::Kind::Text;
    if (i > 0 && !textAfterText) want += " ";
    if (v.kind == ReportValue::Kind::Text) want += v.text;
    else if (v.kind == ReportValue::Kind::Integer) want += std::to_string(v.integer);
    else want += gw::formatListReal(v.real);
    if (v.kind == ReportValue::Kind::Real) checkListReal(v.real);
  }
  want += "\r\n";
  expect(gw::listLine(values) == want, "listLine", gw::listLine(values));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  LineLayout layout;
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: layout = *gw::parseLayout(in.PickValueInArray(gw::testing::kLayoutVocabulary)); break;
    case 1: {
      std::optional<LineLayout> parsed = gw::parseLayout(in.ConsumeRandomLengthString(80));
      if (!parsed) return 0;
      layout = *parsed;
      break;
    }
    default: layout = fuzzedItems(in);
  }
  checkReparses(layout, in);

  // Keep one pass of the layout below a megabyte.
  std::size_t passBytes = 0, dataItems = 0;
  for (std::size_t i = 0; i < layout.count; ++i) {
    const LayoutItem& item = layout.items[i];
    const std::size_t n = item.takesValue() ? static_cast<std::size_t>(item.repeat) : 1;
    passBytes += n * (static_cast<std::size_t>(item.width) + 64);
    if (item.takesValue()) dataItems += n;
  }
  if (passBytes > (1u << 20)) return -1;

  // Values of the kinds the items take, for up to three passes and a bit.
  std::vector<LayoutItem::Kind> kinds;
  for (std::size_t i = 0; i < layout.count; ++i)
    for (int r = 0; layout.items[i].takesValue() && r < layout.items[i].repeat; ++r)
      kinds.push_back(layout.items[i].kind);
  const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(0, std::min<std::size_t>(3 * dataItems + 2, 400));
  std::vector<std::string> texts;
  texts.reserve(count);
  std::vector<ReportValue> values;
  for (std::size_t i = 0; i < count; ++i) {
    LayoutItem::Kind kind =
        kinds.empty() ? static_cast<LayoutItem::Kind>(in.ConsumeIntegralInRange(1, 3)) : kinds[i % kinds.size()];
    if (kind == LayoutItem::Kind::Real) values.emplace_back(fuzzedReal(in));
    else if (kind == LayoutItem::Kind::Integer) values.emplace_back(fuzzedInteger(in));
    else values.emplace_back(std::string_view(texts.emplace_back(fuzzedText(in))));
  }

  const std::string out = gw::layOut(layout, values);
  const std::string want = expectedLines(layout, values);
  expect(out == want, "layOut: the lines the items and values describe",
         layoutText(layout) + "\n got: " + out + "\nwant: " + want);
  expect(gw::fuzz::crLfLineEnds(out), "layOut: only CR LF line ends", out);
  // A channel builds every operation in the one buffer it keeps: the second
  // write of the same values gives the same bytes again.
  gw::StringSink sink;
  gw::ReportChannel channel(gw::ChannelKind::ReportFile, sink);
  channel.write(layout, values);
  channel.write(layout, values);
  expect(sink.bytes() == want + want, "a channel repeats an operation byte for byte", sink.bytes());
  checkListLine(values);
  return 0;
}
