/*
 * Turns the JSON tree of a study request into the base design, the grid and the objective. The
 * members are taken in the order they come, and errors are collected rather than thrown, so one
 * answer can mark several fields. The ranges are parsed after that, and the grid is planned only
 * if nothing has failed so far. A caller must ask ok() before using the grid, since every early
 * return leaves it unset.
 */
#include "studio/study_request.h"

namespace gw::studio {

using Kind = RequestValue::Kind;

StudyRequest readStudyRequest(const RequestValue& body, const DesignConditions& start,
                              const PracticeInputs& startPractice) {
  StudyRequest study;
  study.base = start;
  study.options.practice = startPractice;
  const auto fail = [&](std::string field, std::string message, std::string code = "") {
    study.errors.push_back({std::move(field), std::move(message), std::move(code)});
  };
  const RequestValue* vary = nullptr;
  // Tells a "vary" of the wrong kind from one not given, as vary is null for both.
  bool varyGiven = false;
  for (const RequestValue& item : body.items) {
    if (item.key == "design") {
      if (item.kind != Kind::Object) {
        fail("design", "give an object of design values, not " + std::string(kindName(item.kind)));
        continue;
      }
      DesignRequest design = readDesignRequest(item, start, startPractice, "design.");
      study.base = design.conditions;
      study.options = design.options;
      study.errors.insert(study.errors.end(), design.errors.begin(), design.errors.end());
      // Asked only once the design has been read without errors; each missing input then becomes
      // an error on its own field.
      if (design.ok() && design.options.criteria != Criteria::Classic)
        for (const PracticeValue* v : missingInputs(design.options.practice))
          fail("design." + std::string(v->name),
               "the " + std::string(criteriaKey(design.options.criteria)) +
                   " criteria need the foundation ground for their bearing-capacity check: give " +
                   std::string(v->name) + " (" + std::string(v->description) + ")",
               "needed");
    } else if (item.key == "vary") {
      varyGiven = true;
      if (item.kind == Kind::Object) vary = &item;
      else fail("vary", "give an object of ranges, {\"B1\": \"0.2:2:0.05\"}, not " + std::string(kindName(item.kind)));
    } else if (item.key == "objective") {
      if (item.kind == Kind::String && item.text == "area") study.objective = Objective::Area;
      else if (item.kind == Kind::String && item.text == "weight") study.objective = Objective::Weight;
      else fail("objective", "give \"area\" or \"weight\"");
    } else {
      fail(item.key, "unknown name " + item.key + "; the names are design, vary and objective");
    }
  }
  if (vary == nullptr || vary->items.empty()) {
    // {"vary": {}} and no "vary" at all get this message. {"vary": 5} does not, because the loop
    // has already reported its kind.
    if (vary != nullptr || !varyGiven) fail("vary", "give the design values to vary, {\"B1\": \"0.2:2:0.05\"}");
    return study;
  }

  std::vector<VaryRange> ranges;
  for (const RequestValue& range : vary->items) {
    const std::string field = "vary." + range.key;
    if (range.kind != Kind::String) {
      fail(field, "give the range as a string FROM:TO:STEP, not " + std::string(kindName(range.kind)));
      continue;
    }
    // Joins name and range into the form parseVary takes: "B1=0.2:2:0.05".
    VaryParse parsed = parseVary(range.key + "=" + range.text);
    if (parsed.ok()) ranges.push_back(std::move(parsed.range));
    else fail(field, parsed.error, "range");
  }
  // Stops on any error so far, the design's included: a range that failed is not in the list, and
  // a grid without it would be another study.
  if (!study.ok()) return study;
  // The limit is on the product of the axes: 37 values of B1 from 0.2:2:0.05 and 31 of B3 from
  // 0:1.5:0.05 are 1147 designs.
  GridPlan plan = planGrid(ranges, kMostStudyDesigns, "");
  if (!plan.ok()) {
    fail("vary", plan.error, "tooMany");
    return study;
  }
  study.grid = std::move(plan.grid);
  return study;
}

}  // namespace gw::studio
