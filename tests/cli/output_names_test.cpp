// The outputs of the companion programs by the files they really replace:
// one file under two names is refused before anything is written, a link
// is written through, a partial study is kept beside its CSV.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/output_target.h"
#include "support/program_run.h"

namespace gw {
namespace {

using namespace gw::testing;
namespace fs = std::filesystem;

// Checks which files the outputs of the report and design programs land in, and which pairs of
// names are refused. Two plain tests call sameNewFileName and partialName on tables of names. The
// OutputFolder tests run the programs in a scratch folder and look at what lies there afterwards,
// mostly through contents(), a map that makes an added, removed or rewritten entry show in one
// comparison.
struct SameNameCase {
  const char* a;
  const char* b;
  bool ignoreCase;
  bool same;
};

// With ignoreCase set, the rows want case folded beyond ASCII (accented, full-width, Greek and
// Cyrillic letters) and a backslash equal to a slash. Bytes that are not valid UTF-8 still count:
// \xff and \xfe must differ, which they would not if both were decoded to one replacement
// character, while \xc3 equals itself.
constexpr SameNameCase kSameNameCases[] = {
    {"/w/study.csv", "/w/study.csv", false, true},
    {"/w/study.csv", "/w/Study.csv", false, false},
    {"C:\\w\\Study.CSV", "c:/w/study.csv", true, true},
    {"/w/ÄÖ.csv", "/w/äö.csv", true, true},
    {"/w/ＡＢ.csv", "/w/ａｂ.csv", true, true},
    {"/w/Δ.csv", "/w/δ.csv", true, true},
    {"/w/Ж.csv", "/w/ж.csv", true, true},
    {"/w/報告.csv", "/w/報告.csv", true, true},
    {"/w/study.csv", "/w/study.csv2", true, false},
    {"/w/\xff.csv", "/w/\xfe.csv", true, false},
    {"/w/\xc3.csv", "/w/\xc3.csv", true, true},
};

TEST(OutputNames, NewFilesCompareByTheRuleOfTheSystem) {
  for (const SameNameCase& c : kSameNameCases)
    EXPECT_EQ(c.same, sameNewFileName(c.a, c.b, c.ignoreCase)) << c.a << " / " << c.b << " ignoreCase " << c.ignoreCase;
}

TEST(OutputNames, PartialNameBeforeTheLastExtension) {
  // The mark goes before the last dot of the file name alone: s.tar.csv gives s.tar.partial.csv. A
  // dot in a folder name (a.b/c) or at the start of the file name (.csv) begins no extension, so
  // there the mark is appended.
  const std::map<std::string, std::string> cases = {
      {"study.csv", "study.partial.csv"}, {"out/study", "out/study.partial"}, {"a.b/.csv", "a.b/.csv.partial"},
      {"a.b/c", "a.b/c.partial"},         {"s.tar.csv", "s.tar.partial.csv"}, {"/tmp/x/s.csv", "/tmp/x/s.partial.csv"},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(want, partialName(name)) << name;
  // Where that name is taken.
  EXPECT_EQ("study.partial-2.csv", partialName("study.csv", 2));
  EXPECT_EQ("out/study.partial-13", partialName("out/study", 13));
}

class OutputFolder : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeScratchDir(); }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // Every file below the folder with its bytes, links as "-> target".
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      const std::string name = e.path().string().substr(dir_.size() + 1);
      // Links are tested first because is_directory and readFile follow them; a link replaced by a
      // copy of its target would otherwise look unchanged.
      if (e.is_symlink()) all[name] = "-> " + fs::read_symlink(e.path()).string();
      else if (e.is_directory()) all[name] = "folder";
      else all[name] = readFile(e.path().string());
    }
    return all;
  }
  // Relative names in args resolve in the scratch folder, the one that contents() lists.
  ProgramRun run(const std::string& program, std::vector<std::string> args) {
    return runProgram(program, "", {.workDir = dir_, .args = std::move(args)});
  }

  std::string dir_;
};

