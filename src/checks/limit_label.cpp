/*
 * Builds the printed name of a limit from the same tables that hold the limit's data, so a changed
 * divisor or design value shows in the label too. limitLabel picks the classic or profile entry
 * for the condition, and valueName and over turn its field or divisor into text. An empty string
 * means that the limit has no name.
 */
#include "checks/limit_label.h"

#include "model/classic_limits.h"
#include "model/criteria_profiles.h"
#include "model/design_values.h"

namespace gw {

namespace {

// "Qa": the name of the design value an allowable pressure is.
std::string valueName(float DesignConditions::*field) {
  // Fields are compared as member pointers, so the name belongs to the field itself, whatever
  // number it holds.
  for (const DesignValue& v : kTypedValues)
    if (v.field == field) return std::string(v.name);
  return "";
}

// "B/6", "q_u/3"; "q_u" for a factor of 1.
std::string over(std::string_view what, float divisor) {
  // The cast drops any fraction, so the label fits whole divisors: 6.0f gives "B/6".
  if (divisor == 1.0f) return std::string(what);
  return std::string(what) + "/" + std::to_string(static_cast<int>(divisor));
}

const ProfileCondition* profileCondition(Criteria criteria, CheckCondition condition) {
  const CriteriaProfile* p = criteriaProfile(criteria);
  if (p == nullptr) return nullptr;
  for (const ProfileCondition& c : p->conditions)
    if (c.condition == condition) return &c;
  return nullptr;
}

}  // namespace

std::string limitLabel(Criteria criteria, CheckCondition condition, CheckKind kind) {
  if (criteria == Criteria::Classic) {
    const ClassicLimits& limits = kClassicLimits[condition == CheckCondition::Normal ? 0 : 1];
    switch (kind) {
      case CheckKind::Overturning: return over("B", limits.eDivisor);
      case CheckKind::Toe:
      case CheckKind::Heel: return valueName(limits.Qallow);
      default: return "";
    }
  }
  const ProfileCondition* c = profileCondition(criteria, condition);
  if (c == nullptr) return "";
  switch (kind) {
    case CheckKind::Eccentricity: return over("B", c->eDivisor);
    case CheckKind::GroundReaction: return c->Qallow == nullptr ? "" : valueName(c->Qallow);
    case CheckKind::BearingCapacity:
      // A condition was found above, so criteriaProfile is not null here.
      return over(criteriaProfile(criteria)->bearing == BearingForm::TotalLoad ? "Qu" : "q_u", c->bearingFactor);
    case CheckKind::BodyCompression: return "σca";
    case CheckKind::BodyTension: return "σta";
    case CheckKind::Embedment: return "Df,min";
    default: return "";
  }
}

}  // namespace gw
