// The one description of the checks against what is spelled elsewhere: the
// JSON schema's enums and the design chart's styles.
#include "model/check_words.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/criteria_profiles.h"
#include "practice/practice_checks.h"
#include "study/design_chart.h"

namespace gw {
namespace {

// Reads the schema from the source tree, not from a copy beside the test program. If the file
// cannot be read the text is empty, and parse throws, which fails the test.
nlohmann::json schemaDefs() {
  std::ifstream in(std::string(GW_SOURCE_DIR) + "/docs/result.schema.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str())["$defs"];
}

// Returns the words of one enum in the schema's order. A null entry, which lets a value be absent,
// is no word and is left out. `name` must exist in `defs`, as operator[] on a const json cannot
// add it.
std::vector<std::string> enumOf(const nlohmann::json& defs, const char* name) {
  std::vector<std::string> keys;
  for (const auto& v : defs[name]["enum"])
    if (!v.is_null()) keys.push_back(v.get<std::string>());
  return keys;
}

// Whole vectors are compared, so the schema must list the words in the order of the tables, not
// merely contain them.
TEST(CheckWords, SchemaEnumsAreTheWords) {
  const nlohmann::json defs = schemaDefs();
  std::vector<std::string> kinds, conditions, verdicts, outcomes, shown;
  for (const CheckWords& w : kCheckWords) kinds.emplace_back(w.key);
  // The cast needs the enum's values to run from 0 without gaps up to kCheckConditions.
  for (std::size_t c = 0; c < kCheckConditions; ++c)
    conditions.emplace_back(conditionKey(static_cast<CheckCondition>(c)));
  for (const VerdictWords& v : kVerdictWords) verdicts.emplace_back(v.key);
  for (Outcome o : {Outcome::Pass, Outcome::Fail, Outcome::Incomplete}) outcomes.emplace_back(outcomeKey(o));
  // Gathers both signs of each relation, keeping the first appearance of a sign that several
  // share.
  for (const RelationWords& r : kRelationWords)
    for (std::string_view s : {r.held, r.broken})
      if (std::find(shown.begin(), shown.end(), s) == shown.end()) shown.emplace_back(s);
  EXPECT_EQ(kinds, enumOf(defs, "checkKind"));
  EXPECT_EQ(conditions, enumOf(defs, "checkCondition"));
  EXPECT_EQ(verdicts, enumOf(defs, "rowVerdict"));
  EXPECT_EQ(shown, enumOf(defs, "shownRelation"));
  std::vector<std::string> outcome;
  // Read without enumOf, so a null in this enum would throw instead of being skipped.
  for (const auto& v : defs["practiceOutcome"]["enum"]) outcome.push_back(v.get<std::string>());
  EXPECT_EQ(outcomes, outcome);
  std::vector<std::string> cases;
  for (const auto& v : defs["waterCase"]["properties"]["case"]["enum"]) cases.push_back(v.get<std::string>());
  // The water cases are spelled out by hand, so a new one must be added here as well as in the
  // schema.
  EXPECT_EQ((std::vector<std::string>{
                std::string(waterCaseKey(WaterCase::None)), std::string(waterCaseKey(WaterCase::Front)),
                std::string(waterCaseKey(WaterCase::Back)), std::string(waterCaseKey(WaterCase::Drawdown))}),
            cases);
}

// The chart colours every check that can govern: the classic ones (heel
// tension where a study asks for it) and every check of every profile.
TEST(CheckWords, EveryCheckAnyCriteriaMakeHasAChartStyle) {
  // Buoyancy is listed apart because it is wanted for the normal condition alone; the loop pairs
  // its five kinds with both conditions, giving 11 ids in all.
  std::vector<CheckId> ids = {{CheckCondition::Normal, CheckKind::Buoyancy}};
  for (CheckCondition c : {CheckCondition::Normal, CheckCondition::Seismic})
    for (CheckKind k :
         {CheckKind::Overturning, CheckKind::Sliding, CheckKind::Toe, CheckKind::Heel, CheckKind::HeelTension})
      ids.push_back({c, k});
  // A profile may repeat an id already listed, which merely looks up the same style twice.
  for (const CriteriaProfile& p : kProfiles)
    for (const CheckId& id : profileChecks(p)) ids.push_back(id);
  for (const CheckId& id : ids)
    EXPECT_TRUE(hasChartStyle(id)) << checkKey(id.kind) << " " << conditionKey(id.condition);
}

}  // namespace
}  // namespace gw
