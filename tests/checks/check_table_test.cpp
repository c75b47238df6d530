// The checks table's capacity: it holds every row a design makes under any
// criteria, and a row past it ends the program naming the check.
#include "checks/check_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "design_file/design_file.h"

namespace gw {
namespace {

// The most rows a design makes: the 3 m wall in water, heel tension asked
// for, the foundation ground given.
std::size_t rowsMade(Criteria criteria) {
  const std::vector<std::string> foundation = {"c_f=5", "phi_f=32", "gamma_f1=18", "gamma_f2=17", "D_f=0.6"};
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
  EXPECT_DEATH(table.add(row), "checks table is full \\([0-9]+ rows\\): no room for the road check sliding of the "
                               "seismic condition");
  EXPECT_DEATH(table.append({CheckCondition::LargeEarthquake, CheckKind::BodyTension}, Criteria::Residential),
               "no room for the residential check bodyTension of the largeEarthquake condition");
}

}  // namespace
}  // namespace gw