// One file under two names, or an output that is the design file: status
// 2, one line, and every file as it was.
TEST_F(OutputFolder, OneFileUnderTwoNamesIsRefused) {
  const std::string wall = readFile(sourcePath("examples/retaining_wall_3m.txt"));
  writeFile(path("wall.txt"), wall);
  writeFile(path("r.json"), "old json\n");
  writeFile(path("c.csv"), "old csv\n");
  // The folder other has to exist for other/../r.json to resolve on disk. fig exists and f2 does
  // not, so --svg-dir is tried with a folder present and with one still to be made.
  fs::create_directory(path("other"));
  fs::create_directory(path("fig"));
  fs::create_symlink("r.json", path("link.json"));
  fs::create_symlink("wall.txt", path("wall-link.txt"));
  // A hard link has no target to resolve; only the identity of the file on disk shows that both
  // names are one.
  fs::create_hard_link(path("r.json"), path("hard.json"));
  const std::vector<std::string> study = {"wall.txt", "--vary", "B1=0.5:1:0.5", "--vary", "B3=0.5:1:0.5"};
  struct AliasCase {
    bool design;  // gravity-wall-design, else gravity-wall-report
    std::vector<std::string> args;
    std::string error;
  };
  // Clashes are tried on files that exist (c.csv, r.json) and on ones that do not (new.csv,
  // n.json), where there is no file on disk to compare.
  const std::vector<AliasCase> cases = {
      {true, {"--csv", "c.csv", "--chart", "./c.csv"}, "./c.csv: named for two outputs (c.csv is the same file)"},
      {true,
       {"--csv", "new.csv", "--chart", "./new.csv"},
       "./new.csv: named for two outputs (new.csv is the same file)"},
      {false,
       {"wall.txt", "--html", "same.html", "--json", dir_ + "/same.html"},
       "same.html: named for two outputs (" + dir_ + "/same.html is the same file)"},
      {false,
       {"wall.txt", "--json", "r.json", "--dxf", "other/../r.json"},
       "other/../r.json: named for two outputs (r.json is the same file)"},
      {false,
       {"wall.txt", "--json", "n.json", "--dxf", "other/../n.json"},
       "other/../n.json: named for two outputs (n.json is the same file)"},
      {false,
       {"wall.txt", "--json", "r.json", "--html", "link.json"},
       "link.json: named for two outputs (r.json is the same file)"},
      {false,
       {"wall.txt", "--json", "r.json", "--dxf", "hard.json"},
       "hard.json: named for two outputs (r.json is the same file)"},
      {false, {"wall.txt", "--svg-dir", "fig", "--html", "fig/section.svg"}, "fig/section.svg: named for two outputs"},
      {false, {"wall.txt", "--svg-dir", "f2", "--html", "f2/wedges.svg"}, "f2/wedges.svg: named for two outputs"},
      {false, {"wall.txt", "--json", "wall.txt"}, "wall.txt: is the design file, named for an output"},
      {false, {"wall.txt", "--json", "wall-link.txt"}, "wall-link.txt: is the design file, named for an output"},
      {true, {"--csv", "./wall.txt"}, "./wall.txt: is the design file, named for an output"},
  };
  // One snapshot serves all cases, since each must leave the folder as it found it.
  const auto before = contents();
  for (const AliasCase& c : cases) {
    std::vector<std::string> args = c.design ? study : std::vector<std::string>{};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramRun r = run(c.design ? designProgramPath() : reportProgramPath(), args);
    // The command line labels a failed check, and its first word, up to the space, is the program
    // name expected before the error text.
    std::string what = c.design ? "gravity-wall-design" : "gravity-wall-report";
    for (const std::string& a : c.args) what += " " + a;
    EXPECT_EQ(2, r.status) << what;
    EXPECT_EQ("", r.out) << what;
    EXPECT_EQ(what.substr(0, what.find(' ')) + ": " + c.error + "\n", r.err) << what;
    EXPECT_EQ(before, contents()) << what;
  }
}

// An output named through a link replaces the file the link points to,
// and the link stays; a dangling link creates its target.
TEST_F(OutputFolder, OutputsAreWrittenThroughLinks) {
  fs::create_directory(path("data"));
  writeFile(path("data/r.json"), "old\n");
  fs::create_symlink("data/r.json", path("r.json"));
  fs::create_symlink("data/new.html", path("new.html"));
  const ProgramRun r =
      run(reportProgramPath(), {sourcePath("examples/flat_backfill.txt"), "--json", "r.json", "--html", "new.html"});
  ASSERT_EQ(0, r.status) << r.err;
  // is_symlink looks at the name itself without following it, so this fails if the output was
  // renamed over the link.
  EXPECT_TRUE(fs::is_symlink(path("r.json")));
  EXPECT_TRUE(fs::is_symlink(path("new.html")));
  EXPECT_TRUE(readFile(path("data/r.json")).starts_with("{")) << readFile(path("data/r.json"));
  EXPECT_TRUE(readFile(path("data/new.html")).starts_with("<!DOCTYPE html>"));
  // The folder data should hold r.json and new.html alone; the empty braces are the end iterator
  // of the listing.
  EXPECT_EQ(2u, static_cast<std::size_t>(std::distance(fs::directory_iterator(path("data")), {})))
      << "no temporary file left";
}

// A failed run leaves no --svg-dir folder behind; a good one makes it.
TEST_F(OutputFolder, FigureFolderMadeOnlyWithItsFigures) {
  const std::string flat = sourcePath("examples/flat_backfill.txt");
  // The DXF output cannot be written to a full device, so the run fails. Neither a nor a/fig
  // exists beforehand, and the empty listing shows that the parent is not left behind either.
  EXPECT_EQ(2, run(reportProgramPath(), {flat, "--svg-dir", "a/fig", "--dxf", "/dev/full"}).status);
  EXPECT_TRUE(contents().empty()) << "a folder left behind";
  // The same folder without the failing output shows that its name was not the cause, and that
  // both levels are made.
  ASSERT_EQ(0, run(reportProgramPath(), {flat, "--svg-dir", "a/fig"}).status);
  EXPECT_TRUE(fs::exists(path("a/fig/section.svg")));
}

}  // namespace
}  // namespace gw
