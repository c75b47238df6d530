// The checks table's capacity: it holds every row a design makes under any
// criteria, and a row past it ends the program naming the check.
#include "checks/check_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "design_file/design_file.h"

namespace gw {
namespace {

// The most rows a design makes: the 3 m wall in water with a residual level
// behind it (its rapid drawdown), heel tension asked for, the foundation
// ground given.
std::size_t rowsMade(Criteria criteria) {
  const std::vector<std::string> foundation = {"c_f=5", "phi_f=32", "gamma_f1=18", "gamma_f2=17", "D_f=0.6", "Hr=1"};
  const DesignInput in = readDesignFile(std::string(GW_SOURCE_DIR) + "/examples/retaining_wall_3m.txt", foundation);
  EXPECT_TRUE(in.ok()) << in.error;
  EXPECT_GT(in.conditions.Hw, 0.0f);
  CalculationOptions options;
  options.criteria = criteria;
  options.practice = in.practice;
  options.noHeelTension = true;
  return calculate(in.conditions, options).checkTable.size();
}

TEST(CheckTable, CapacityIsTheMostRowsAnyCriteriaMake) {
  EXPECT_EQ(kClassicRows, rowsMade(Criteria::Classic));
  std::size_t most = 0;
  for (const CriteriaProfile& p : kProfiles) {
    const std::size_t made = rowsMade(p.criteria);
    EXPECT_EQ(kClassicRows + profileRows(p), made) << p.key;
    most = std::max(most, made);
  }
  EXPECT_EQ(most, CheckTable::kCapacity);
}

TEST(CheckTable, RowPastCapacityEndsTheProgramNamingTheCheck) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CheckTable table;
  for (std::size_t i = 0; i < CheckTable::kCapacity; ++i) table.add({});
  ASSERT_EQ(CheckTable::kCapacity, table.size());
  CheckRow row;
  row.condition = CheckCondition::Seismic;
  row.kind = CheckKind::Sliding;
  row.criteria = Criteria::Road;
  EXPECT_DEATH(table.add(row),
               "checks table is full \\([0-9]+ rows\\): no room for the road check sliding of the "
               "seismic condition");
  EXPECT_DEATH(table.append({CheckCondition::LargeEarthquake, CheckKind::BodyTension}, Criteria::Residential),
               "no room for the residential check bodyTension of the largeEarthquake condition");
}

// The one rule of a row's verdict (the ※ of a printed O,K that is not
// sound), and the relation each verdict shows for each relation asked.
TEST(CheckTable, VerdictOfARow) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    bool evaluated, printedPassed, passed;
    float ratio;
    RowVerdict want;
  };
  const Case cases[] = {
      {false, false, false, kNaN, RowVerdict::NotEvaluated},
      {true, false, false, 1.3f, RowVerdict::Fail},
      {true, false, false, kInf, RowVerdict::Fail},
      {true, true, true, 0.5f, RowVerdict::Pass},
      {true, true, true, 0.0f, RowVerdict::Pass},
      {true, true, true, 1.0f, RowVerdict::Pass},          // a limit reached, where it may be (<=, >=)
      {true, true, false, 1.4f, RowVerdict::PrintedOnly},  // e < B/6 printed, |e| beyond it
      {true, true, true, -0.2f, RowVerdict::PrintedOnly},  // a heel reaction below zero
      {true, true, false, 0.5f, RowVerdict::PrintedOnly},  // an input outside its physical range
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.want, rowVerdict(c.evaluated, c.printedPassed, c.passed, c.ratio))
        << c.evaluated << c.printedPassed << c.passed << " " << c.ratio;

  struct Shown {
    Relation relation;
    std::string_view held, broken;
  };
  for (const Shown& s : {Shown{Relation::Less, "<", ">"}, Shown{Relation::Greater, ">", "<"},
                         Shown{Relation::LessOrEqual, "≦", ">"}, Shown{Relation::GreaterOrEqual, "≧", "<"}}) {
    EXPECT_EQ(s.held, shownRelation(s.relation, RowVerdict::Pass));
    EXPECT_EQ(s.held, shownRelation(s.relation, RowVerdict::PrintedOnly));
    EXPECT_EQ(s.broken, shownRelation(s.relation, RowVerdict::Fail));
    EXPECT_EQ("", shownRelation(s.relation, RowVerdict::NotEvaluated));
  }
}

}  // namespace
}  // namespace gw
