// gravity-wall-studio as a user starts it: the address it prints, a port
// taken by another program, Ctrl-C, and a command line it refuses.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "support/program_in_folder.h"
#include "support/program_run.h"

namespace gw {
namespace {

using namespace gw::testing;

class StudioProgram : public ProgramInFolder {
 protected:
  StudioProgram() : ProgramInFolder(studioProgramPath()) {}

  // Runs the studio until it has said where it listens, then presses Ctrl-C.
  ProgramRun runFor(std::vector<std::string> args) {
    // The studio serves until it is told to stop, so the interrupt has to wait for an event. The
    // awaited text ends the address line, so the whole address has been printed by then.
    RunOptions options;
    options.interruptWhenOutHas = "; Ctrl-C ends it.\n";
    // Keeps a test run from opening a browser on the machine.
    args.push_back("--no-browser");
    return run(std::move(args), options);
  }
};

// A listening socket on 127.0.0.1 that holds a port for the test.
class HeldPort {
 public:
  // Port 0 lets the system choose a free port; port() then tells which one it was.
  explicit HeldPort(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // True only if both calls succeed. A failure is not fatal here, because only some tests need
    // the port to be held by this very socket.
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 1) == 0;
    socklen_t size = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size);
    // Read back from the socket and not copied from the argument, which may have been 0.
    port_ = ntohs(a.sin_port);
  }
  // Closing the socket gives the port back, so the object must live until the studio's run is
  // over.
  ~HeldPort() { ::close(fd_); }
  std::uint16_t port() const { return port_; }
  bool bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
  std::uint16_t port_ = 0;
};

TEST_F(StudioProgram, PrintsItsAddressAndEndsOnCtrlC) {
  // Port 0 avoids clashes with other programs, which is why the pattern below accepts any port
  // number.
  const ProgramRun r = runFor({sourcePath("examples/retaining_wall_3m.txt"), "--port", "0"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  EXPECT_TRUE(std::regex_match(r.out, std::regex("The studio of retaining_wall_3m\\.txt is at "
                                                 "http://127\\.0\\.0\\.1:[0-9]+/ ; Ctrl-C ends it\\.\n"
                                                 "The studio has ended\\.\n")))
      << r.out;
  EXPECT_EQ(std::vector<std::string>{}, files());  // it writes no file
}

TEST_F(StudioProgram, AnotherPortWhenTheDefaultIsTaken) {
  // bound() is left unchecked on purpose: if the bind fails because another program has 8023, the
  // port is taken all the same.
  const HeldPort held(8023);  // taken by this test, or by someone else
  // Without arguments the studio takes its default design and default port. Only the default port
  // gives way to another; one given by --port is refused when taken, as RefusedCommandLines
  // checks.
  const ProgramRun r = runFor({});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(r.out.starts_with("The studio of flat_backfill.txt is at http://127.0.0.1:")) << r.out;
  EXPECT_EQ(std::string::npos, r.out.find(":8023/")) << r.out;
}

TEST_F(StudioProgram, OtherMachinesAreWarnedAbout) {
  const ProgramRun r = runFor({"--port", "0", "--host", "0.0.0.0"});
  EXPECT_EQ(0, r.status);
  EXPECT_TRUE(r.err.starts_with("gravity-wall-studio: WARNING: listening on 0.0.0.0, reachable from other machines"))
      << r.err;
}

TEST_F(StudioProgram, HelpAndVersion) {
  const ProgramRun help = run({"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("--no-browser")) << help.out;
  const ProgramRun version = run({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_TRUE(version.out.starts_with("gravity-wall-studio ")) << version.out;
}

TEST_F(StudioProgram, RefusedCommandLines) {
  const HeldPort held(0);
  // Unlike above, the socket must really hold the port, or the studio would start on it instead of
  // refusing.
  ASSERT_TRUE(held.bound());
  const std::string port = std::to_string(held.port());
  // The third answer, mu, is the first that is not a number, hence bad.txt:3 in the message.
  writeFile(path("bad.txt"), "18\n30\nabc\n");
  expectRefused({
      {{"missing.txt"}, "missing.txt: No such file or directory"},
      {{"bad.txt"}, "bad.txt:3: the answer for mu (friction coefficient of the base) is not a number: Bad real number"},
      {{"--port", port, "--no-browser"}, "127.0.0.1:" + port + ": the port is in use"},
      {{"--port", "x"}, "Could not convert: --port = x (see --help)"},
      {{"a.txt", "b.txt"}, "The following argument was not expected: b.txt (see --help)"},
  });
}

}  // namespace
}  // namespace gw
