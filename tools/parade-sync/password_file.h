#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace parade::sync {

// Why a password cannot be read or kept, in words for the teacher.
struct PasswordError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where the class's password is kept for this user: in the user's own settings folder
// ($XDG_CONFIG_HOME, or ~/.config), wimpelparade/klassen/KLAS@SERVER. Not in the root, which
// may be a network folder that many read.
std::filesystem::path PasswordFile(const std::string& server_origin, const std::string& klas);

// The password kept in the file, or nothing when there is none. A file that anyone but its
// owner may read, or that belongs to someone else, is refused: the password may have been seen.
std::optional<std::string> ReadPassword(const std::filesystem::path& file);

// Keeps the password in the file, readable and writable only by this user.
void KeepPassword(const std::filesystem::path& file, const std::string& password);

// Forgets a kept password that the server no longer takes, so that the next start asks again.
void ForgetPassword(const std::filesystem::path& file) noexcept;

// Asks for the password on the terminal without showing it; nothing when there is no terminal.
std::optional<std::string> AskPassword(const std::string& prompt);

}  // namespace parade::sync
