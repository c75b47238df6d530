// Projects of many sections: each section is the design its values give,
// read by the dialogue's own reader, and every fault in the file is named
// with its line and section.
#include "project/project_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "model/design_values.h"
#include "support/program_run.h"

namespace gw {
namespace {

using gw::testing::sourcePath;

// The 17 values of a project without an answers file.
constexpr std::string_view kShared = R"(
[shared]
gamma_d = 18
phi = 30
mu = 0.6
C = 0
Qa = 200
Qae = 300
gamma_c = 23
q = 10
KH = 0.15
B3 = 0
Hw = 0
L = 0
N = 1.5
Ho = 0
c_f = 5
)";

std::string withSections(std::string_view sections) {
  return "criteria = \"road\"\n" + std::string(kShared) + std::string(sections);
}

// Compares bit patterns, not values: 0.0 and -0.0 count as different, and a NaN equals itself when
// its bits agree. Practice inputs such as c_f lie outside DesignConditions, so a test must check
// them separately.
bool sameDesign(const DesignConditions& a, const DesignConditions& b) {
  for (const DesignValue& v : kTypedValues)
    if (std::bit_cast<std::uint32_t>(a.*v.field) != std::bit_cast<std::uint32_t>(b.*v.field)) return false;
  // The loop covers only kTypedValues, so B is compared on its own.
  return std::bit_cast<std::uint32_t>(a.B) == std::bit_cast<std::uint32_t>(b.B);
}

TEST(ProjectFile, EachValueIsTheFloatOfTheSameTextTyped) {
  // 2.55 and 0.1 have no exact float: the dialogue's reader decides their
  // bits; "1.5D-1" is a form only the dialogue knows.
  const Project p = parseProject("site.toml", withSections(R"(
[[section]]
name = "No.1"
station = "No.3+2.5"
H = 2.55
B1 = 0.1
B2 = "1.5D-1"
)"),
                                 "");
  ASSERT_TRUE(p.ok()) << p.error;
  // Stops the test here on a wrong count, since the lines below index sections[0].
  ASSERT_EQ(p.sections.size(), 1u);
  EXPECT_EQ(p.criteria, Criteria::Road);
  EXPECT_EQ(p.sections[0].station, "No.3+2.5");
  // The same design as typed answers, one per line in a fixed order: 2.55, 0.1 and 1.5D-1 stand
  // tenth to twelfth, between the shared 0.15 and the zeros.
  const DesignInput typed =
      parseDesign("typed", "18\n30\n0.6\n0\n200\n300\n23\n10\n0.15\n2.55\n0.1\n1.5D-1\n0\n0\n0\n1.5\n0\n0\n");
  ASSERT_TRUE(typed.ok()) << typed.error;
  EXPECT_TRUE(sameDesign(p.sections[0].design.conditions, typed.conditions));
  // c_f is given only under [shared], so this also shows that a shared practice input reaches the
  // section.
  EXPECT_EQ(p.sections[0].design.practice.c_f, 5.0f);
}

TEST(ProjectFile, TheExampleReadsItsFiveSectionsAsTheirOwnDesigns) {
  const Project p = readProject(sourcePath("examples/project/site.toml"));
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.sections.size(), 5u);
  EXPECT_EQ(p.title.project, "市道 東町線 道路改良工事 擁壁工");
  EXPECT_EQ(p.title.checker, "照査 次郎");
  // The fifth section is its own answers file: the shared values are for the others.
  const DesignInput own = readDesignFile(sourcePath("examples/project/high_section.txt"));
  ASSERT_TRUE(own.ok()) << own.error;
  EXPECT_EQ(p.sections[4].name, "No.5");
  EXPECT_TRUE(sameDesign(p.sections[4].design.conditions, own.conditions));
  EXPECT_EQ(p.sections[2].design.conditions.H, 3.0f);
}

TEST(ProjectFile, FaultsAreNamedWithTheirLineAndSection) {
  struct Case {
    std::string text;
    // A fragment of the message. Where it leaves out the site.toml prefix, the line number is not
    // checked; the unclosed quote checks the position alone.
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"title = \"x\"\n", "site.toml:1: unknown name title; the names are project, author"},
      {"criteria = \"bridge\"\n", "site.toml:1: criteria: give classic, road, residential"},
      {withSections("[[section]]\nname = \"A\"\nH = 3\nB1 = 0.5\nB2 = 0.4\nHx = 1\n"),
       "site.toml:24: section A: Hx=1: unknown name Hx; the names are gamma_d"},
      {withSections("[[section]]\nname = \"A\"\nH = 0x10\n"),
       "site.toml:21: section A: H = 0x10: write the number as a decimal"},
      {withSections("[[section]]\nname = \"A\"\nH = 1_000\n"), "section A: H = 1_000: write the number as a decimal"},
      {withSections("[[section]]\nname = \"A\"\nH = \"abc\"\n"),
       "site.toml:21: section A: H=abc: the value is not a number"},
      {withSections("[[section]]\nname = \"A\"\nH = true\n"), "section A: H: give a number, or a text in quotes"},
      {withSections("[[section]]\nname = \"A\"\nH = 3\n"),
       "site.toml:19: section A: no answers file (design = \"...\"), and these values are not given: B1, B2"},
      {withSections("[[section]]\nstation = \"1\"\n"), "site.toml:19: section #1: give the section a name"},
      {withSections("[[section]]\nname = \"A\"\nH = 3\nB1 = 0.5\nB2 = 0.4\n[[section]]\nname = \"A\"\nH = 3\n"),
       "site.toml:24: section A: the name is the same as the section's at line 19"},
      {withSections("[[section]]\nname = \"A\"\ndesign = \"missing.txt\"\n"), "section A: missing.txt: No such file"},
      {withSections(""), "no sections: give each as [[section]] with its name"},
      {"project = \"x\"\nauthor = 5\n[[section]]\nname=\"A\"\n", "site.toml:2: author: give a text in quotes"},
      {"project = \"x\n", "site.toml:1: "},
  };
  for (const Case& c : cases) {
    const Project p = parseProject("site.toml", c.text, "");
    // EXPECT rather than ASSERT, so one failing case does not hide the ones after it.
    EXPECT_FALSE(p.ok()) << c.text;
    EXPECT_NE(p.error.find(c.expected), std::string::npos) << p.error << "\nexpected: " << c.expected;
    // A project with a fault hands over no sections, not even those read before the fault, as with
    // the duplicate name.
    EXPECT_TRUE(p.sections.empty());
  }
}

}  // namespace
}  // namespace gw
