// A stand-in for gravity-wall in the bridge's tests: the same shape of
// dialogue in CP932 (prompts left open for the answer, 17 answers, the
// report file question, a file name, exit status 0, or 2 when the input
// ends), without any calculation.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "textio/cp932.h"

namespace {

void put(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n <= 0) std::exit(3);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// One line without its LF (and a CR before it); nothing at the end of input.
std::optional<std::string> readLine() {
  std::string line;
  char c;
  for (;;) {
    ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n <= 0) {
      if (line.empty()) return std::nullopt;
      break;
    }
    if (c == '\n') break;
    line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string takeLine() {
  std::optional<std::string> line = readLine();
  if (!line) {
    std::fputs("At line 1 of file fake_calculator.cpp (Unit 5)\nFake run-time error: End of file\n", stderr);
    std::exit(2);
  }
  return *line;
}

}  // namespace

int main() {
  constexpr auto kTitle = gw::cp932("重力式擁壁の設計計算");
  constexpr auto kFirstPrompt = gw::cp932("土の単位重量             γd (kN/m3) = ");
  constexpr auto kPrompt = gw::cp932("設計条件の入力 ①②③∑ = ");
  constexpr auto kSums = gw::cp932(" ∑ ① ② ③");
  constexpr auto kQuestion =
      gw::cp932("この計算をテキストファイルに出力しますか？(する時は1を入力。しない時は0を入力)");
  constexpr auto kAskName = gw::cp932(" ファイル名を入力(.txt 忘れずに)\r\n");
  constexpr auto kWritten = gw::cp932(" テキストファイルを作成しました\r\n");
  constexpr auto kDeclined = gw::cp932(" 戻ります\r\n");

  // The title goes out in two writes that cut its third character in two,
  // so a reader gets the lead byte and the trail byte separately.
  put("\r\n\r\n ");
  put(kTitle.view().substr(0, 5));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  put(kTitle.view().substr(5));
  put("\r\n");

  put(kFirstPrompt);
  takeLine();
  for (int i = 1; i < 17; ++i) {
    put(kPrompt);
    takeLine();
  }
  put(kSums);
  put("\r\n\r\n\r\n");
  put(kQuestion);
  if (std::atoi(takeLine().c_str()) != 1) {
    put(kDeclined);
    return 0;
  }
  put(kAskName);
  std::string name = takeLine().substr(0, 40);
  name.erase(name.find_last_not_of(' ') + 1);
  int fd = open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0666);
  if (fd < 0 || write(fd, kTitle.view().data(), kTitle.size()) != static_cast<ssize_t>(kTitle.size())) {
    std::perror(name.c_str());
    return 2;
  }
  close(fd);
  put(kWritten);
  return 0;
}
