/*
 * Condenses a finished calculation into the few values a study compares, and joins a check's kind
 * and condition keys into its table name.
 */
#include "study/design_outcome.h"

namespace gw {

std::string checkName(CheckId id) {
  std::string name(checkKey(id.kind));
  name += '_';
  name += conditionKey(id.condition);
  return name;
}

DesignOutcome assessDesign(const Calculation& calc) {
  DesignOutcome o;
  const auto& pieces = calc.wall.pieces;
  // Added in extended form and stored once, so no partial sum is rounded to float.
  o.area = store(ext(pieces[0].A) + ext(pieces[1].A) + ext(pieces[2].A));
  o.weight = calc.wall.W;
  o.inputsInRange = calc.inputsInRange;
  o.passed = calc.decision.passed;
  o.governing = calc.governing().id();
  o.margin = calc.decision.ratio;
  return o;
}

}  // namespace gw
