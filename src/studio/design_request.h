// A design as a request to the studio gives it: the 17 design values by
// their names, each a JSON number or a string read exactly as the dialogue
// reads a typed answer ("1.5D2" is 150), and what the calculation is asked
// beyond them. The one place where a request becomes a design, for the API
// and the page alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculation/calculation.h"
#include "model/design_conditions.h"
#include "studio/request_value.h"

namespace gw::studio {

// What is wrong with one field of a request: "B3", "the value is not a
// number: Bad real number".
struct FieldError {
  std::string field;
  std::string message;
};

struct DesignRequest {
  DesignConditions conditions;  // the values, the derived ones formed
  CalculationOptions options;
  std::vector<FieldError> errors;  // every field that is wrong, in the order given
  bool ok() const { return errors.empty(); }
};

// The names a design request takes besides the design values.
inline constexpr std::string_view kOptionNames = "noHeelTension";

// The members of `object` as a design: the design values it names (a number
// or a string each), the options ("noHeelTension": true or false, or those
// words as a string); the values it does not name are those of `base`.
// `prefix` goes before each field's name in the errors ("design." in a
// study). Unknown names, derived values (B, N1, N2, Ho_H) and values that
// are not numbers are errors.
DesignRequest readDesignRequest(const RequestValue& object, const DesignConditions& base, std::string_view prefix = "");

}  // namespace gw::studio
