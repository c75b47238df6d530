/*
 * Builds Answer values for contents and for errors, and forms the header that names a download.
 * Both errorAnswer overloads end in jsonError, which starts from okAnswer and then replaces its
 * status of 200.
 */
#include "studio/answer.h"

#include <nlohmann/json.hpp>

namespace gw::studio {

Answer okAnswer(std::string_view contentType, std::string body) {
  Answer a;
  a.contentType = std::string(contentType);
  a.body = std::move(body);
  return a;
}

namespace {

// Names from a query may be any bytes: what is not UTF-8 is replaced.
Answer jsonError(int status, const nlohmann::ordered_json& body) {
  // The replace handler matters: by default dump throws on a string that is not valid UTF-8.
  Answer a = okAnswer(kJsonType, body.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
  a.status = status;
  return a;
}

}  // namespace

Answer errorAnswer(int status, std::span<const FieldError> errors) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  // The span must hold at least one error, as front() of an empty one is undefined.
  const FieldError& first = errors.front();
  body["error"] = first.field + ": " + first.message;
  body["field"] = first.field;
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  // The first error of a field wins; later ones for the same field are dropped.
  for (const FieldError& e : errors)
    if (!fields.contains(e.field)) fields[e.field] = e.message;
  body["fields"] = std::move(fields);
  nlohmann::ordered_json codes = nlohmann::ordered_json::object();
  for (const FieldError& e : errors)
    if (!e.code.empty() && !codes.contains(e.field)) codes[e.field] = e.code;
  body["codes"] = std::move(codes);
  return jsonError(status, body);
}

Answer errorAnswer(int status, std::string message) {
  return jsonError(status, {{"error", std::move(message)}, {"field", nullptr}});
}

std::string contentDisposition(const Answer& answer) {
  std::string plain, encoded;
  constexpr std::string_view kAttrChars = "!#$&+-.^_`|~";
  for (const char c : answer.fileName) {
    // Unsigned, because a negative char would give a wrong index into kHex below.
    const auto byte = static_cast<unsigned char>(c);
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // Replaced byte by byte, so a three-byte character leaves three underscores.
    plain += byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' ? c : '_';
    if (alnum || kAttrChars.find(c) != std::string_view::npos) {
      encoded += c;
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      encoded += '%';
      // Byte 0xE5 gives 'E' (14) and then '5'.
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return std::string(answer.download ? "attachment" : "inline") + "; filename=\"" + plain + "\"; filename*=UTF-8''" +
         encoded;
}

}  // namespace gw::studio
