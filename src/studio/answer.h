// What the studio answers to a request, before it is HTTP: a status, the
// bytes and their type, and a file name when they are a download. Errors
// are JSON naming the field that is wrong.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "studio/design_request.h"

namespace gw::studio {

inline constexpr std::string_view kJsonType = "application/json; charset=utf-8";

struct Answer {
  int status = 200;
  std::string contentType;
  std::string body;
  std::string fileName;   // when set: Content-Disposition with this name
  bool download = false;  // attachment (saved) rather than inline (shown)
  std::string allow;      // the methods of the path, for a 405
};

// A plain answer: status 200, these bytes of this type.
Answer okAnswer(std::string_view contentType, std::string body);

// The errors of fields as JSON, the first one's message leading (a field
// may have an empty name, as a name may be empty in a request):
//   {"error": "B3: the value is not a number: Bad real number", "field": "B3",
//    "fields": {"B3": "the value is not a number: Bad real number"},
//    "codes": {"B3": "notNumber"}}  (the kinds of FieldError::code, where given)
Answer errorAnswer(int status, std::span<const FieldError> errors);
// An error of the request as a whole: {"error": "...", "field": null}.
Answer errorAnswer(int status, std::string message);

// The Content-Disposition header of an answer with a file name, the name
// also in UTF-8 for a name beyond ASCII:
//   attachment; filename="wall-report.txt"; filename*=UTF-8''wall-report.txt
//   inline; filename="__.html"; filename*=UTF-8''%E5%A3%81.html
std::string contentDisposition(const Answer& answer);

}  // namespace gw::studio
