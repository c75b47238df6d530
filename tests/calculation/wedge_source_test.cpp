// What a calculation asks of its source of trial wedge searches: the wall's
// search under each seismic coefficient its criteria use, and the parts
// above the body's sections, but never the base joint, whose part is the
// wall and takes the wall's own search from whichever source.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calculation/calculation.h"
#include "design_file/design_file.h"
#include "model/check_words.h"
#include "support/program_run.h"

namespace gw {
namespace {

// Makes every search afresh and notes what it was asked.
class CountingSource final : public WedgeSource {
 public:
  void searchWall(SeismicCoefficient kh, const WedgeInputs& in, float B, WedgeSearch& out) override {
    ++walls[kh];
    fresh_.searchWall(kh, in, B, out);
  }
  WedgeResult searchPart(SeismicCoefficient kh, std::size_t section, const WedgeInputs& in, float b) override {
    ++parts[{kh, section}];
    return fresh_.searchPart(kh, section, in, b);
  }
  WedgeResult searchWet(SeismicCoefficient kh, std::size_t part, const WedgeInputs& in, float b) override {
    ++wet[{kh, part}];
    return fresh_.searchWet(kh, part, in, b);
  }
  std::map<SeismicCoefficient, int> walls;
  std::map<std::pair<SeismicCoefficient, std::size_t>, int> parts;
  std::map<std::pair<SeismicCoefficient, std::size_t>, int> wet;

 private:
  FreshSearches fresh_;
};

TEST(WedgeSource, TheCriteriaDecideWhatIsAskedAndTheBaseJointTakesTheWallsSearch) {
  const DesignInput d = readDesignFile(
      gw::testing::sourcePath("examples/retaining_wall_3m.txt"),
      std::vector<std::string>{"c_f=5", "phi_f=32", "gamma_f1=18", "gamma_f2=17", "D_f=0.6", "sigma_ck=21"});
  ASSERT_TRUE(d.ok()) << d.error;
  for (Criteria criteria : {Criteria::Classic, Criteria::Road, Criteria::Residential}) {
    const CalculationOptions options{false, criteria, d.practice};
    CountingSource source;
    Calculation calc;
    calculate(calc, d.conditions, options, source);
    const std::string what(criteriaKey(criteria));

    const bool large = needsLargeEarthquake(options);
    EXPECT_EQ(source.walls.size(), large ? 3u : 2u) << what;
    for (const auto& [kh, asked] : source.walls) EXPECT_EQ(asked, 1) << what;

    std::size_t expectedParts = 0;
    for (SeismicCoefficient kh : {SeismicCoefficient::None, SeismicCoefficient::Typed, SeismicCoefficient::KH_large}) {
      if (!needsSectionSearches(options, kh)) continue;
      expectedParts += kBodySections - 1;
      const auto index = static_cast<std::size_t>(kh);
      const WedgeSearch& wall = kh == SeismicCoefficient::None    ? calc.normal.wedge
                                : kh == SeismicCoefficient::Typed ? calc.seismic.wedge
                                                                  : calc.largeEarthquake;
      EXPECT_EQ(source.parts.count({kh, kBodySections - 1}), 0u) << what;
      EXPECT_EQ(calc.sectionThrusts[index][kBodySections - 1].Pa, wall.result.Pa) << what;
    }
    EXPECT_EQ(source.parts.size(), expectedParts) << what;
    if (criteria != Criteria::Classic) { EXPECT_GT(expectedParts, 0u) << what; }
  }
}

// With front water the wet searches are asked of the same source, the wall's
// under kWholeWall; the base joint's part takes the wall's there too.
TEST(WedgeSource, TheWetSearchesAreAskedOfTheSameSourceAndTheBaseJointTakesTheWalls) {
  const DesignInput d = readDesignFile(
      gw::testing::sourcePath("examples/retaining_wall_3m.txt"),
      std::vector<std::string>{"Hw=1.5", "c_f=5", "phi_f=32", "gamma_f1=18", "gamma_f2=17", "D_f=0.6", "sigma_ck=21"});
  ASSERT_TRUE(d.ok()) << d.error;
  for (Criteria criteria : {Criteria::Classic, Criteria::Road, Criteria::Residential}) {
    const CalculationOptions options{false, criteria, d.practice};
    CountingSource source;
    Calculation calc;
    calculate(calc, d.conditions, options, source);
    const std::string what(criteriaKey(criteria));
    if (criteria == Criteria::Classic) {
      EXPECT_TRUE(source.wet.empty()) << what;
      continue;
    }
    EXPECT_GT(source.wet.count({SeismicCoefficient::None, kWholeWall}), 0u) << what;
    for (const auto& [key, asked] : source.wet) EXPECT_NE(key.second, kBodySections - 1) << what;
  }
}

}  // namespace
}  // namespace gw
