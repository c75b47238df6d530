#include "studio/http_server.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "model/fpu_control.h"
#include "studio/host_check.h"

namespace gw::studio {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr std::size_t kLargestHeader = 16 * 1024;
// Targets longer than this are refused with 414, also within the header's limit.
constexpr std::size_t kLongestTarget = 8 * 1024;
// A connection that sends no request for this long is closed.
constexpr auto kIdle = std::chrono::seconds(60);
constexpr auto kWriting = std::chrono::seconds(30);
// After an error answer, what the client still sends is read and dropped
// for this long, so that it sees the answer rather than a reset.
constexpr auto kLinger = std::chrono::seconds(2);
constexpr int kMostStudies = 8;
// How often the server asks whether it is to stop: soon enough for a
// person who pressed Ctrl-C, and nothing a running server would feel.
constexpr auto kStopPoll = std::chrono::milliseconds(50);
// The page's own files and nothing else; the figures' <style> blocks are inline.
constexpr std::string_view kSecurityPolicy =
    "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; frame-ancestors 'none'; "
    "base-uri 'none'; form-action 'none'";

std::string_view text(beast::string_view v) { return {v.data(), v.size()}; }
beast::string_view beastText(std::string_view v) { return {v.data(), v.size()}; }

// What every session shares.
struct Shared {
  explicit Shared(const Studio& s) : studio(s) {}
  const Studio& studio;
  HostNames names;
  std::atomic<bool> stopping{false};
  std::mutex mutex;
  std::condition_variable studyEnded;
  int studies = 0;
};

bool isHttpError(const beast::error_code& ec) {
  return ec.category() == beast::http::make_error_code(http::error::bad_target).category();
}

// One connection: requests read and answered one after the other on the
// connection's strand.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, Shared& shared) : stream_(std::move(socket)), shared_(shared) {}

  void start() {
    asio::dispatch(stream_.get_executor(), beast::bind_front_handler(&Session::readHeader, shared_from_this()));
  }

 private:
  using Parser = http::request_parser<http::string_body>;

  void readHeader() {
    head_ = false;
    parser_.emplace();
    parser_->body_limit(kLargestBody);
    parser_->header_limit(kLargestHeader);
    stream_.expires_after(kIdle);
    http::async_read_header(stream_, buffer_, *parser_,
                            beast::bind_front_handler(&Session::onHeader, shared_from_this()));
  }

  // The Host and the Origin are checked before the body is read.
  void onHeader(beast::error_code ec, std::size_t) {
    if (ec) return failed(ec);
    const auto& req = parser_->get();
    version_ = req.version();
    head_ = req.method() == http::verb::head;
    if (req.target().size() > kLongestTarget) return send(longTarget(), false);
    // Two Host headers leave the server's name in doubt: a proxy may read one, the check the other.
    if (req.count(http::field::host) > 1 || req.count(http::field::origin) > 1)
      return send(errorAnswer(400, "the request has more than one Host or Origin header"), false);
    const auto header = [&](http::field f) -> std::optional<std::string_view> {
      const auto found = req.find(f);
      if (found == req.end()) return std::nullopt;
      return text(found->value());
    };
    const std::string refusal = refusedHost(shared_.names, header(http::field::host), header(http::field::origin));
    if (!refusal.empty()) return send(errorAnswer(403, refusal), false);
    if (beast::iequals(req[http::field::expect], "100-continue")) {
      continue_.emplace(http::status::continue_, version_);
      return http::async_write(stream_, *continue_, [self = shared_from_this()](beast::error_code e, std::size_t) {
        if (e) return self->close();
        self->readBody();
      });
    }
    readBody();
  }

