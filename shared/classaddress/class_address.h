#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace parade {

// A class code as the school gives it: 1 to 32 letters, digits and hyphens (not first), taken
// in lower case.
std::optional<std::string> ClassCode(std::string_view text);

// A class server's address as scheme://host[:port], with at most a "/" after it. Passwords and
// children's names go to it, so only https://, or http:// to this computer itself (localhost,
// 127.0.0.1, [::1]).
struct ServerAddress {
  std::string origin;  // without the "/"
  std::string host;    // as written, [::1] with its brackets
  bool loopback = false;
};
std::optional<ServerAddress> ParseServerAddress(std::string_view text);

}  // namespace parade
