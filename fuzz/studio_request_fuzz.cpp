// libFuzzer target: the studio's requests, from bytes to a design.
//
// The first byte chooses what the rest is: a JSON body of /api/calculate, a
// JSON body of /api/study, or the query string of a GET. Whatever the
// bytes, reading gives a design (or a study) or errors each naming a field,
// never a crash; every value a request names and that is read (a design
// value or a profile input) is the float the dialogue reads from its text,
// a profile input given null or blank is left out; every error answer is
// JSON that parses.
#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "design_file/design_file.h"
#include "fuzz_check.h"
#include "model/design_values.h"
#include "model/practice_inputs.h"
#include "studio/answer.h"
#include "studio/design_request.h"
#include "studio/request_value.h"
#include "studio/study_request.h"

namespace {

using gw::fuzz::expect;
using namespace gw::studio;

gw::DesignConditions start() {
  gw::DesignConditions dc;
  for (const gw::DesignValue& v : gw::kTypedValues) dc.*v.field = 1.0f;
  return dc;
}

// Every error answer is JSON, whatever bytes its message quotes, and names
// the field of the first error.
void expectErrorsAnswered(const std::vector<FieldError>& errors) {
  for (const FieldError& e : errors) expect(!e.message.empty(), "an error with a message", e.field);
  if (errors.empty()) return;
  const Answer a = errorAnswer(400, errors);
  const nlohmann::json j = nlohmann::json::parse(a.body, nullptr, false);
  expect(!j.is_discarded() && j["error"].is_string() && j["field"].is_string() && j["fields"].is_object(),
         "an error answer in JSON", a.body);
}

// Each value the request gives, when the design was read, is the float the
// dialogue reads from its text.
void expectValuesRead(const RequestValue& object, const DesignRequest& design) {
  if (!design.ok()) return;
  for (const RequestValue& item : object.items) {
    const std::optional<gw::DesignValue> v = gw::typedValue(item.key);
    const gw::PracticeValue* p = gw::practiceValue(item.key);
    if (!v && !p) continue;
    const std::optional<float> given = p ? design.options.practice.*p->field : std::optional<float>();
    // A design that was read holds a profile input given as null or blank
    // as not given.
    if (p && (item.kind == RequestValue::Kind::Null || !gw::readAnswerValue(item.text).ok())) {
      expect(!given, "a profile input left out", item.text);
      continue;
    }
    const gw::AnswerValue read = gw::readAnswerValue(item.text);
    expect(read.ok(), "a value read", item.text);
    const float got = v ? design.conditions.*v->field : given.value_or(0.0f);
    expect(p == nullptr || given.has_value(), "a profile input given", item.text);
    expect(std::bit_cast<std::uint32_t>(read.value) == std::bit_cast<std::uint32_t>(got), "the dialogue's float",
           item.text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const gw::DesignConditions base = start();
  switch (data[0] % 3) {
    case 0:
    case 2: {
      const RequestRead read = data[0] % 3 == 0 ? readJsonObject(bytes) : readQuery(bytes);
      if (!read.ok()) {
        expect(!read.error.empty(), "a reason");
        const nlohmann::json j = nlohmann::json::parse(errorAnswer(400, read.error).body, nullptr, false);
        expect(!j.is_discarded() && j["field"].is_null(), "a request-wide error in JSON", read.error);
        return 0;
      }
      const DesignRequest design = readDesignRequest(read.value, base);
      expectErrorsAnswered(design.errors);
      expectValuesRead(read.value, design);
      return 0;
    }
    default: {
      const RequestRead read = readJsonObject(bytes);
      if (!read.ok()) return 0;
      const StudyRequest study = readStudyRequest(read.value, base);
      expectErrorsAnswered(study.errors);
      if (study.ok())
        expect(study.grid.size() >= 1 && study.grid.size() <= kMostStudyDesigns, "a study of a size it runs");
      return 0;
    }
  }
}
