// A project written and read again is the same project: the title block,
// the criteria, and every section's values with the same float bits, the
// shared ones once under [shared].
#include "project/project_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "model/derived_values.h"
#include "model/design_values.h"
#include "model/practice_inputs.h"
#include "support/program_run.h"
#include "textio/list_input.h"

namespace gw {
namespace {

using gw::testing::sourcePath;

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

void expectSameProject(const Project& want, const Project& got) {
  EXPECT_EQ(want.title.project, got.title.project);
  EXPECT_EQ(want.title.author, got.title.author);
  EXPECT_EQ(want.title.checker, got.title.checker);
  EXPECT_EQ(want.title.date, got.title.date);
  EXPECT_EQ(want.criteria, got.criteria);
  ASSERT_EQ(want.sections.size(), got.sections.size());
  for (std::size_t i = 0; i < want.sections.size(); ++i) {
    const ProjectSection &a = want.sections[i], &b = got.sections[i];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.station, b.station);
    for (const DesignValue& v : kTypedValues)
      EXPECT_EQ(bits(a.design.conditions.*v.field), bits(b.design.conditions.*v.field)) << a.name << " " << v.name;
    EXPECT_EQ(bits(a.design.conditions.B), bits(b.design.conditions.B)) << a.name;
    for (const PracticeValue& v : kPracticeValues) {
      ASSERT_EQ((a.design.practice.*v.field).has_value(), (b.design.practice.*v.field).has_value()) << v.name;
      if (a.design.practice.*v.field) {
        EXPECT_EQ(bits(*(a.design.practice.*v.field)), bits(*(b.design.practice.*v.field))) << a.name << " " << v.name;
      }
    }
  }
}

// The example project, one of whose sections is its own answers file,
// written out whole: the copy reads as the same five designs.
TEST(ProjectWriter, TheExampleReadsBackBitForBit) {
  const Project site = readProject(sourcePath("examples/project/site.toml"));
  ASSERT_TRUE(site.ok()) << site.error;
  const std::string text = projectFileText(site, "a copy\nof the example");
  EXPECT_TRUE(text.starts_with("# a copy\n# of the example\nproject = \"市道 東町線 道路改良工事 擁壁工\"\n")) << text;
  const Project copy = parseProject("copy.toml", text, "");
  ASSERT_TRUE(copy.ok()) << copy.error << "\n" << text;
  expectSameProject(site, copy);
  // What every section shares is written once.
  EXPECT_NE(std::string::npos, text.find("[shared]\ngamma_d = 18\nphi = 30\n")) << text;
  EXPECT_EQ(std::string::npos, text.find("\nphi = 30\n", text.find("[[section]]"))) << text;
}

// Values without an exact float, and at the ends of its range, in the
// texts the dialogue's reader reads back to the same bits; a title with
// quotes and a backslash.
TEST(ProjectWriter, ValuesOfEveryKindReadBack) {
  Project p;
  p.title.project = "県道 \"東\" 線 \\ 第2工区";
  p.criteria = Criteria::Residential;
  const char* heights[] = {"2.55", "0.1", "1e-5", "123456.78", "3.4028235e38", "1.4e-45"};
  for (const char* h : heights) {
    ProjectSection s;
    s.name = std::string("H=") + h;
    s.station = "No." + std::string(h);
    s.design.conditions.H = parseListReal(h).value;
    s.design.conditions.B1 = parseListReal("0.35").value;
    s.design.conditions.B2 = 0.5f;
    s.design.conditions.phi = 30;
    s.design.practice.D_f = parseListReal(h).value;
    s.design.practice.c_f = 5;
    deriveValues(s.design.conditions);
    p.sections.push_back(std::move(s));
  }
  const std::string text = projectFileText(p);
  const Project copy = parseProject("copy.toml", text, "");
  ASSERT_TRUE(copy.ok()) << copy.error << "\n" << text;
  expectSameProject(p, copy);
  EXPECT_TRUE(text.starts_with("project = \"県道 \\\"東\\\" 線 \\\\ 第2工区\"\ncriteria = \"residential\"\n")) << text;
}

}  // namespace
}  // namespace gw
