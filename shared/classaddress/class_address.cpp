/*
 * Checks a class code and a class server's address, both given as text; text that does not fit
 * gives nullopt. An address is taken apart from the outside in: scheme, one closing slash, port,
 * then host, and plain http passes only when that host is this computer.
 */
#include "shared/classaddress/class_address.h"

#include <charconv>

namespace parade {

namespace {
bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A DNS name or an IPv4 address: labels of letters, digits and hyphens between dots.
bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.') return false;
  char before = '.';
  for (const char c : host) {
    // An empty label, as in a..b, is refused at its second dot.
    if (c == '.' && before == '.') return false;
    if (!IsLetterOrDigit(c) && c != '.' && c != '-') return false;
    before = c;
  }
  return true;
}

bool IsBracketedAddress(std::string_view host) {
  if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
  for (const char c : host.substr(1, host.size() - 2)) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex && c != ':' && c != '.') return false;
  }
  return true;
}

bool IsPort(std::string_view digits) {
  int port = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // from_chars accepts a minus sign and stops at the first character that is no digit, so the
  // range and the end are checked too: -5, 80a, 080 and 70000 all fail.
  return !digits.empty() && digits.front() != '0' && error == std::errc() &&
         end == digits.data() + digits.size() && port >= 1 && port <= 65535;
}
}  // namespace

std::optional<std::string> ClassCode(std::string_view text) {
  if (text.empty() || text.size() > 32) return std::nullopt;
  std::string code;
  for (const char c : text) {
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const bool fits = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') ||
                      (lower == '-' && !code.empty());
    if (!fits) return std::nullopt;
    code += lower;
  }
  return code;
}

std::optional<ServerAddress> ParseServerAddress(std::string_view text) {
  constexpr std::string_view kSecure = "https://";
  constexpr std::string_view kPlain = "http://";
  const bool secure = text.starts_with(kSecure);
  if (!secure && !text.starts_with(kPlain)) return std::nullopt;
  std::string_view rest = text.substr(secure ? kSecure.size() : kPlain.size());
  if (rest.ends_with('/')) rest.remove_suffix(1);
  std::string_view host = rest;
  std::string_view port;
  const std::size_t colon = rest.rfind(':');
  // A colon with a ] after it is part of the address itself: [::1] has no port, while [::1]:8080
  // splits at its last colon.
  if (colon != std::string_view::npos && rest.find(']', colon) == std::string_view::npos) {
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
    if (!IsPort(port)) return std::nullopt;
  }
  // A path, a query or a user name fails here or as a port, since neither host check takes a
  // slash, ? or @.
  if (!IsHostName(host) && !IsBracketedAddress(host)) return std::nullopt;
  ServerAddress address;
  address.host = std::string(host);
  address.loopback = host == "localhost" || host == "127.0.0.1" || host == "[::1]";
  if (!secure && !address.loopback) return std::nullopt;
  address.origin = std::string(text.substr(0, text.size() - (text.ends_with('/') ? 1 : 0)));
  return address;
}

}  // namespace parade
