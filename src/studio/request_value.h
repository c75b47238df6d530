// What a request to the studio says, read from its JSON body or its query
// string into one small tree, before any of it is taken for a design: every
// number kept as the text it was written as, so that it is read exactly as
// the dialogue reads a typed answer, never through a double.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gw::studio {

struct RequestValue {
  enum class Kind : std::uint8_t { Null, Boolean, Number, String, Object, Array };
  Kind kind = Kind::Null;
  std::string key;                  // its name, for a member of an object
  std::string text;                 // a number as written ("1.5e3"), a string's value, "true" or "false"
  std::vector<RequestValue> items;  // the members of an object (each with its key), the items of an array

  // The member of that name, or null.
  const RequestValue* member(std::string_view name) const;
};

struct RequestRead {
  RequestValue value;
  std::string error;  // "" when read: "malformed JSON at byte 12: ..."
  std::string field;  // the name an error is about: "H", "design.H" for a name given twice
  bool ok() const { return error.empty(); }
};

// A JSON text whose top level is an object, each name at most once in an
// object, nested at most kDeepest levels.
inline constexpr int kDeepest = 8;
RequestRead readJsonObject(std::string_view body);

// A query string "H=6&B3=1.5D2" as an object of strings, each name and value
// percent-decoded (a "+" stays a plus: "1.5+3" is a number of the
// dialogue); empty parts are skipped, a part without "=" has the value "".
RequestRead readQuery(std::string_view query);

// "number", "string", "an object", ...: how messages name a kind.
std::string_view kindName(RequestValue::Kind kind);

}  // namespace gw::studio
