// A design as a request to the studio gives it: the 17 design values by
// their names, each a JSON number or a string read exactly as the dialogue
// reads a typed answer ("1.5D2" is 150), the criteria and the inputs of the
// criteria profiles by their names as gravity-wall-report takes them, and
// what the calculation is asked beyond them. The one place where a request
// becomes a design, for the API and the page alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculation/calculation.h"
#include "model/design_conditions.h"
#include "model/title_block.h"
#include "studio/request_value.h"

namespace gw::studio {

// What is wrong with one field of a request: "B3", "the value is not a
// number: Bad real number", and the kind of fault as a word a page can put
// in its own language: "notNumber", "missing", "oneNumber" ("3 4", "2*7.5"),
// "decimalComma" ("1,5"), "needed", "range", "twice"; "" for the faults of a
// script (unknown names, values of the wrong JSON kind).
struct FieldError {
  std::string field;
  std::string message;
  std::string code = "";
};

struct DesignRequest {
  DesignConditions conditions;     // the values, the derived ones formed
  CalculationOptions options;      // the criteria, the profile inputs, noHeelTension
  TitleBlock title;                // the texts of the report's title block
  std::vector<FieldError> errors;  // every field that is wrong, in the order given
  bool ok() const { return errors.empty(); }
};

// The names a design request takes besides the design values and the
// profile inputs.
inline constexpr std::string_view kOptionNames = "criteria, noHeelTension";

// The members of `object` as a design: the design values it names (a number
// or a string each, a string holding one number: "1.5D2" and " 3 " are one,
// "1,5", "3 4", "1/5" and "2*7.5" are refused, where the dialogue would
// read the first item and drop the rest without a word); the profile inputs it names (gamma_w, KH_large, c_f,
// phi_f, gamma_f1, gamma_f2, D_f: a number or a string each, or null or a
// blank string for one not given, which takes its default or leaves the
// checks that need it unevaluated); "criteria" ("classic", "road" or
// "residential"; classic when not named) and "noHeelTension" (true or
// false, or those words as a string; a rule of the classic checks alone).
// The design values and profile inputs it does not name are those of
// `base`. `prefix` goes before each field's name in the errors ("design."
// in a study). Unknown names, derived values (B, N1, N2, Ho_H) and values
// that are not numbers are errors. The texts of the title block (project,
// section_name, station, author, checker, date) are strings, or null for
// none, read as an answers file reads them (blanks around dropped, control
// characters refused); those not named are `baseTitle`'s.
DesignRequest readDesignRequest(const RequestValue& object, const DesignConditions& base,
                                const PracticeInputs& basePractice = {}, std::string_view prefix = "",
                                const TitleBlock& baseTitle = {});

}  // namespace gw::studio
