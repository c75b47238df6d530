// Layout strings such as "(5X, A, F12.5)", parsed once into items.
//
// Items: nX (skip n columns), A (a whole text), Aw (a text in w columns),
// Fw.d (a real), Iw (an integer), / (end the line), $ (leave the line open).
// A repeat count r before a data item stands for r such items: "7F12.5".
// Blanks are ignored and letters may be in either case.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace gw {

struct LayoutItem {
  enum class Kind { Skip, Text, Real, Integer, LineEnd, KeepOpen };
  Kind kind = Kind::Skip;
  int repeat = 1;    // data items only
  int width = 0;     // n of nX; w of Aw, Fw.d, Iw; 0 for a plain A
  int decimals = 0;  // d of Fw.d

  constexpr bool takesValue() const { return kind == Kind::Text || kind == Kind::Real || kind == Kind::Integer; }
};

struct LineLayout {
  static constexpr std::size_t kMaxItems = 16;
  std::array<LayoutItem, kMaxItems> items{};
  std::size_t count = 0;
};

// The items of a layout string, or nothing when it is not one.
constexpr std::optional<LineLayout> parseLayout(std::string_view text);

// layout("(5X, I3, 15F10.4)"): a layout string of the program, checked while
// compiling (defined below).

// ---- implementation -------------------------------------------------------

namespace layout_detail {

constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads an unsigned number at `pos`; nothing when there is no digit or it
// exceeds a sane column count.
constexpr std::optional<int> number(std::string_view s, std::size_t& pos) {
  if (pos >= s.size() || !isDigit(s[pos])) return std::nullopt;
  int n = 0;
  while (pos < s.size() && isDigit(s[pos])) {
    n = n * 10 + (s[pos] - '0');
    if (n > 100000) return std::nullopt;
    ++pos;
  }
  return n;
}

// One item, blanks already removed.
constexpr std::optional<LayoutItem> parseItem(std::string_view s) {
  LayoutItem item;
  if (s == "/") {
    item.kind = LayoutItem::Kind::LineEnd;
    return item;
  }
  if (s == "$") {
    item.kind = LayoutItem::Kind::KeepOpen;
    return item;
  }
  std::size_t pos = 0;
  std::optional<int> count = number(s, pos);
  if (pos >= s.size()) return std::nullopt;
  char letter = upper(s[pos++]);
  switch (letter) {
    case 'X':
      if (!count || *count < 1 || pos != s.size()) return std::nullopt;
      item.kind = LayoutItem::Kind::Skip;
      item.width = *count;
      return item;
    case 'A': {
      item.kind = LayoutItem::Kind::Text;
      if (pos < s.size()) {
        auto w = number(s, pos);
        if (!w || *w < 1) return std::nullopt;
        item.width = *w;
      }
      break;
    }
    case 'I': {
      item.kind = LayoutItem::Kind::Integer;
      auto w = number(s, pos);
      if (!w || *w < 1) return std::nullopt;
      item.width = *w;
      break;
    }
    case 'F': {
      item.kind = LayoutItem::Kind::Real;
      auto w = number(s, pos);
      if (!w || *w < 1 || pos >= s.size() || s[pos] != '.') return std::nullopt;
      ++pos;
      auto d = number(s, pos);
      if (!d || *d >= *w) return std::nullopt;
      item.width = *w;
      item.decimals = *d;
      break;
    }
    default: return std::nullopt;
  }
  if (pos != s.size()) return std::nullopt;
  if (count) {
    if (*count < 1) return std::nullopt;
    item.repeat = *count;
  }
  return item;
}

}  // namespace layout_detail

constexpr std::optional<LineLayout> parseLayout(std::string_view text) {
  // Drop the blanks, then expect "(item,item,...)".
  std::array<char, 256> packed{};
  std::size_t n = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (n == packed.size()) return std::nullopt;
    packed[n++] = c;
  }
  std::string_view s(packed.data(), n);
  if (s.size() < 2 || s.front() != '(' || s.back() != ')') return std::nullopt;
  s = s.substr(1, s.size() - 2);

  LineLayout out;
  if (s.empty()) return std::nullopt;
  while (true) {
    std::size_t comma = s.find(',');
    auto item = layout_detail::parseItem(s.substr(0, comma));
    if (!item || out.count == LineLayout::kMaxItems) return std::nullopt;
    out.items[out.count++] = *item;
    if (comma == std::string_view::npos) break;
    s = s.substr(comma + 1);
  }
  return out;
}

// A layout string of the program itself, checked while compiling:
//   constexpr LineLayout kRow = layout("(5X, I3, 15F10.4)");
consteval LineLayout layout(std::string_view text) {
  auto parsed = parseLayout(text);
  if (!parsed) throw "malformed layout string";
  return *parsed;
}

}  // namespace gw
