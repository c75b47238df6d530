/*
 * Decides whether a request is addressed to this server by comparing its Host and Origin with a
 * list of names and one port. hostNames builds that list when the listening port is known, and
 * refusedHost then tests each request against it through isServers. The names from --allow-host
 * enter the list unchecked, so refusedAllowedHost has to judge them beforehand. Both refusal
 * functions return the reason as text, an empty string meaning accepted.
 */
#include "studio/host_check.h"

#include <algorithm>
#include <charconv>

namespace gw::studio {

namespace {

bool sameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// "name:port", "[::1]:port" or "name" (port 80) is one of the server's.
bool isServers(const HostNames& server, std::string_view authority) {
  std::string_view name = authority;
  std::uint16_t port = 80;
  const std::size_t colon = authority.rfind(':');
  // A ']' after the last colon means the colon belongs to the address: "[::1]" keeps port 80,
  // while "[::1]:8023" splits into "[::1]" and 8023.
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    name = authority.substr(0, colon);
    const std::string_view digits = authority.substr(colon + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The digits must be the whole rest: "name:", "name:80x" and "name:70000", which overflows 16
    // bits, are all refused.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return false;
  }
  if (port != server.port) return false;
  return std::any_of(server.names.begin(), server.names.end(),
                     [&](const std::string& known) { return sameName(known, name); });
}

}  // namespace

std::string urlHost(std::string_view address) {
  // A colon is taken as the mark of IPv6, so the address must come without a port or brackets.
  const bool ipv6 = address.find(':') != std::string_view::npos;
  std::string name;
  name.append(ipv6 ? "[" : "").append(address).append(ipv6 ? "]" : "");
  return name;
}

HostNames hostNames(std::string_view address, std::uint16_t port, const std::vector<std::string>& allowed) {
  HostNames names{{"127.0.0.1", "localhost", "[::1]"}, port};
  const bool wildcard = address == "0.0.0.0" || address == "::" || address.empty();
  if (!wildcard) names.names.push_back(urlHost(address));
  names.names.insert(names.names.end(), allowed.begin(), allowed.end());
  return names;
}

std::string refusedAllowedHost(std::string_view name) {
  const std::string given = "--allow-host " + std::string(name) + ": ";
  // Tested first, as front() and back() below need at least one character.
  if (name.empty()) return given + "the name is empty";
  if (name.find('*') != std::string_view::npos) return given + "a wildcard matches no name; give each name";
  if (name.find("://") != std::string_view::npos) return given + "give the name alone, not a URL";
  if (name.front() == '[') {
    const bool ipv6 =
        name.back() == ']' && name.size() > 2 &&
        name.substr(1, name.size() - 2).find_first_not_of("0123456789abcdefABCDEF:.") == std::string_view::npos;
    if (ipv6) return "";
    if (name.find("]:") != std::string_view::npos)
      return given + "give the name without a port; the port is the studio's";
    return given + "an IPv6 address is written in brackets, [::1]";
  }
  if (name.find(':') != std::string_view::npos) {
    // One colon, as in "studio.lan:8023", is read as a port; several, as in "::1", as a bare IPv6
    // address.
    const bool port = name.find(':') == name.rfind(':');
    return given + (port ? "give the name without a port; the port is the studio's"
                         : "an IPv6 address is written in brackets, [::1]");
  }
  const auto nameChar = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.';
  };
  if (!std::all_of(name.begin(), name.end(), nameChar))
    return given + "a host name has only letters, digits, '-' and '.'";
  return "";
}

std::string refusedHost(const HostNames& server, std::optional<std::string_view> host,
                        std::optional<std::string_view> origin) {
  if (!host) return "the request has no Host header";
  if (!isServers(server, *host)) return "the Host header " + std::string(*host) + " is not this studio's";
  if (!origin) return "";
  constexpr std::string_view kScheme = "http://";
  if (!origin->starts_with(kScheme) || !isServers(server, origin->substr(kScheme.size())))
    return "the Origin " + std::string(*origin) + " is not this studio's";
  return "";
}

}  // namespace gw::studio
