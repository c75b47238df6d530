// A fixture for running one program in a fresh folder of its own: its
// arguments, the files it leaves there.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace gw::testing {

class ProgramInFolder : public ::testing::Test {
 protected:
  explicit ProgramInFolder(std::string program) : program_(std::move(program)) {}
  void SetUp() override { dir_ = makeScratchDir(); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The program with these arguments, in the folder, with nothing on its
  // standard input.
  ProgramRun run(std::vector<std::string> args, RunOptions options = {}) {
    options.workDir = dir_;
    options.args = std::move(args);
    return runProgram(program_, "", options);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  // The names in the folder, sorted.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A command line the program must refuse: status 2, nothing on standard
  // output, this one line on standard error after the program's name.
  struct RefusedRun {
    std::vector<std::string> args;
    std::string error;
  };
  void expectRefused(const std::vector<RefusedRun>& runs) {
    const std::string name = std::filesystem::path(program_).stem().string();
    for (const RefusedRun& c : runs) {
      const ProgramRun r = run(c.args);
      std::string what;
      for (const std::string& a : c.args) what += a + " ";
      EXPECT_EQ(2, r.status) << what;
      EXPECT_EQ("", r.out) << what;
      EXPECT_EQ(name + ": " + c.error + "\n", r.err) << what;
    }
  }

  std::string program_;
  std::string dir_;
};

}  // namespace gw::testing
