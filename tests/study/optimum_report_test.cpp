/*
 * The two texts written for a chosen design are checked here: the answers file, which must give
 * the same inputs when parsed again, and the report on the optimum. The first test writes a
 * design, parses the text and compares, then repeats this with practice inputs and title texts
 * added. The second runs an example through calculate() and assessDesign() and compares the whole
 * report character by character.
 */
#include "study/optimum_report.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "design_file/design_file.h"
#include "model/design_values.h"
#include "support/program_run.h"

namespace gw {
namespace {

// Each value reads back as the same float, however awkward its decimal.
TEST(AnswersFile, ReadsBackBitForBit) {
  DesignConditions dc = readDesignFile(gw::testing::sourcePath("examples/retaining_wall_3m.txt")).conditions;
  dc.B1 = 1e-5f;
  // 2^24 + 2: floats are 2 apart here, so the last digit of the decimal counts.
  dc.B2 = 16777218.0f;
  dc.B3 = -0.0f;
  dc.Hw = 0.1f + 0.2f;
  // The greatest finite float, followed by the smallest one above zero, a subnormal.
  dc.q = 3.4028235e38f;
  dc.KH = 1.4e-45f;
  const std::string text = answersFileText(dc);
  // These seven leading values come from the example unchanged; the awkward ones set above are
  // written after them.
  EXPECT_TRUE(text.starts_with("19\n30\n0.6\n10\n150\n225\n23\n")) << text;
  EXPECT_TRUE(text.ends_with("\n0\n")) << "the answer to the report-file question";
  const DesignInput back = parseDesign("best.txt", text);
  ASSERT_TRUE(back.ok()) << back.error;
  // Bits are compared because == would take -0.0 for 0.0 and miss a lost sign in B3.
  for (const DesignValue& v : kTypedValues)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(dc.*v.field), std::bit_cast<std::uint32_t>(back.conditions.*v.field))
        << v.name << " written as a line of\n"
        << text;

  // The profiles' inputs that were given follow the dialogue; the others stay unsaid.
  PracticeInputs practice;
  // The sum rounds to the float nearest 0.3, so the shortest decimal that reads back is the plain
  // 0.3 expected below.
  practice.c_f = 0.1f + 0.2f;
  practice.sigma_ck = 24;
  const std::string withInputs = answersFileText(dc, practice);
  EXPECT_TRUE(withInputs.ends_with("\n0\nc_f=0.3\nsigma_ck=24\n")) << withInputs;
  const DesignInput read = parseDesign("best.txt", withInputs);
  ASSERT_TRUE(read.ok()) << read.error;
  // If c_f were not read back, value_or(0) makes this a failed comparison instead of a dereference
  // of an empty optional.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(*practice.c_f), std::bit_cast<std::uint32_t>(read.practice.c_f.value_or(0)));
  EXPECT_EQ(24.0f, read.practice.sigma_ck);
  EXPECT_FALSE(read.practice.gamma_w);

  // The title block's texts that were given are written back after them.
  TitleBlock title;
  // Multibyte text with a blank inside: the value must run to the end of its line and come back
  // byte for byte.
  title.project = "県道１号 擁壁工";
  title.checker = "佐藤";
  const std::string withTitle = answersFileText(dc, practice, title);
  EXPECT_TRUE(withTitle.ends_with("\nsigma_ck=24\nproject=県道１号 擁壁工\nchecker=佐藤\n")) << withTitle;
  const DesignInput titled = parseDesign("best.txt", withTitle);
  ASSERT_TRUE(titled.ok()) << titled.error;
  EXPECT_EQ(title.project, titled.title.project);
  EXPECT_EQ(title.checker, titled.title.checker);
}

TEST(OptimumReport, EveryCheckWithItsMarginAndTheGoverningOne) {
  const DesignInput d = readDesignFile(gw::testing::sourcePath("examples/retaining_wall_3m.txt"));
  const Calculation calc = calculate(d.conditions);
  const DesignOutcome o = assessDesign(calc);
  // The calculation takes its widths from the file, not from this grid, so the single grid value
  // has to be the file's own B1 for the heading and the section line to agree.
  const StudyGrid grid({{"B1", &DesignConditions::B1, {1.2f}}});
  const std::string r = optimumReport({true, Objective::Area, 0, 1, 1}, grid, calc, o);
  // Index 0 is printed as design 1. Margins come from unrounded values: the printed 1.200 / 1.290
  // would give 0.930, but the row says 0.931. That is the greatest ratio, so seismic sliding
  // governs. Buoyancy has a normal row only, 1 / 9.052 = 0.110, and no heel tension row appears
  // because assessDesign() ran with its default rules. In the warning, 0.5^2 / 2 = 0.125, and 9.8
  // times that is 1.225. A change of wording or column width must be made here too.
  EXPECT_EQ(
      "Least concrete area of 1 passing design (1 in the study): design 1 (B1 = 1.2)\n"
      "\n"
      "  H = 3.000 m   B1 = 1.200 m   B2 = 0.600 m   B3 = 0.300 m   B = 2.100 m\n"
      "  area = 4.050 m2   weight = 93.150 kN/m\n"
      "\n"
      "  check                    condition      value      limit  verdict  margin\n"
      "  buoyancy FS              normal         9.052      1.000    O,K   0.110\n"
      "  overturning |e| (m)      normal         0.045      0.350    O,K   0.128\n"
      "  sliding Fs               normal         2.055      1.500    O,K   0.730\n"
      "  toe bearing Q (kN/m2)    normal        60.375    150.000    O,K   0.402\n"
      "  heel bearing Q (kN/m2)   normal        46.633    150.000    O,K   0.311\n"
      "  overturning |e| (m)      seismic        0.316      0.700    O,K   0.451\n"
      "  sliding Fs               seismic        1.290      1.200    O,K   0.931  governing\n"
      "  toe bearing Q (kN/m2)    seismic      102.989    225.000    O,K   0.458\n"
      "  heel bearing Q (kN/m2)   seismic        5.265    225.000    O,K   0.023\n"
      "\n"
      "governing: sliding_seismic, margin 0.931 (|e| / limit, required Fs / Fs, Q / allowable, 1 / FS: below 1 "
      "passes)\n"
      "\n"
      "warnings:\n"
      "  seismic-water-ignored: Outside water stands in front of the wall (Hw = 0.500 m), but the seismic "
      "condition leaves buoyancy and water pressure out entirely: its checks are those of a wall without water.\n"
      "  water-pressure-unit: The water pressure row uses Pw = hw^2 × 1/2 = 0.12500 without the unit weight of "
      "water: the report prints it in m, yet the normal condition adds it to ΣH as a force, and in the same direction "
      "as the earth pressure, although water standing in front of the wall pushes it toward the backfill. With γw = "
      "9.8 kN/m3 it would be γw × hw^2 / 2 = 1.22500 kN/m. Check the water effects separately.\n",
      r);
}

}  // namespace
}  // namespace gw
