#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace parade::klasserver {

// Starts libsodium; false when it cannot.
bool StartSecrets();

// A class's password: 16 characters in four groups, from letters and digits that cannot be
// taken for one another (about 79 bits).
std::string NewPassword();
// Argon2id, as libsodium stores it ("$argon2id$...").
std::string HashPassword(std::string_view password);
// At most a few checks at a time, each taking 64 MiB: a flood of sign-ins cannot take the
// server's memory.
bool PasswordMatches(std::string_view password, const std::string& hash);

// A device's token (64 hexadecimal digits) and what the database keeps of it.
std::string NewToken();
std::string TokenHash(std::string_view token);
// 32 hexadecimal digits, as the events' ids.
std::string NewId();

}  // namespace parade::klasserver
