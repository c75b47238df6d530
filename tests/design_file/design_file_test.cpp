// Answers files and named overrides: the same reading as the dialogue, and
// a message naming the file, the line and what was expected.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "design_file/design_file.h"
#include "model/derived_values.h"
#include "support/program_run.h"

namespace gw {
namespace {

using gw::testing::readFile;
using gw::testing::sourcePath;

// The 17 answers of examples/flat_backfill.txt.
const std::string kFlatAnswers = "18\n30\n0.6\n0\n200\n300\n23\n10\n0.15\n5\n2\n0.5\n1\n0\n0\n1.5\n0\n";

TEST(DesignFile, ReadsTheAnswersInDialogueOrderAndDerivesTheRest) {
  const DesignInput in = parseDesign("flat.txt", kFlatAnswers);
  ASSERT_TRUE(in.ok()) << in.error;
  const DesignConditions& dc = in.conditions;
  EXPECT_EQ(18.0f, dc.gamma_d);
  EXPECT_EQ(0.15f, dc.KH);
  EXPECT_EQ(2.0f, dc.B1);
  EXPECT_EQ(1.5f, dc.N);
  EXPECT_EQ(3.5f, dc.B);
  EXPECT_EQ(frontSlope(dc), dc.N1);
  EXPECT_EQ(0.4f, dc.N1);
  EXPECT_EQ(0.2f, dc.N2);
  EXPECT_EQ(0.0f, dc.Ho_H);
}

// The reading rules of the console: blank lines skipped, the first item of a
// line taken, a null answer leaving 0, CR LF line ends, a last line without
// its LF; the report-file answer and the file name after the 17 are ignored.
TEST(DesignFile, ReadingRulesOfTheConsole) {
  const DesignInput plain = parseDesign("a", kFlatAnswers);
  const std::string variants[] = {
      "\n\n  18 first\n30\r\n0.6,\n0\n200\n300\n23\n10\n0.15\n5\n2\n0.5\n1\n0\n0\n1.5\n0",
      kFlatAnswers + "1\nreport.txt\n",
      kFlatAnswers + "0\n",
      kFlatAnswers + "anything at all after the 17 answers\n",
      "18\n30\n0.6\n,\n200\n300\n23\n10\n0.15\n5\n2\n0.5\n1\n/\n0\n1.5\n0\n",
  };
  for (const std::string& bytes : variants) {
    const DesignInput in = parseDesign("a", bytes);
    ASSERT_TRUE(in.ok()) << in.error;
    EXPECT_EQ(0, std::memcmp(&plain.conditions, &in.conditions, sizeof(DesignConditions))) << bytes;
  }
  EXPECT_EQ(1500.0f, parseDesign("a", "1.5+3\n" + kFlatAnswers.substr(3)).conditions.gamma_d);
  EXPECT_EQ(150.0f, parseDesign("a", "1.5D2\n" + kFlatAnswers.substr(3)).conditions.gamma_d);
}

TEST(DesignFile, ErrorsNameTheFileTheLineAndWhatWasExpected) {
  struct Case {
    std::string bytes;
    std::string error;
  };
  const Case cases[] = {
      {"",
       "wall.txt: ends after 0 answers; gamma_d, phi, mu, C, Qa, Qae, gamma_c, q, KH, H, B1, B2, B3, Hw, "
       "L, N, Ho are missing"},
      {"\n  \n",
       "wall.txt: ends after 0 answers; gamma_d, phi, mu, C, Qa, Qae, gamma_c, q, KH, H, B1, B2, B3, "
       "Hw, L, N, Ho are missing"},
      {"18\n30\n0.6\n0\n200\n300\n23\n10\n0.15\n5\n2\n0.5\n",
       "wall.txt: ends after 12 answers; B3, Hw, L, N, Ho are missing"},
      {kFlatAnswers.substr(0, kFlatAnswers.size() - 2), "wall.txt: ends after 16 answers; Ho is missing"},
      {"18\n30\n0.6\n0\n200\n300\n23\n10\nx\n",
       "wall.txt:9: the answer for KH (horizontal seismic coefficient) is "
       "not a number: Bad real number"},
      {"\n\n18\n30\n\n0.6\n0\n200\n300\n23\n10\n0.15\nfive\n",
       "wall.txt:13: the answer for H (wall height) is not a number: Bad real number"},
      {"ix\n", "wall.txt:1: the answer for gamma_d (unit weight of the soil) is not a number: Bad infinity"},
      {"18\nnan(\n", "wall.txt:2: the answer for phi (internal friction angle) is not a number: Bad not-a-number"},
      {"18\n30\n0*5\n",
       "wall.txt:3: the answer for mu (friction coefficient of the base) is not a number: "
       "Zero repeat count"},
      {"18\n30\n0.6\n1e\n", "wall.txt:4: the answer for C (cohesion) is not a number: Bad real number"},
      {"\xEF\xBB\xBF"
       "18\n",
       "wall.txt:1: the file begins with a UTF-8 byte order mark, which the calculator reads "
       "as part of the first answer: save the file without it"},
  };
  for (const Case& c : cases) {
    const DesignInput in = parseDesign("wall.txt", c.bytes);
    EXPECT_EQ(c.error, in.error) << c.bytes;
  }
}

TEST(DesignFile, OverridesReplaceTypedValuesAndTheDerivedOnesFollow) {
  // A value is read as an answer: from its first byte that is not a blank, a tab or a CR.
  const std::vector<std::string> overrides = {"B1=1", "H=4", "Ho=2", "q=1.5D1", "L= \r\t3"};
  const DesignInput in = parseDesign("a", kFlatAnswers, overrides);
  ASSERT_TRUE(in.ok()) << in.error;
  EXPECT_EQ(3.0f, in.conditions.L);
  EXPECT_EQ(1.0f, in.conditions.B1);
  EXPECT_EQ(2.5f, in.conditions.B);
  EXPECT_EQ(0.25f, in.conditions.N1);
  EXPECT_EQ(0.25f, in.conditions.N2);
  EXPECT_EQ(0.5f, in.conditions.Ho_H);
  EXPECT_EQ(15.0f, in.conditions.q);
  // The last of two overrides of one value holds.
  const std::vector<std::string> twice = {"H=4", "H=6"};
  EXPECT_EQ(6.0f, parseDesign("a", kFlatAnswers, twice).conditions.H);
}

TEST(DesignFile, BadOverridesListTheNames) {
  const std::string names =
      "; the names are gamma_d, phi, mu, C, Qa, Qae, gamma_c, q, KH, H, B1, B2, B3, Hw, L, N, Ho; for the criteria "
      "profiles gamma_w, KH_large, c_f, phi_f, gamma_f1, gamma_f2, D_f, sigma_ck, Df_eff, Nc_normal, Nq_normal, "
      "Ngamma_normal, Nc_seismic, Nq_seismic, Ngamma_seismic, embedment_class, base_soil, gamma_sat, Hr, layer2_depth, "
      "layer2_gamma, layer2_phi, layer2_c; for the title "
      "block project, "
      "section_name, station, author, checker, date";
  const std::pair<std::string, std::string> cases[] = {
      {"Hx=1", "Hx=1: unknown name Hx" + names},
      {"h=1", "h=1: unknown name h" + names},
      {"=1", "=1: unknown name (none)" + names},
      // A name that holds the words of the list's head is quoted whole.
      {"; the names are q=1", "; the names are q=1: unknown name ; the names are q" + names},
      {"H", "H: not NAME=VALUE" + names},
      {"H=abc", "H=abc: the value is not a number: Bad real number" + names},
      {"H=", "H=: the value is missing" + names},
      {"H=\r", "H=\r: the value is missing" + names},
      {"H=\rx", "H=\rx: the value is not a number: Bad real number" + names},
      {"H=,", "H=,: the value is missing" + names},
      {"B=3", "B=3: B is derived from the other values and cannot be set" + names},
      {"Ho_H=1", "Ho_H=1: Ho_H is derived from the other values and cannot be set" + names},
      {"phi_f=x", "phi_f=x: the value is not a number: Bad real number" + names},
  };
  for (const auto& [assignment, error] : cases) {
    const std::vector<std::string> overrides = {assignment};
    EXPECT_EQ(error, parseDesign("a", kFlatAnswers, overrides).error) << assignment;
  }
}

// The inputs of the criteria profiles after the complete dialogue, where
// the calculator never reads; before it, a line the calculator would read
// as an answer is refused with its line.
TEST(DesignFile, ProfileInputsAfterTheDialogue) {
  const DesignInput in =
      parseDesign("a", kFlatAnswers + "1\nreport.txt\n\n# ground\n  c_f = 5\nphi_f=1.5D1\nsigma_ck=24\n\r\n");
  ASSERT_TRUE(in.ok()) << in.error;
  EXPECT_EQ(5.0f, in.practice.c_f);
  EXPECT_EQ(15.0f, in.practice.phi_f);
  EXPECT_EQ(24.0f, in.practice.sigma_ck);
  EXPECT_FALSE(in.practice.D_f) << "not given";
  const DesignInput plain = parseDesign("a", kFlatAnswers);
  EXPECT_EQ(0, std::memcmp(&plain.conditions, &in.conditions, sizeof(DesignConditions)));
  // An override holds over the file's line.
  const std::vector<std::string> overrides = {"c_f=7", "KH_large=0.3"};
  const DesignInput over = parseDesign("a", kFlatAnswers + "0\nc_f=5\n", overrides);
  EXPECT_EQ(7.0f, over.practice.c_f);
  EXPECT_EQ(0.3f, over.practice.KH_large);

  const std::string here =
      "; the names here are gamma_w, KH_large, c_f, phi_f, gamma_f1, gamma_f2, D_f, sigma_ck, Df_eff, Nc_normal, "
      "Nq_normal, Ngamma_normal, Nc_seismic, Nq_seismic, Ngamma_seismic, embedment_class, base_soil, gamma_sat, Hr, "
      "layer2_depth, layer2_gamma, layer2_phi, layer2_c, project, "
      "section_name, "
      "station, author, checker, date";
  const std::pair<std::string, std::string> refused[] = {
      {"c_f=5\n",
       "a:18: this line stands where the calculator reads the answer to the report-file question (0, or 1 and a file "
       "name): give that answer first, then the NAME=VALUE lines"},
      {"# ground\n0\n",
       "a:18: this line stands where the calculator reads the answer to the report-file question (0, or 1 and a file "
       "name): give that answer first, then the NAME=VALUE lines"},
      {"1\nc_f=5\n",
       "a:19: the calculator reads this line as the report file's name after the answer 1: give the name first, then "
       "the NAME=VALUE lines"},
      {"x\nc_f=5\n",
       "a:18: the answer to the report-file question (0, or 1 and a file name) is not a number: Bad integer"},
      {"0\nH=5\n", "a:19: H is an answer of the dialogue above, not a line after it" + here},
      {"0\nB=5\n", "a:19: B is derived from the answers above" + here},
      {"0\nfoo=1\n", "a:19: unknown name foo" + here},
      {"0\n\nphi_f=x\n", "a:20: phi_f=x: the value is not a number: Bad real number" + here},
      {"0\nD_f=\n", "a:19: D_f=: the value is missing" + here},
      // Other text is refused where NAME=VALUE lines show the lines are read,
      // and where it begins with an input's name.
      {"0\n5\nc_f=5\n", "a:19: not NAME=VALUE or a # comment" + here},
      {"0\nc_f=5\n\nnote\n", "a:21: not NAME=VALUE or a # comment" + here},
      {"0\nc_f 5\n", "a:19: not NAME=VALUE or a # comment" + here},
      {"0\nKH_large: 0.3\n", "a:19: not NAME=VALUE or a # comment" + here},
      {"0\nc_f=" + std::string(5000, '1') + "\n", "a:19: the line is longer than 4096 bytes"},
      // A NAME= line is told by its start, whatever its length.
      {"1\n" + std::string(5000, 'n') + "=1\n",
       "a:19: the calculator reads this line as the report file's name after the answer 1: give the name first, then "
       "the NAME=VALUE lines"},
      {"x\n" + std::string(5000, 'n') + "=1\n",
       "a:18: the answer to the report-file question (0, or 1 and a file name) is not a number: Bad integer"},
  };
  for (const auto& [tail, error] : refused) EXPECT_EQ(error, parseDesign("a", kFlatAnswers + tail).error) << tail;
  // Junk after the 17 answers, which the calculator would stop at, is still
  // read past where nothing after it was meant for this reader.
  EXPECT_TRUE(parseDesign("a", kFlatAnswers + "x\n# note\n").ok());
  // Text after the dialogue of a file without NAME=VALUE lines is ignored,
  // as it always was: stored files that carry notes or a stray answer.
  for (const char* tail : {"0\n5\n", "0\nchecked 2026-01-15 by K.\n", "1\nr.txt\n0\n=5\n"})
    EXPECT_TRUE(parseDesign("a", kFlatAnswers + tail).ok()) << tail;
}

// The residual level behind the wall lies between 0 and the wall's height
// H (5 m here): in the file with its line, as an override without one, and
// after an override that lowers the wall.
TEST(DesignFile, ResidualLevelWithinTheWall) {
  const std::string range =
      "the residual water level behind the wall (m above the base) must lie between 0 and the "
      "wall's height H = ";
  struct Case {
    std::string tail;
    std::vector<std::string> overrides;
    std::string error;  // "" where accepted
  };
  const Case cases[] = {
      {"0\nHr=1.0\n", {}, ""},
      {"0\nHr=5\n", {}, ""},
      {"0\nHr=0\n", {}, ""},
      {"0\n# residual\nHr=5.5\n", {}, "a:20: Hr=5.5: " + range + "5 m"},
      {"0\nHr=-0.1\n", {}, "a:19: Hr=-0.1: " + range + "5 m"},
      {"0\n", {"Hr=6"}, "a: Hr=6: " + range + "5 m"},
      {"0\nHr=4\n", {"H=3"}, "a: Hr=4: " + range + "3 m"},
      {"0\nHr=4\n", {"H=4"}, ""},
  };
  for (const Case& c : cases) {
    const DesignInput in = parseDesign("a", kFlatAnswers + c.tail, c.overrides);
    EXPECT_EQ(c.error, in.error) << c.tail;
  }
}

// The title block's texts: after the dialogue as the profiles' inputs, or
// as overrides, which win; UTF-8 and one line each, else refused with the
// line.
TEST(DesignFile, TitleBlockTexts) {
  const DesignInput in = parseDesign(
      "a",
      kFlatAnswers + "0\nproject = 県道１号 擁壁工 \r\nstation=No.12+5.0\nc_f=5\nauthor=山田 太郎\ndate=2026-12-17\n",
      std::vector<std::string>{"date=2027-01-05", "checker=佐藤"});
  ASSERT_TRUE(in.ok()) << in.error;
  EXPECT_EQ("県道１号 擁壁工", in.title.project);
  EXPECT_EQ("No.12+5.0", in.title.station);
  EXPECT_EQ("山田 太郎", in.title.author);
  EXPECT_EQ("佐藤", in.title.checker);
  EXPECT_EQ("2027-01-05", in.title.date);
  EXPECT_EQ("", in.title.section_name);
  EXPECT_EQ(5.0f, in.practice.c_f);

  const std::pair<std::string, std::string> refused[] = {
      {"0\nproject=\x82\xa0\n", "a:19: project: the text is not valid UTF-8 (byte 1 of the value)"},
      {"0\n\nauthor=AB\xe3\x81\n", "a:20: author: the text is not valid UTF-8 (byte 3 of the value)"},
      {"0\nstation=a\tb\n", "a:19: station: the text holds a control character"},
      {"0\nproject 県道\n",
       "a:19: not NAME=VALUE or a # comment; the names here are gamma_w, KH_large, c_f, phi_f, "
       "gamma_f1, gamma_f2, D_f, sigma_ck, Df_eff, Nc_normal, Nq_normal, Ngamma_normal, Nc_seismic, Nq_seismic, "
       "Ngamma_seismic, embedment_class, base_soil, gamma_sat, Hr, layer2_depth, layer2_gamma, layer2_phi, layer2_c, "
       "project, section_name, station, author, checker, "
       "date"},
  };
  for (const auto& [tail, error] : refused) EXPECT_EQ(error, parseDesign("a", kFlatAnswers + tail).error) << tail;
  EXPECT_EQ("checker=: the text is not valid UTF-8 (byte 2 of the value)",
            parseDesign("a", kFlatAnswers, std::vector<std::string>{"checker=a\xff"}).error);
}

TEST(DesignFile, ExamplesAreAnswersFiles) {
  for (const char* name : {"flat_backfill", "slope_backfill", "strong_earthquake", "retaining_wall_3m"}) {
    const std::string path = sourcePath("examples/") + name + ".txt";
    const DesignInput fromFile = readDesignFile(path);
    ASSERT_TRUE(fromFile.ok()) << fromFile.error;
    const DesignInput fromBytes = parseDesign(path, readFile(path));
    EXPECT_EQ(0, std::memcmp(&fromFile.conditions, &fromBytes.conditions, sizeof(DesignConditions))) << name;
  }
}

TEST(DesignFile, FilesThatCannotBeRead) {
  EXPECT_EQ("no/such.txt: No such file or directory", readDesignFile("no/such.txt").error);
  const std::string folder = sourcePath("examples");
  EXPECT_EQ(folder + ": is a folder, not a design file", readDesignFile(folder).error);
}

}  // namespace
}  // namespace gw