  void readBody() {
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Session::onBody, shared_from_this()));
  }

  void onBody(beast::error_code ec, std::size_t) {
    if (ec) return failed(ec);
    request_ = parser_->release();
    if (Studio::takesLong(view())) return startStudy();
    send(shared_.studio.answer(view()), request_.keep_alive());
  }

  Request view() const { return {text(request_.method_string()), text(request_.target()), request_.body()}; }

  void failed(const beast::error_code& ec) {
    if (ec == http::error::body_limit)
      return send(errorAnswer(413, "the request body is larger than " + std::to_string(kLargestBody / 1024) + " KiB"),
                  false);
    if (ec == http::error::header_limit && requestLineTooLong()) return send(longTarget(), false);
    if (ec == http::error::header_limit)
      return send(
          errorAnswer(431, "the request header is larger than " + std::to_string(kLargestHeader / 1024) + " KiB"),
          false);
    if (isHttpError(ec) && ec != http::error::end_of_stream && ec != http::error::partial_message)
      return send(errorAnswer(400, "malformed HTTP request: " + ec.message()), false);
    close();  // the connection ended, timed out or failed
  }

  static Answer longTarget() {
    return errorAnswer(414, "the request's target is longer than " + std::to_string(kLongestTarget / 1024) + " KiB");
  }

  // Whether a header over its limit is so for its target: the parser had
  // not read the request line yet, or read a target over kLongestTarget.
  bool requestLineTooLong() const {
    const auto target = parser_->get().target();
    return target.empty() || target.size() > kLongestTarget;
  }

  void send(Answer answer, bool keepAlive) {
    auto res = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(answer.status), version_);
    res->set(http::field::server, beastText(kProgram));
    res->set(http::field::content_type, answer.contentType);
    res->set(http::field::cache_control, "no-store");
    res->set("X-Content-Type-Options", "nosniff");
    res->set("Content-Security-Policy", beastText(kSecurityPolicy));
    if (!answer.allow.empty()) res->set(http::field::allow, answer.allow);
    if (!answer.fileName.empty()) res->set(http::field::content_disposition, contentDisposition(answer));
    res->body() = std::move(answer.body);
    res->keep_alive(keepAlive);
    res->prepare_payload();
    if (head_) {  // the length of the GET's body, without it
      const std::size_t length = res->body().size();
      res->body().clear();
      res->content_length(length);
    }
    stream_.expires_after(kWriting);
    http::async_write(stream_, *res, [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
      if (ec) return self->close();
      if (!res->keep_alive()) return self->linger();
      self->readHeader();
    });
  }

  // The answer is sent: no more is written, and what comes is dropped until
  // the client closes or kLinger has passed.
  void linger() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    if (ec) return close();
    stream_.expires_after(kLinger);
    drain();
  }
  void drain() {
    stream_.async_read_some(asio::buffer(probe_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->close();
      self->drain();
    });
  }

  void close() {
    beast::error_code ec;
    stream_.socket().close(ec);
  }

  // A study runs on a thread of its own. Meanwhile a read stays pending on
  // the connection: a client that gives up closes it, the read ends, and
  // the study stops at its next look.
  void startStudy() {
    {
      std::lock_guard lock(shared_.mutex);
      if (shared_.studies >= kMostStudies || shared_.stopping)
        return send(errorAnswer(503, "too many studies at once: try again when one has ended"), false);
      ++shared_.studies;
    }
    gone_ = std::make_shared<std::atomic<bool>>(false);
    stream_.expires_never();
    watch();
    std::thread([self = shared_from_this(), gone = gone_, &shared = shared_]() mutable {
      establishModelFpuControl();
      Answer answer = shared.studio.answer(self->view(), [&] { return gone->load() || shared.stopping.load(); });
      asio::post(self->stream_.get_executor(),
                 [self, answer = std::move(answer)]() mutable { self->studyDone(std::move(answer)); });
      self.reset();  // before the count falls: the server may end at once
      std::lock_guard lock(shared.mutex);
      --shared.studies;
      shared.studyEnded.notify_all();
    }).detach();
  }

  void watch() {
    watching_ = true;
    stream_.socket().async_read_some(asio::buffer(probe_),
                                     [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                       self->watching_ = false;
                                       if (n > 0) {  // the start of a next request: kept for the parser
                                         const auto room = self->buffer_.prepare(n);
                                         std::memcpy(room.data(), self->probe_.data(), n);
                                         self->buffer_.commit(n);
                                       }
                                       if (ec && ec != asio::error::operation_aborted) *self->gone_ = true;
                                       if (self->studyAnswer_) return self->sendStudyAnswer();
                                       if (!ec && self->buffer_.size() < kLargestHeader) self->watch();
                                     });
  }

  void studyDone(Answer answer) {
    studyAnswer_ = std::move(answer);
    if (!watching_) return sendStudyAnswer();
    beast::error_code ec;
    stream_.socket().cancel(ec);  // the watch's handler sends the answer
  }

  void sendStudyAnswer() {
    Answer answer = std::move(*studyAnswer_);
    studyAnswer_.reset();
    if (*gone_) return close();  // nobody to answer
    send(std::move(answer), request_.keep_alive());
  }

  beast::tcp_stream stream_;
  Shared& shared_;
  beast::flat_buffer buffer_;
  std::optional<Parser> parser_;
  http::request<http::string_body> request_;
  std::optional<http::response<http::empty_body>> continue_;
  unsigned version_ = 11;
  bool head_ = false;
  std::array<char, 512> probe_{};
  std::shared_ptr<std::atomic<bool>> gone_;
  bool watching_ = false;
  std::optional<Answer> studyAnswer_;
};

}  // namespace

