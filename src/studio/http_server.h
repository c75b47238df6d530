// The studio's HTTP server (Boost.Beast on Boost.Asio): listens on one
// address, checks every request's Host and Origin, limits what it reads,
// answers through the Studio on a few threads and each study on a thread
// of its own, which stops when its connection closes. It writes no file.
// Boost stays inside http_server.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "studio/studio.h"

namespace gw::studio {

// Request bodies above this are refused with 413.
inline constexpr std::size_t kLargestBody = 64 * 1024;

struct ServerOptions {
  std::string address = "127.0.0.1";      // an address or a name to resolve
  std::uint16_t port = 0;                 // 0: any free port
  bool portFixed = false;                 // else a free port is taken when `port` is in use
  std::vector<std::string> allowedHosts;  // names accepted in Host beyond the loopback names
  unsigned threads = 2;                   // threads answering requests
};

class HttpServer {
 public:
  HttpServer(const Studio& studio, ServerOptions options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens; "" or what went wrong ("127.0.0.1:8023: Address
  // already in use").
  std::string listen();
  // The port it listens on, once listen() succeeded.
  std::uint16_t port() const;
  // Whether it listens on an address other machines may reach (not loopback).
  bool reachableFromElsewhere() const;
  // Serves until `stopRequested` holds (asked every few tens of
  // milliseconds on one of the server's threads); returns once every
  // thread has ended, the studies stopped.
  void run(const std::function<bool()>& stopRequested);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gw::studio
