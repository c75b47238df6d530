// A bounded load on a running studio over loopback: CLIENTS connections,
// each kept alive, post designs to /api/calculate until REQUESTS answers
// have come or SECONDS have passed. Every answer is compared with the JSON
// the studio's own code gives for that design in this process; the figures
// printed are the answers a second and the latency percentiles.
//
//   gravity_wall_studio_load PORT DESIGN_FILE [CLIENTS] [REQUESTS] [SECONDS]
//
// bench/run-studio-load starts the studio and runs this against it. Exit
// status 0 when every answer came, complete and right, in time.
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "design_file/design_file.h"
#include "model/fpu_control.h"
#include "studio/studio.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Designs to cycle through: the heel and the height varied, some bodies as
// typed answers.
std::vector<std::string> designBodies() {
  std::vector<std::string> bodies;
  for (int i = 0; i < 16; ++i)
    bodies.push_back("{\"B3\": \"" + std::to_string(20 + 5 * i) + "D-2\", \"H\": " +
                     std::to_string(2.5 + 0.25 * (i % 5)) + ", \"KH\": \"0.1" + std::to_string(i % 10) + "\"}");
  return bodies;
}

struct ClientResult {
  std::vector<double> milliseconds;
  int wrong = 0;
  std::string error;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PORT DESIGN_FILE [CLIENTS] [REQUESTS] [SECONDS]\n", argv[0]);
    return 2;
  }
  const std::string port = argv[1];
  const int clients = argc > 3 ? std::stoi(argv[3]) : 8;
  const int requests = argc > 4 ? std::stoi(argv[4]) : 2000;
  const double seconds = argc > 5 ? std::stod(argv[5]) : 60;
  gw::establishModelFpuControl();

  // What each answer must be: the studio's own answer, in this process.
  const gw::DesignInput design = gw::readDesignFile(argv[2]);
  if (!design.ok()) {
    std::fprintf(stderr, "%s\n", design.error.c_str());
    return 2;
  }
  std::string name = argv[2];
  name = name.substr(name.find_last_of('/') + 1);
  const gw::studio::Studio studio({design.conditions, design.practice, name}, 1);
  const std::vector<std::string> bodies = designBodies();
  std::vector<std::string> expected;
  for (const std::string& body : bodies) expected.push_back(studio.answer({"POST", "/api/calculate", body}).body);

  std::atomic<int> next{0};
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<ClientResult> results(clients);
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c)
    threads.emplace_back([&, c] {
      ClientResult& r = results[c];
      try {
        asio::io_context io;
        tcp::socket socket(io);
        asio::connect(socket, tcp::resolver(io).resolve("127.0.0.1", port));
        beast::flat_buffer buffer;
        for (int i; (i = next++) < requests && Clock::now() < deadline;) {
          const std::size_t k = static_cast<std::size_t>(i) % bodies.size();
          http::request<http::string_body> request{http::verb::post, "/api/calculate", 11};
          request.set(http::field::host, "127.0.0.1:" + port);
          request.set(http::field::content_type, "application/json");
          request.body() = bodies[k];
          request.prepare_payload();
          const Clock::time_point sent = Clock::now();
          http::write(socket, request);
          http::response<http::string_body> response;
          http::read(socket, buffer, response);
          r.milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
          if (response.result_int() != 200 || response.body() != expected[k]) ++r.wrong;
        }
      } catch (const std::exception& e) { r.error = e.what(); }
    });
  for (std::thread& t : threads) t.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> all;
  int wrong = 0;
  for (const ClientResult& r : results) {
    all.insert(all.end(), r.milliseconds.begin(), r.milliseconds.end());
    wrong += r.wrong;
    if (!r.error.empty()) std::fprintf(stderr, "a client failed: %s\n", r.error.c_str());
  }
  std::sort(all.begin(), all.end());
  const auto percentile = [&](double p) {
    return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<std::size_t>(p / 100 * all.size()))];
  };
  std::printf("POST /api/calculate: %zu answers from %d clients in %.2f s: %.0f answers/s\n", all.size(), clients,
              elapsed, all.size() / elapsed);
  std::printf("latency: p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n", percentile(50), percentile(90),
              percentile(99), all.empty() ? 0.0 : all.back());
  std::printf("answers: %zu right, %d wrong\n", all.size() - wrong, wrong);
  const bool complete = static_cast<int>(all.size()) == requests;
  if (!complete) std::printf("only %zu of %d requests answered within %.0f s\n", all.size(), requests, seconds);
  return complete && wrong == 0 ? 0 : 1;
}
