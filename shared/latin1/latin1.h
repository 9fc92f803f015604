#pragma once

#include <string>
#include <string_view>

namespace parade {

// Our bytes are 8-bit characters; cairo and the report's files want UTF-8. Control characters
// become blanks.
std::string Utf8FromLatin1(std::string_view text);

}  // namespace parade
