// Which requests the studio answers: only those addressed to it by a name
// it knows, from a page it served. A page elsewhere cannot drive it through
// the user's browser, neither by a cross-site request (its Origin is
// another) nor by rebinding its own name to 127.0.0.1 (its Host is another).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw::studio {

struct HostNames {
  std::vector<std::string> names;  // "127.0.0.1", "localhost", "[::1]", and those allowed
  std::uint16_t port = 0;          // the port the server listens on
};

// An address as a Host header and a URL write it: "127.0.0.1", "[::1]".
std::string urlHost(std::string_view address);

// The names of a server listening on `address`: the loopback names, the
// address itself unless it is a wildcard (0.0.0.0, ::), an IPv6 address in
// brackets, and the names given by --allow-host.
HostNames hostNames(std::string_view address, std::uint16_t port, const std::vector<std::string>& allowed);

// The rule of a name --allow-host takes, for --help.
inline constexpr std::string_view kAllowedHostRule =
    "a host name (letters, digits, '-' and '.') or an IPv4 address, or an IPv6 address in brackets; without a port "
    "or wildcard: the port is the studio's";

// "" when `name` follows that rule, else why not (the port, a wildcard, a
// URL, an IPv6 address without brackets, other characters):
//   "*"               -> "--allow-host *: a wildcard matches no name; give each name"
//   "studio.lan:8023" -> "--allow-host studio.lan:8023: give the name without a port; the port is the studio's"
std::string refusedAllowedHost(std::string_view name);

// "" when a request with this Host header (required) and this Origin header
// (when the browser sends one) may be answered, else why not:
//   Host "127.0.0.1:8023", no Origin                      -> ""
//   Host "evil.example:8023"                              -> "the Host header evil.example:8023 is not this studio's"
//   Origin "http://evil.example"                          -> "the Origin http://evil.example is not this studio's"
// Names compare without regard to case; the port must be the server's
// (a Host without one means 80).
std::string refusedHost(const HostNames& server, std::optional<std::string_view> host,
                        std::optional<std::string_view> origin);

}  // namespace gw::studio
