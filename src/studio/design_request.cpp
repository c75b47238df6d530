/*
 * Turns the members of a request into a design by laying them over a base design. Each member is
 * matched by name in turn as an option, a title text, a profile input or a design value, and a
 * faulty one adds an error while the rest are still read. Rules that join several members are
 * checked after the loop, and the derived values are formed last.
 */
#include "studio/design_request.h"

#include "design_file/design_file.h"
#include "model/criteria_profiles.h"
#include "model/derived_values.h"
#include "model/design_values.h"
#include "model/practice_inputs.h"
#include "textio/list_input.h"

namespace gw::studio {

namespace {

using Kind = RequestValue::Kind;

// "true" and "false", as JSON or as the text of a query.
std::optional<bool> readFlag(const RequestValue& v) {
  // The kind is tested first, so a number or null is refused whatever its text.
  if (v.kind != Kind::Boolean && v.kind != Kind::String) return std::nullopt;
  if (v.text == "true") return true;
  if (v.text == "false") return false;
  return std::nullopt;
}

std::string unknownName(const std::string& name) {
  return "unknown name " + (name.empty() ? std::string("(none)") : name) + "; the names are " +
         std::string(kTypedValueNames) + "; for the criteria profiles " + std::string(kPracticeValueNames) + "; " +
         std::string(kOptionNames) + "; for the title block " + std::string(kTitleFieldNames);
}

bool blank(std::string_view text) { return text.find_first_not_of(kAnswerBlanks) == std::string_view::npos; }

bool digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A field holds one number: the text between its blanks has no separator
// of list input (comma, slash, blank) and no repeat count ("2*7.5"). A
// decimal comma ("1,5", "-0,25") is told apart for its hint.
std::optional<FieldError> moreThanOneNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kAnswerBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  // Only the blanks around the number go: " 3 " becomes "3", while "3 4" keeps its inner blank and
  // is refused.
  const std::string_view inner = text.substr(first, text.find_last_not_of(kAnswerBlanks) - first + 1);
  if (inner.find_first_of(",/* \t") == std::string_view::npos) return std::nullopt;
  std::string_view unsigned_ = inner;
  if (unsigned_.starts_with('-') || unsigned_.starts_with('+')) unsigned_.remove_prefix(1);
  // "-0,25" splits into "0" and "25", both digits, and gets the decimal comma hint; "1,2,3" leaves
  // "2,3" and "1.5,2" leaves "1.5", so both get the plain message.
  const std::size_t comma = unsigned_.find(',');
  if (comma != std::string_view::npos && digits(unsigned_.substr(0, comma)) && digits(unsigned_.substr(comma + 1)))
    return FieldError{"", "one number, with a period as the decimal point: " + std::string(inner), "decimalComma"};
  return FieldError{"", "one number only: " + std::string(inner), "oneNumber"};
}

// A value's text as a number, or the error of its field.
std::optional<FieldError> readFieldValue(std::string_view text, float& into) {
  // Both tests come before the write, so on an error the target keeps what it held.
  const AnswerValue read = readAnswerValue(text);
  // The code hangs on the exact wording of the reader's message: were that reworded, a missing
  // value would be reported as "notNumber".
  if (!read.ok()) return FieldError{"", read.error, read.error == "the value is missing" ? "missing" : "notNumber"};
  if (std::optional<FieldError> many = moreThanOneNumber(text)) return many;
  into = read.value;
  return std::nullopt;
}

}  // namespace

DesignRequest readDesignRequest(const RequestValue& object, const DesignConditions& base,
                                const PracticeInputs& basePractice, std::string_view prefix,
                                const TitleBlock& baseTitle) {
  DesignRequest request;
  request.conditions = base;
  request.options.practice = basePractice;
  request.title = baseTitle;
  for (const RequestValue& item : object.items) {
    const std::string field = std::string(prefix) + item.key;
    // Errors made here carry no code; those passed to failWith keep theirs and only get the field
    // name, which the helpers above leave empty.
    const auto fail = [&](std::string message) { request.errors.push_back({field, std::move(message)}); };
    const auto failWith = [&](FieldError error) {
      error.field = field;
      request.errors.push_back(std::move(error));
    };
    if (item.key == "noHeelTension") {
      if (std::optional<bool> flag = readFlag(item)) request.options.noHeelTension = *flag;
      else fail("give true or false");
      continue;
    }
    if (item.key == "criteria") {
      const std::optional<Criteria> criteria =
          item.kind == Kind::String ? criteriaNamed(item.text) : std::optional<Criteria>();
      if (criteria) request.options.criteria = *criteria;
      else fail("give " + std::string(kCriteriaNames));
      continue;
    }
    if (const TitleField* t = titleField(item.key)) {
      if (item.kind == Kind::Null) request.title.*t->field = "";
      else if (item.kind != Kind::String) fail("give a string or null, not " + std::string(kindName(item.kind)));
      else if (std::string error = setTitleText(request.title, *t, item.text); !error.empty()) fail(error);
      continue;
    }
    if (const PracticeValue* v = practiceValue(item.key)) {
      std::optional<float>& input = request.options.practice.*v->field;
      // Null or a blank takes away an input that the base design gave, whereas a member left out
      // keeps it.
      if (item.kind == Kind::Null || (item.kind == Kind::String && blank(item.text))) {
        input.reset();
        continue;
      }
      if (item.kind != Kind::Number && item.kind != Kind::String) {
        fail("give a number, a string or null, not " + std::string(kindName(item.kind)));
        continue;
      }
      // Read into a local first, so a faulty text leaves the base's input, given or not, as it
      // was.
      float read = 0;
      if (std::optional<FieldError> wrong = readFieldValue(item.text, read)) failWith(std::move(*wrong));
      else input = read;
      continue;
    }
    // Two lookups for two messages: a name that is no design value gets the list of names, while a
    // derived one such as B passes here and is refused by namedTypedValue.
    if (!designValue(item.key)) {
      fail(unknownName(item.key));
      continue;
    }
    const NamedValue named = namedTypedValue(item.key, "set");
    if (!named.value) {
      fail(named.error);
      continue;
    }
    if (item.kind != Kind::Number && item.kind != Kind::String) {
      fail("give a number or a string, not " + std::string(kindName(item.kind)));
      continue;
    }
    // A blank string gets no special treatment here, unlike for a profile input, as a design value
    // cannot be left unset.
    if (std::optional<FieldError> wrong = readFieldValue(item.text, request.conditions.*named.value->field))
      failWith(std::move(*wrong));
  }
  // Checked after the loop because the two members may come in either order.
  if (request.options.noHeelTension && request.options.criteria != Criteria::Classic)
    request.errors.push_back({std::string(prefix) + "noHeelTension",
                              "a rule of the classic checks; a criteria profile checks the ground reaction without "
                              "tension itself"});
  // Also waits for the loop, since it needs the final H along with the profile inputs.
  if (std::string error = residualLevelError(request.options.practice, request.conditions.H); !error.empty())
    request.errors.push_back({std::string(prefix) + "Hr", std::move(error)});
  // Runs even when there are errors, with base values standing in the refused fields, so callers
  // have to ask ok() before they use the design.
  deriveValues(request.conditions);
  return request;
}

}  // namespace gw::studio
