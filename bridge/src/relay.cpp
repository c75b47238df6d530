#include "relay.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "cp932_stream.h"

namespace gw::bridge {

namespace {

// One direction of the passage. It either reads (nothing queued) or writes
// out what it has queued, so a slow reader holds back its writer.
struct Lane {
  int from;
  int to;
  StreamConverter converter;
  std::string queued;
  bool reading = true;

  Lane(int from, int to, Direction direction) : from(from), to(to), converter(direction) {}

  bool done() const { return !reading && queued.empty(); }

  void readSome() {
    char buffer[4096];
    ssize_t n = read(from, buffer, sizeof buffer);
    if (n > 0) {
      queued += converter.convert({buffer, static_cast<std::size_t>(n)});
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      queued += converter.finish();
      reading = false;
    }
  }

  void writeSome() {
    while (!queued.empty()) {
      ssize_t n = write(to, queued.data(), queued.size());
      if (n > 0) {
        queued.erase(0, static_cast<std::size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && errno == EAGAIN) {
        return;
      } else {
        // EPIPE and the like: the other side is gone for good.
        queued.clear();
        reading = false;
        return;
      }
    }
  }

  // What to wait for, if anything.
  bool wants(pollfd& slot) const {
    if (!queued.empty()) {
      slot = {to, POLLOUT, 0};
      return true;
    }
    if (reading) {
      slot = {from, POLLIN, 0};
      return true;
    }
    return false;
  }

  void serve(const pollfd& slot) {
    if (slot.revents == 0) return;
    if (slot.events == POLLOUT) writeSome();
    else readSome();
  }
};

}  // namespace

void relay(const RelayEnds& ends) {
  Lane toChild(ends.terminalIn, ends.childIn, Direction::Utf8ToCp932);
  Lane toTerminal(ends.childOut, ends.terminalOut, Direction::Cp932ToUtf8);
  bool childInOpen = true;

  while (!toTerminal.done()) {
    if (childInOpen && toChild.done()) {
      close(ends.childIn);
      childInOpen = false;
    }
    pollfd slots[2];
    int count = 0;
    bool childSlot = toChild.wants(slots[count]);
    if (childSlot) ++count;
    toTerminal.wants(slots[count++]);
    if (poll(slots, static_cast<nfds_t>(count), -1) < 0) {
      if (errno == EINTR) continue;  // a forwarded signal
      break;
    }
    if (childSlot) toChild.serve(slots[0]);
    toTerminal.serve(slots[count - 1]);
  }

  if (childInOpen) close(ends.childIn);
  close(ends.childOut);
}

}  // namespace gw::bridge
