// Which Host and Origin headers the studio answers: its own names with its
// port, from a page it served or from a script without an Origin.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "studio/host_check.h"

namespace gw::studio {
namespace {

struct HostCase {
  std::optional<std::string_view> host;
  std::optional<std::string_view> origin;
  std::string_view refusal;  // "" when answered
};

const HostCase kLoopback[] = {
    {"127.0.0.1:8023", std::nullopt, ""},
    {"localhost:8023", "http://localhost:8023", ""},
    {"LocalHost:8023", "http://127.0.0.1:8023", ""},
    {"[::1]:8023", std::nullopt, ""},
    {std::nullopt, std::nullopt, "the request has no Host header"},
    {"127.0.0.1", std::nullopt, "the Host header 127.0.0.1 is not this studio's"},  // port 80
    {"127.0.0.1:8024", std::nullopt, "the Host header 127.0.0.1:8024 is not this studio's"},
    {"127.0.0.1:80x", std::nullopt, "the Host header 127.0.0.1:80x is not this studio's"},
    // A page elsewhere whose name was rebound to 127.0.0.1.
    {"attacker.example:8023", std::nullopt, "the Host header attacker.example:8023 is not this studio's"},
    // A page elsewhere posting to the studio.
    {"127.0.0.1:8023", "http://attacker.example", "the Origin http://attacker.example is not this studio's"},
    {"127.0.0.1:8023", "null", "the Origin null is not this studio's"},
    {"127.0.0.1:8023", "https://127.0.0.1:8023", "the Origin https://127.0.0.1:8023 is not this studio's"},
    {"127.0.0.1:8023", "http://127.0.0.1:9000", "the Origin http://127.0.0.1:9000 is not this studio's"},
};

TEST(HostCheck, LoopbackNamesOnly) {
  const HostNames names = hostNames("127.0.0.1", 8023, {});
  for (const HostCase& c : kLoopback)
    EXPECT_EQ(c.refusal, refusedHost(names, c.host, c.origin)) << c.host.value_or("-") << " " << c.origin.value_or("-");
}

TEST(HostCheck, AnotherAddressAndTheNamesAllowed) {
  const HostNames wildcard = hostNames("0.0.0.0", 8080, {"studio.lan"});
  EXPECT_EQ("", refusedHost(wildcard, "studio.lan:8080", "http://studio.lan:8080"));
  EXPECT_EQ("", refusedHost(wildcard, "localhost:8080", std::nullopt));
  EXPECT_NE("", refusedHost(wildcard, "0.0.0.0:8080", std::nullopt));
  EXPECT_NE("", refusedHost(wildcard, "192.168.1.5:8080", std::nullopt));
  const HostNames address = hostNames("192.168.1.5", 80, {});
  EXPECT_EQ("", refusedHost(address, "192.168.1.5", std::nullopt));
  EXPECT_EQ("", refusedHost(address, "192.168.1.5:80", "http://192.168.1.5"));
  const HostNames ipv6 = hostNames("fe80::1", 8023, {});
  EXPECT_EQ("", refusedHost(ipv6, "[fe80::1]:8023", std::nullopt));
}

// --allow-host takes what it can match: a name, or an address, never a
// port or a wildcard, which would match nothing and leave the user puzzled.
TEST(HostCheck, AllowedNamesFollowTheRule) {
  for (std::string_view good : {"studio.lan", "Studio-1.example", "192.168.1.5", "[fe80::1]"})
    EXPECT_EQ("", refusedAllowedHost(good)) << good;
  const std::pair<std::string_view, std::string_view> refused[] = {
      {"*", "--allow-host *: a wildcard matches no name; give each name"},
      {"*.lan", "--allow-host *.lan: a wildcard matches no name; give each name"},
      {"studio.lan:8023", "--allow-host studio.lan:8023: give the name without a port; the port is the studio's"},
      {"[::1]:8023", "--allow-host [::1]:8023: give the name without a port; the port is the studio's"},
      {"fe80::1", "--allow-host fe80::1: an IPv6 address is written in brackets, [::1]"},
      {"http://studio.lan", "--allow-host http://studio.lan: give the name alone, not a URL"},
      {"stu dio", "--allow-host stu dio: a host name has only letters, digits, '-' and '.'"},
      {"", "--allow-host : the name is empty"},
  };
  for (const auto& [name, refusal] : refused) EXPECT_EQ(refusal, refusedAllowedHost(name)) << name;
}

}  // namespace
}  // namespace gw::studio
