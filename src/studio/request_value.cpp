/*
 * Reads a request's JSON body or query string into a RequestValue tree, or into an error with the
 * name it concerns. For JSON, the nlohmann parser calls TreeBuilder once per token. The builder
 * keeps a stack of the containers still open and hangs each new value on the top one. A query
 * needs no parser: it is cut at "&" and "=", percent-decoded, and becomes an object whose values
 * are all strings. Both readers refuse a name given twice in one object and return at the first
 * error, without a partial tree.
 */
#include "studio/request_value.h"

#include <nlohmann/json.hpp>

#include <set>

namespace gw::studio {

namespace {

using Json = nlohmann::json;

// Builds the tree as the parser reports it. Returning false stops the
// parser; `error` then says why.
class TreeBuilder {
 public:
  bool null() { return add(RequestValue::Kind::Null, ""); }
  bool boolean(bool v) { return add(RequestValue::Kind::Boolean, v ? "true" : "false"); }
  bool number_integer(Json::number_integer_t v) { return add(RequestValue::Kind::Number, std::to_string(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return add(RequestValue::Kind::Number, std::to_string(v)); }
  // The parser passes the double and the text it came from; the double is dropped, so "1.50" stays
  // "1.50". An integer too large for 64 bits arrives here too and keeps its digits.
  bool number_float(Json::number_float_t, const std::string& written) {
    return add(RequestValue::Kind::Number, written);
  }
  bool string(std::string& v) { return add(RequestValue::Kind::String, std::move(v)); }
  bool binary(Json::binary_t&) { return fail("binary values are not JSON"); }
  bool start_object(std::size_t) { return open(RequestValue::Kind::Object); }
  bool start_array(std::size_t) { return open(RequestValue::Kind::Array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(std::string& name) {
    // Each open object has its own set of names, so "H" may stand both at the top and inside
    // "design". A second "H" inside "design" is reported as "design.H".
    if (!open_.back().keys.insert(name).second) {
      field = open_.back().path + name;
      return fail("the name " + name + " is given twice");
    }
    // The name waits here until its value comes: place() moves it into the new item.
    key_ = std::move(name);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 4: ..." without its bracket.
    std::string_view what = e.what();
    if (std::size_t bracket = what.find("] "); what.starts_with('[') && bracket != std::string_view::npos)
      what.remove_prefix(bracket + 2);
    return fail("malformed JSON: " + std::string(what));
  }

  RequestValue root;
  std::string error;
  std::string field;

 private:
  struct Open {
    // Stays valid while the container is open: its parent's items can grow only after it is closed
    // and popped, so no reallocation moves it.
    RequestValue* value;
    std::set<std::string> keys;
    std::string path;  // "", "design.": the names of the objects it is in
  };

  // Keeps the first message; the false it returns goes back to the parser and ends the parse.
  bool fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
  }
  // The place of the next value: the root, or a new item of the open container.
  RequestValue& place() {
    if (open_.empty()) return root;
    RequestValue& parent = *open_.back().value;
    RequestValue& item = parent.items.emplace_back();
    if (parent.kind == RequestValue::Kind::Object) item.key = std::move(key_);
    return item;
  }
  bool add(RequestValue::Kind kind, std::string text) {
    RequestValue& v = place();
    v.kind = kind;
    v.text = std::move(text);
    return true;
  }
  bool open(RequestValue::Kind kind) {
    // Checked before anything is added: with eight containers open, a ninth is refused.
    if (open_.size() >= kDeepest) return fail("the JSON is nested more than " + std::to_string(kDeepest) + " levels");
    // Must come before place(), which moves key_ away. Opening "design" at the top level gives the
    // path "design.".
    const std::string path = open_.empty() ? "" : open_.back().path + key_ + ".";
    RequestValue& v = place();
    v.kind = kind;
    open_.push_back({&v, {}, path});
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  std::vector<Open> open_;
  std::string key_;
};

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%41%2B" -> "A+"; false on a "%" not followed by two hex digits.
bool percentDecode(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A digit past the end counts as -1, so "%4" at the end of the text is refused like "%4G".
    const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0) return false;
    // "%41" has the digits 4 and 1: 4 * 16 + 1 = 65, the letter A. The loop's own step then passes
    // the "%", and i += 2 the digits.
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

}  // namespace

// The pointer leads into items, so it holds only until that vector is changed.
const RequestValue* RequestValue::member(std::string_view name) const {
  for (const RequestValue& item : items)
    if (item.key == name) return &item;
  return nullptr;
}

RequestRead readJsonObject(std::string_view body) {
  TreeBuilder builder;
  const bool parsed = Json::sax_parse(body, &builder);
  // The parser also returns false for text after the top-level value and for an empty body; both
  // come through parse_error with its message.
  if (!parsed || !builder.error.empty())
    return {{}, builder.error.empty() ? std::string("malformed JSON") : builder.error, builder.field};
  if (builder.root.kind != RequestValue::Kind::Object)
    return {{}, "the body is " + std::string(kindName(builder.root.kind)) + ", not a JSON object", ""};
  return {std::move(builder.root), "", ""};
}

RequestRead readQuery(std::string_view query) {
  RequestRead read;
  read.value.kind = RequestValue::Kind::Object;
  std::set<std::string> names;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    // Cuts the part off before any check, so each pass shortens the query and the loop ends, also
    // on "&&".
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (part.empty()) continue;
    const std::size_t equals = part.find('=');
    RequestValue item;
    item.kind = RequestValue::Kind::String;
    if (!percentDecode(part.substr(0, equals), item.key) ||
        (equals != std::string_view::npos && !percentDecode(part.substr(equals + 1), item.text)))
      return {{}, "the query part " + std::string(part) + " has a % not followed by two hexadecimal digits", ""};
    // Compares decoded names: "H=6&%48=7" gives H twice, since %48 is H.
    if (!names.insert(item.key).second) return {{}, "the name " + item.key + " is given twice", item.key};
    read.value.items.push_back(std::move(item));
  }
  return read;
}

std::string_view kindName(RequestValue::Kind kind) {
  switch (kind) {
    case RequestValue::Kind::Null: return "null";
    case RequestValue::Kind::Boolean: return "a boolean";
    case RequestValue::Kind::Number: return "a number";
    case RequestValue::Kind::String: return "a string";
    case RequestValue::Kind::Object: return "an object";
    case RequestValue::Kind::Array: return "an array";
  }
  return "a value";
}

}  // namespace gw::studio
