/*
 * Checks the report text formatRunError builds for each kind of location, that failRun throws a
 * RunError carrying the same text, and the wording systemErrorText gives for three errno values.
 */
#include "textio/run_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <source_location>
#include <string>

namespace gw {
namespace {

TEST(RunError, LocationLineByKind) {
  // The next statement takes __LINE__ - 1 as the number of this line, so the two must stay
  // directly one after the other.
  const std::source_location where = std::source_location::current();
  const std::string at = "At line " + std::to_string(__LINE__ - 1) + " of file tests/textio/run_error_test.cpp";
  const std::string tail = "\nError termination. No traceback available.\nRuntime error: msg\n";
  using Kind = RunErrorLocation::Kind;
  EXPECT_EQ(at + " (Unit 5)" + tail, formatRunError({Kind::ConsoleRead, where}, "msg"));
  EXPECT_EQ(at + " (Unit 6)" + tail, formatRunError({Kind::ConsoleWrite, where}, "msg"));
  // The non-ASCII bytes of the file name must come through unchanged.
  EXPECT_EQ(at + " file: \"out \x8c\x8b\x89\xca.txt\"" + tail,
            formatRunError({Kind::FileOpen, where, "out \x8c\x8b\x89\xca.txt"}, "msg"));
  EXPECT_EQ(at + " (Unit 8 \"r.txt\")" + tail, formatRunError({Kind::FileWrite, where, "r.txt"}, "msg"));
}

TEST(RunError, FailRunThrowsTheReport) {
  RunErrorLocation location{RunErrorLocation::Kind::FileWrite, std::source_location::current(), "r.txt"};
  std::string want = formatRunError(location, "No space left on device");
  try {
    // Reaching the line after this call means nothing was thrown; an exception of another type
    // would pass the catch and fail the test.
    failRun(location, systemErrorText(ENOSPC));
    FAIL() << "failRun returned";
  } catch (const RunError& error) { EXPECT_EQ(want, error.report()); }
}

TEST(RunError, SystemErrorWording) {
  EXPECT_EQ("No space left on device", systemErrorText(ENOSPC));
  EXPECT_EQ("Permission denied", systemErrorText(EACCES));
  EXPECT_EQ("No such file or directory", systemErrorText(ENOENT));
}

}  // namespace
}  // namespace gw
