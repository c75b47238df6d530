// The companion programs' outputs keep the intent of the files they
// replace, tried as an unprivileged user would (root may write anything):
// a file the user may not write is refused, a replaced file keeps its mode
// and its group, a new one gets the default mode under the umask.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace gw {
namespace {

using namespace gw::testing;
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
// A group the user is made a member of, beside its own.
constexpr gid_t kOtherGroup = 100;
const char* const kSetpriv = "/usr/bin/setpriv";

// The programs copied where uid 65534 can run them, a folder that user
// writes in, and its runs through setpriv.
class AsAnotherUser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "switching to uid 65534 needs root (as CI runs)";
    if (::access(kSetpriv, X_OK) != 0) GTEST_SKIP() << "setpriv is not installed";
    dir_ = makeScratchDir();
    ::chmod(dir_.c_str(), 0755);
    fs::create_directory(dir_ + "/bin");
    for (const std::string& program : {reportProgramPath(), designProgramPath()})
      fs::copy_file(program, dir_ + "/bin/" + fs::path(program).filename().string());
    fs::create_directory(work());
    ASSERT_EQ(0, ::chown(work().c_str(), kNobody, kNogroup));
    fs::copy_file(sourcePath("examples/retaining_wall_3m.txt"), path("wall.txt"));
    ::chmod(path("wall.txt").c_str(), 0644);
    const ProgramRun probe = run("gravity-wall-report", {"--version"});
    if (probe.status != 0) GTEST_SKIP() << "cannot run a program as uid 65534 here: " << probe.err;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string work() const { return dir_ + "/work"; }
  std::string path(const std::string& name) const { return work() + "/" + name; }

  ProgramRun run(const std::string& program, std::vector<std::string> args) {
    RunOptions options{
        .workDir = work(),
        .prefix = {kSetpriv, "--reuid=65534", "--regid=65534", "--groups=" + std::to_string(kOtherGroup)},
        .args = std::move(args)};
    return runProgram(dir_ + "/bin/" + program, "", options);
  }

  // A file of the user's, as it left it.
  void place(const std::string& name, mode_t mode, gid_t group = kNogroup) {
    writeFile(path(name), "old\n");
    ASSERT_EQ(0, ::chown(path(name).c_str(), kNobody, group));
    ::chmod(path(name).c_str(), mode);
  }
  struct stat statusOf(const std::string& name) const {
    struct stat s {};
    ::stat(path(name).c_str(), &s);
    return s;
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
};

struct OutputCase {
  std::string program;
  std::vector<std::string> args;
  std::string file;  // the output replaced
};

// Every kind of output of both programs.
const std::vector<OutputCase> kOutputs = {
    {"gravity-wall-design", {"wall.txt", "--vary", "B1=0.5:1:0.5", "--csv", "out.csv"}, "out.csv"},
    {"gravity-wall-design",
     {"wall.txt", "--vary", "B1=0.5:1:0.5", "--vary", "B3=0:1:1", "--chart", "out.svg"},
     "out.svg"},
    {"gravity-wall-design",
     {"wall.txt", "--vary", "B1=1:2:0.5", "--minimize", "area", "--write-answers", "best.txt"},
     "best.txt"},
    {"gravity-wall-report", {"wall.txt", "--json", "private.json"}, "private.json"},
    {"gravity-wall-report", {"wall.txt", "--html", "r.html"}, "r.html"},
    {"gravity-wall-report", {"wall.txt", "--dxf", "r.dxf"}, "r.dxf"},
    {"gravity-wall-report", {"wall.txt", "--svg-dir", "."}, "section.svg"},
};

// Refused as tee refuses it: one line, status 2, the file as it was and
// nothing else written.
TEST_F(AsAnotherUser, AFileTheUserMayNotWriteIsRefused) {
  for (const OutputCase& c : kOutputs) {
    place(c.file, 0444);
    const ProgramRun r = run(c.program, c.args);
    EXPECT_EQ(2, r.status) << c.file;
    EXPECT_EQ(c.program + ": " + (c.file == "section.svg" ? "./" : "") + c.file + ": Permission denied\n", r.err);
    EXPECT_EQ("old\n", readFile(path(c.file)));
    EXPECT_EQ(0444u, statusOf(c.file).st_mode & 07777) << c.file;
    EXPECT_EQ((std::vector<std::string>{c.file, "wall.txt"}), files()) << c.file;
    fs::remove(path(c.file));
  }
}

// A private file stays private, a shared one shared with its group; a new
// file gets the default mode under the umask.
TEST_F(AsAnotherUser, AReplacedFileKeepsItsModeAndGroup) {
  for (const OutputCase& c : kOutputs) {
    for (const auto& [mode, group] :
         {std::pair<mode_t, gid_t>{0600, kNogroup}, {0660, kOtherGroup}, {0604, kNogroup}}) {
      place(c.file, mode, group);
      const ProgramRun r = run(c.program, c.args);
      ASSERT_EQ(0, r.status) << c.file << ": " << r.err;
      EXPECT_NE("old\n", readFile(path(c.file)));
      const struct stat s = statusOf(c.file);
      EXPECT_EQ(mode, s.st_mode & 07777) << c.file;
      EXPECT_EQ(group, s.st_gid) << c.file;
      EXPECT_EQ(kNobody, s.st_uid) << c.file;
    }
    fs::remove(path(c.file));
  }
  const mode_t umaskBefore = ::umask(027);
  const ProgramRun r = run("gravity-wall-report", {"wall.txt", "--json", "new.json"});
  ::umask(umaskBefore);
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ(0640u, statusOf("new.json").st_mode & 07777);
  EXPECT_EQ(kNogroup, statusOf("new.json").st_gid);
}

}  // namespace
}  // namespace gw
