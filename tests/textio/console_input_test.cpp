/*
 * Feeds scripted bytes to ConsoleInput and checks what its reads give back: a number, nothing,
 * padded text or a RunError. The bytes come from a string, from a source that trickles them, or
 * from the real descriptor 0. Reads consume the input in order, so an expectation holds only if
 * the reads before it took exactly their own lines. Failing reads are compared by their whole
 * report, which names the source line of the call.
 */
#include "textio/console_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "textio/run_error.h"

namespace gw {
namespace {

ConsoleInput inputOf(std::string bytes) { return ConsoleInput(stringSource(std::move(bytes))); }

// Hands out one byte per read, so that every line and every CR LF pair is
// split across reads.
class TrickleSource : public ByteSource {
 public:
  explicit TrickleSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    // Zero bytes means the end of input. Testing the capacity as well keeps the store below from
    // touching an empty buffer.
    if (pos_ == bytes_.size() || capacity == 0) return 0;
    buffer[0] = bytes_[pos_++];
    return 1;
  }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

// The error report of a read that must fail.
std::string reportOf(const std::function<void()>& read) {
  // A read that throws nothing falls through to the failure below, and the empty string returned
  // then mismatches the expected report too. Another exception type is not caught here.
  try {
    read();
  } catch (const RunError& error) { return std::string(error.report()); }
  ADD_FAILURE() << "the read did not fail";
  return {};
}

// The path is fixed text, so it has to change if this file moves; `line` must be the line holding
// the read call.
std::string consoleReadReport(int line, std::string_view message) {
  return "At line " + std::to_string(line) + " of file tests/textio/console_input_test.cpp (Unit 5)\n" +
         "Error termination. No traceback available.\nRuntime error: " + std::string(message) + "\n";
}

TEST(ConsoleInput, ReadsOneAnswerPerLine) {
  ConsoleInput input = inputOf("3.5\n2\r\n  -7.25\t\r\nname\r\n");
  EXPECT_EQ(3.5f, input.readReal());
  EXPECT_EQ(2, input.readInteger());
  EXPECT_EQ(-7.25f, input.readReal());
  EXPECT_EQ("name    ", input.readText(8));  // the CR before LF is not part of the line
}

TEST(ConsoleInput, DropsTheRestOfTheLine) {
  // In "2*7.5" the 2 is a repeat count, so one line offers 7.5 twice. The first copy answers the
  // read, and the next read starts at "1,2,3".
  ConsoleInput input = inputOf("3.5 4.0\n2*7.5\n1,2,3\n6\n");
  EXPECT_EQ(3.5f, input.readReal());
  EXPECT_EQ(7.5f, input.readReal());  // the other copy is dropped too
  EXPECT_EQ(1, input.readInteger());
  EXPECT_EQ(6.0f, input.readReal());
}

TEST(ConsoleInput, SkipsEmptyAndBlankLines) {
  ConsoleInput input = inputOf("\n   \n\t\r\n\r\n2\n\n5\n");
  EXPECT_EQ(2.0f, input.readReal());
  EXPECT_EQ(5, input.readInteger());
}

TEST(ConsoleInput, NullValuesLeaveNothing) {
  // A lone comma, a slash and a repeat count without a value each use up their line and give no
  // value. They are neither skipped like blank lines nor reported as errors, so the fourth read
  // finds 4.
  ConsoleInput input = inputOf(",\n  /\n2*\n4\n");
  EXPECT_EQ(std::nullopt, input.readReal());
  EXPECT_EQ(std::nullopt, input.readInteger());
  EXPECT_EQ(std::nullopt, input.readReal());
  EXPECT_EQ(4.0f, input.readReal());
}

TEST(ConsoleInput, MinusAloneIsNegativeZero) {
  ConsoleInput input = inputOf("- 5\n");
  std::optional<float> v = input.readReal();
  ASSERT_TRUE(v.has_value());
  // Compares the bits because -0.0f == 0.0f would accept either sign; 0x80000000 is the sign bit
  // alone.
  EXPECT_EQ(0x80000000u, std::bit_cast<std::uint32_t>(*v));
}

TEST(ConsoleInput, LastLineWithoutLineFeed) {
  ConsoleInput input = inputOf("1\n2");
  EXPECT_EQ(1.0f, input.readReal());
  EXPECT_EQ(2, input.readInteger());
  ConsoleInput text = inputOf("report.txt");
  EXPECT_EQ("report.txt  ", text.readText(12));
}

TEST(ConsoleInput, LinesSplitAcrossReads) {
  // readReal skips the leading empty line, but readText takes an empty line as its answer and
  // fills it with blanks. "ab\r" is three bytes, hence one blank of padding to reach width 4.
  ConsoleInput input(std::make_unique<TrickleSource>("\r\n 12.5\r\n\r\nab\r\r\n7"));
  EXPECT_EQ(12.5f, input.readReal());
  EXPECT_EQ("    ", input.readText(4));   // the empty line
  EXPECT_EQ("ab\r ", input.readText(4));  // only the CR right before LF goes
  EXPECT_EQ(7, input.readInteger());
}

TEST(ConsoleInput, VeryLongLines) {
  std::string digits(5'000'000, '1');
  // Five million digits overflow to infinity without an error, and three million blanks before the
  // 8 still belong to its line. The text read keeps 4 bytes and drops the rest, so the 9 comes
  // next.
  ConsoleInput input = inputOf(digits + "\n" + std::string(3'000'000, ' ') + "8\n" + digits + " x\n9\n");
  EXPECT_EQ(std::numeric_limits<float>::infinity(), input.readReal());
  EXPECT_EQ(8, input.readInteger());
  EXPECT_EQ("1111", input.readText(4));
  EXPECT_EQ(9.0f, input.readReal());
}

TEST(ConsoleInput, TextKeepsEveryByte) {
  struct TextCase {
    std::string line;
    int w;
    std::string want;
  };
  const TextCase cases[] = {
      {std::string(45, 'a'), 40, std::string(40, 'a')},
      {"abc.txt", 40, "abc.txt" + std::string(33, ' ')},
      {"", 6, "      "},
      {"  lead", 8, "  lead  "},
      {"\ta b", 5, "\ta b "},
      {"abc\rdef", 4, "abc\r"},  // a CR inside the line is a byte of the text
      {"abcd\ref", 4, "abcd"},
      // "結果.txt" in code page 932; a two-byte character may be cut in half.
      {"\x8c\x8b\x89\xca.txt", 8, "\x8c\x8b\x89\xca.txt"},
      {"\x8c\x8b\x89\xca.txt", 3, "\x8c\x8b\x89"},
  };
  for (const auto& c : cases) {
    ConsoleInput input = inputOf(c.line + "\r\n");
    // The width counts bytes: shorter lines are filled with blanks on the right and longer ones
    // are cut.
    EXPECT_EQ(c.want, input.readText(c.w)) << "line=" << c.line << " w=" << c.w;
  }
}

TEST(ConsoleInput, EndOfFileAtEachRead) {
  std::string_view kEnd = "End of file";
  {
    ConsoleInput input = inputOf("");
    // __LINE__ + 1 is the line of the read, so the two lines must stay adjacent and the call must
    // stay on one line.
    int line = __LINE__ + 1;
    EXPECT_EQ(consoleReadReport(line, kEnd), reportOf([&] { input.readReal(); }));
  }
  {
    ConsoleInput input = inputOf("\n  \t\n\r\n");  // ends while skipping blank lines
    int line = __LINE__ + 1;
    EXPECT_EQ(consoleReadReport(line, kEnd), reportOf([&] { input.readInteger(); }));
  }
  {
    ConsoleInput input = inputOf("1\n");
    EXPECT_EQ(1.0f, input.readReal());
    int line = __LINE__ + 1;
    EXPECT_EQ(consoleReadReport(line, kEnd), reportOf([&] { input.readText(40); }));
  }
  {
    ConsoleInput input = inputOf("name");
    EXPECT_EQ("name", input.readText(4));
    int line = __LINE__ + 1;
    EXPECT_EQ(consoleReadReport(line, kEnd), reportOf([&] { input.readReal(); }));
  }
}

TEST(ConsoleInput, BadAnswerReportsTheCallingLine) {
  // "1e" has an exponent letter but no exponent digits.
  ConsoleInput input = inputOf("2.5\n1e\n");
  EXPECT_EQ(2.5f, input.readReal());
  int line = __LINE__ + 1;
  EXPECT_EQ(consoleReadReport(line, "Bad real number in item 1 of list input"), reportOf([&] { input.readReal(); }));

  // "1.0" is a good real number but not an integer, so the same kind of line fails only for
  // readInteger.
  ConsoleInput answer = inputOf("1.0\n");
  line = __LINE__ + 1;
  EXPECT_EQ(consoleReadReport(line, "Bad integer for item 1 in list input"), reportOf([&] { answer.readInteger(); }));
}

// Standard input replaced by another descriptor for the length of a test.
class StandardInputRedirect {
 public:
  // Takes over `fd`: once descriptor 0 refers to the same open file, the passed descriptor is
  // closed. The duplicate in saved_ is what lets the destructor put the old input back.
  explicit StandardInputRedirect(int fd) : saved_(dup(STDIN_FILENO)) {
    dup2(fd, STDIN_FILENO);
    close(fd);
  }
  ~StandardInputRedirect() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

TEST(StandardInputSource, ReadsThePipe) {
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  ASSERT_EQ(10, write(fds[1], "4.5\r\n\n6\nab", 10));
  // The write end must be closed before reading, or the read after "ab" would wait for more bytes
  // instead of meeting the end of input.
  close(fds[1]);
  // Declared before the input, so it is destroyed after it and descriptor 0 stays redirected for
  // the reader's whole life.
  StandardInputRedirect redirect(fds[0]);
  ConsoleInput input(standardInputSource());
  EXPECT_EQ(4.5f, input.readReal());
  EXPECT_EQ(6, input.readInteger());
  EXPECT_EQ("ab ", input.readText(3));
  int line = __LINE__ + 1;
  EXPECT_EQ(consoleReadReport(line, "End of file"), reportOf([&] { input.readReal(); }));
}

TEST(StandardInputSource, ReadErrorIsEndOfInput) {
  int fd = open(".", O_RDONLY | O_DIRECTORY);  // read() on a directory fails
  ASSERT_GE(fd, 0);
  StandardInputRedirect redirect(fd);
  ConsoleInput input(standardInputSource());
  int line = __LINE__ + 1;
  EXPECT_EQ(consoleReadReport(line, "End of file"), reportOf([&] { input.readReal(); }));
}

}  // namespace
}  // namespace gw