struct HttpServer::Impl {
  Impl(const Studio& studio, ServerOptions o) : options(std::move(o)), shared(studio) {}

  std::string bindTo(const tcp::endpoint& endpoint, bool& inUse) {
    beast::error_code ec;
    acceptor.open(endpoint.protocol(), ec);
#ifdef _WIN32
    // Windows lets a second socket bind a port in use unless the first
    // claims it exclusively: two studios would share one port.
    if (!ec) acceptor.set_option(asio::detail::socket_option::boolean<SOL_SOCKET, SO_EXCLUSIVEADDRUSE>(true), ec);
#else
    // Here it only lets a new studio take the port of one just ended.
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
#endif
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (!ec) return "";
    inUse = ec == asio::error::address_in_use || ec == asio::error::access_denied;
    beast::error_code ignored;
    acceptor.close(ignored);
    const std::string where = endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
    return inUse ? where + ": the port is in use" : where + ": " + ec.message();
  }

  void accept() {
    acceptor.async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
      if (ec == asio::error::operation_aborted || shared.stopping) return;
      if (!ec) std::make_shared<Session>(std::move(socket), shared)->start();
      accept();
    });
  }

  void stop() {
    shared.stopping = true;
    beast::error_code ignored;
    acceptor.close(ignored);
    io.stop();
  }

  ServerOptions options;
  asio::io_context io;  // first: destroyed last, after everything that uses it
  tcp::acceptor acceptor{io};
  asio::steady_timer stopCheck{io};
  Shared shared;
};

HttpServer::HttpServer(const Studio& studio, ServerOptions options)
    : impl_(std::make_unique<Impl>(studio, std::move(options))) {}

HttpServer::~HttpServer() = default;

std::string HttpServer::listen() {
  Impl& s = *impl_;
  beast::error_code ec;
  tcp::resolver resolver(s.io);
  const auto found = resolver.resolve(s.options.address, std::to_string(s.options.port),
                                      tcp::resolver::passive | tcp::resolver::numeric_service, ec);
  if (ec || found.empty()) return s.options.address + ": " + (ec ? ec.message() : std::string("no address"));
  tcp::endpoint endpoint = *found.begin();
  bool inUse = false;
  std::string error = s.bindTo(endpoint, inUse);
  if (inUse && !s.options.portFixed) {
    endpoint.port(0);  // any free port
    error = s.bindTo(endpoint, inUse);
  }
  if (!error.empty()) return error;
  s.shared.names = hostNames(s.options.address, port(), s.options.allowedHosts);
  return "";
}

std::uint16_t HttpServer::port() const {
  beast::error_code ec;
  const tcp::endpoint local = impl_->acceptor.local_endpoint(ec);
  return ec ? 0 : local.port();
}

bool HttpServer::reachableFromElsewhere() const {
  beast::error_code ec;
  const tcp::endpoint local = impl_->acceptor.local_endpoint(ec);
  return !ec && !local.address().is_loopback();
}

void HttpServer::run(const std::function<bool()>& stopRequested) {
  Impl& s = *impl_;
  std::function<void()> watch = [&s, &stopRequested, &watch] {
    if (stopRequested()) {
      s.stop();
      return;
    }
    s.stopCheck.expires_after(kStopPoll);
    s.stopCheck.async_wait([&watch](beast::error_code ec) {
      if (!ec) watch();
    });
  };
  watch();
  s.accept();
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < std::max(1u, s.options.threads); ++i)
    threads.emplace_back([&s] {
      establishModelFpuControl();  // every thread that calculates
      s.io.run();
    });
  for (std::thread& t : threads) t.join();
  s.shared.stopping = true;
  std::unique_lock lock(s.shared.mutex);
  s.shared.studyEnded.wait(lock, [&s] { return s.shared.studies == 0; });
}

}  // namespace gw::studio
