#include "model/input_ranges.h"

#include <cmath>
#include <utility>

namespace gw {

namespace {

bool breaks(RangeRule rule, float v, const DesignConditions& dc) {
  switch (rule) {
    case RangeRule::None: return false;
    case RangeRule::Positive: return !(v > 0.0f);
    case RangeRule::NonNegative: return 0.0f > v;
    case RangeRule::Angle: return !(v > 0.0f) || !(90.0f > v);
    case RangeRule::Coefficient: return 0.0f > v || !(1.0f > v);
    case RangeRule::WaterLevel: return 0.0f > v || (v > 0.0f && v > dc.H);  // no water is never too high
    case RangeRule::EmbankmentSlope: return dc.Ho > 0.0f && !(v > 0.0f);
    case RangeRule::FoundationAngle: return 0.0f > v || v > 45.0f;
    case RangeRule::SoilClass: return !(v == 1.0f || v == 2.0f || v == 3.0f);
  }
  return false;
}

}  // namespace

bool outOfRange(const DesignValue& value, const DesignConditions& dc) {
  if (value.range == RangeRule::None) return false;
  const float v = dc.*value.field;
  return !std::isfinite(v) || breaks(value.range, v, dc);
}

namespace {

// Unrolled over the list, so that each value's field and rule are known
// where it is tested: a study asks this of every design.
template <std::size_t... I>
bool allInRange(const DesignConditions& dc, std::index_sequence<I...>) {
  return ((kAllValues[I].range == RangeRule::None ||
           (std::isfinite(dc.*kAllValues[I].field) && !breaks(kAllValues[I].range, dc.*kAllValues[I].field, dc))) &&
          ...);
}

}  // namespace

bool inputsInRange(const DesignConditions& dc) { return allInRange(dc, std::make_index_sequence<kAllValues.size()>()); }

bool outOfRange(const PracticeValue& value, const PracticeInputs& in, const DesignConditions& dc) {
  const std::optional<float> v = in.*value.field;
  if (!v) return false;  // a default is in its range
  return !std::isfinite(*v) || breaks(value.range, *v, dc);
}

bool inputsInRange(const PracticeInputs& in, const DesignConditions& dc) {
  for (const PracticeValue& v : kPracticeValues)
    if (outOfRange(v, in, dc)) return false;
  return true;
}

}  // namespace gw
