// A project written and read back is the same project, bit for bit: every
// section's design values, profile inputs and title block, its name and
// station, the project's title block and criteria.
#include "project/project_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "design_file/design_file.h"
#include "model/derived_values.h"
#include "model/design_values.h"
#include "model/practice_inputs.h"
#include "support/float_values.h"
#include "support/program_run.h"
#include "textio/list_input.h"

namespace gw {
namespace {

using gw::testing::bitsOf;

using gw::testing::sourcePath;

// Every difference between two projects, one line each.
std::string differences(const Project& a, const Project& b) {
  std::string d;
  if (a.criteria != b.criteria) d += "criteria\n";
  for (const TitleField& f : kTitleFields)
    if (a.title.*f.field != b.title.*f.field) d += "title " + std::string(f.name) + "\n";
  if (a.sections.size() != b.sections.size()) return d + "the number of sections\n";
  for (std::size_t i = 0; i < a.sections.size(); ++i) {
    const ProjectSection& s = a.sections[i];
    const ProjectSection& t = b.sections[i];
    const std::string at = "section " + s.name + ": ";
    if (s.name != t.name || s.station != t.station) d += at + "name or station\n";
    for (const DesignValue& v : kAllValues)
      if (bitsOf(s.design.conditions.*v.field) != bitsOf(t.design.conditions.*v.field))
        d += at + std::string(v.name) + "\n";
    for (const PracticeValue& v : kPracticeValues) {
      const std::optional<float>& x = s.design.practice.*v.field;
      const std::optional<float>& y = t.design.practice.*v.field;
      if (x.has_value() != y.has_value() || (x && bitsOf(*x) != bitsOf(*y))) d += at + std::string(v.name) + "\n";
    }
    for (const TitleField& f : kTitleFields)
      if (s.design.title.*f.field != t.design.title.*f.field) d += at + "title " + std::string(f.name) + "\n";
  }
  return d;
}

Project readBack(const std::string& text) {
  const Project p = parseProject("written.toml", text, std::span<const ProjectFileText>{});
  EXPECT_TRUE(p.ok()) << p.error << "\n" << text;
  return p;
}

TEST(ProjectWriter, TheExampleWithAChangedSectionReadsBackBitForBit) {
  Project p = readProject(sourcePath("examples/project/site.toml"));
  ASSERT_TRUE(p.ok()) << p.error;
  // Values without an exact float, one changed section, one read from its
  // own file, a profile input only one section holds.
  DesignInput& changed = p.sections[2].design;
  ASSERT_EQ(applyOverride(changed, "B1=0.55"), "");
  ASSERT_EQ(applyOverride(changed, "H=3.1D0"), "");
  ASSERT_EQ(applyOverride(changed, "sigma_ck=21.3"), "");
  deriveValues(changed.conditions);
  const std::vector<std::string> inFull = {"No.3", "No.5"};
  const std::string text = projectFileText(p, inFull);
  const Project back = readBack(text);
  EXPECT_EQ(differences(p, back), "") << text;
  EXPECT_EQ(text.find("design ="), std::string::npos) << "a written project stands alone";
  // Written again, it is the same text.
  EXPECT_EQ(projectFileText(back, inFull), text);
}

TEST(ProjectWriter, AwkwardProjectsReadBackBitForBit) {
  const std::string values =
      "gamma_d = 18\nphi = 30\nmu = 0.6\nC = 0\nQa = 200\nQae = 300\ngamma_c = 23\nq = 10\nKH = 0.15\n"
      "B3 = 0\nHw = 0\nL = 0\nN = 1.5\nHo = 0\n";
  const std::vector<std::string> projects = {
      // No title, classic criteria, names and texts that need escapes, tiny and large values.
      "[shared]\n" + values +
          "[[section]]\nname = \"A \\\"1\\\" \\\\ 擁壁\"\nH = 1e-7\nB1 = 123456789\nB2 = -0.0\nauthor = \"X\"\n"
          "[[section]]\nname = \"B\"\nstation = \"No.1+2.5\"\nH = 2.55\nB1 = 0.1\nB2 = 0.3\nc_f = 5\n",
      // Every section in full from the shared values.
      "criteria = \"residential\"\ndate = \"2026-12-18\"\n[shared]\n" + values +
          "phi_f = 30\n[[section]]\nname = \"A\"\nH = 3\nB1 = 0.7\nB2 = 0.5\n",
  };
  for (const std::string& source : projects) {
    const Project p = readBack(source);
    for (const std::vector<std::string>& inFull : {std::vector<std::string>{}, std::vector<std::string>{"A"}}) {
      const std::string text = projectFileText(p, inFull);
      EXPECT_EQ(differences(p, readBack(text)), "") << source << "\n---\n" << text;
    }
  }
}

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
      EXPECT_EQ(bitsOf(a.design.conditions.*v.field), bitsOf(b.design.conditions.*v.field)) << a.name << " " << v.name;
    EXPECT_EQ(bitsOf(a.design.conditions.B), bitsOf(b.design.conditions.B)) << a.name;
    for (const PracticeValue& v : kPracticeValues) {
      ASSERT_EQ((a.design.practice.*v.field).has_value(), (b.design.practice.*v.field).has_value()) << v.name;
      if (a.design.practice.*v.field) {
        EXPECT_EQ(bitsOf(*(a.design.practice.*v.field)), bitsOf(*(b.design.practice.*v.field)))
            << a.name << " " << v.name;
      }
    }
  }
}

// The example project, one of whose sections is its own answers file,
// written out whole: the copy reads as the same five designs.
TEST(ProjectWriter, TheExampleReadsBackBitForBit) {
  const Project site = readProject(sourcePath("examples/project/site.toml"));
  ASSERT_TRUE(site.ok()) << site.error;
  const std::string text = projectFileText(site, {}, "a copy\nof the example");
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
