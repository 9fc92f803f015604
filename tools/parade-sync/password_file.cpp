/*
 * Keeps one class password per file in the user's settings folder and asks for a new one on the
 * terminal. PasswordFile gives the path that the reading, keeping and forgetting work on. Reading
 * checks the opened file's kind, owner and mode before it takes any text; keeping writes a private
 * file beside the old one and renames it into place. Trouble with the file or the folder is thrown
 * as a PasswordError that names it, while a password that is simply not there comes back as
 * nothing.
 */
#include "tools/parade-sync/password_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace parade::sync {

namespace {
namespace fs = std::filesystem;

// A class's password is a few words; a larger file is not one.
constexpr std::size_t kLongestPassword = 200;

// Reads errno, so call it before anything else can change it.
std::string Failure(const std::string& what, const fs::path& file) {
  return what + " " + file.string() + " (" + std::strerror(errno) + ")";
}

// A relative XDG_CONFIG_HOME is passed over as if it were not set; a relative HOME is an error, as
// nothing is left to fall back on.
fs::path SettingsFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    throw PasswordError("HOME is niet gezet: geen map om het wachtwoord in te bewaren");
  }
  return fs::path(home) / ".config";
}

std::string WithoutLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// Makes the missing parents first, going up until a folder exists. Only folders made here get mode
// 0700; those already there keep theirs. EEXIST is accepted because another process may make the
// folder between the look and the mkdir.
void MakeOwnFolder(const fs::path& folder) {
  if (folder.empty() || fs::is_directory(folder)) return;
  MakeOwnFolder(folder.parent_path());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    throw PasswordError(Failure("kan de map niet maken:", folder));
  }
}
}  // namespace

fs::path PasswordFile(const std::string& server_origin, const std::string& klas) {
  const std::size_t scheme_end = server_origin.find("://");
  // The scheme goes, as its slashes would split the file name; a port stays. The same class name
  // on two servers thus has two files.
  const std::string server =
      scheme_end == std::string::npos ? server_origin : server_origin.substr(scheme_end + 3);
  return SettingsFolder() / "wimpelparade" / "klassen" / (klas + "@" + server);
}

std::optional<std::string> ReadPassword(const fs::path& file) {
  const int descriptor = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw PasswordError(Failure("kan het wachtwoord niet lezen uit", file));
  }
  struct stat status {};
  std::string text;
  // Asked of the open descriptor, not of the path, so the file that is checked is the file that is
  // read.
  const bool regular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  // Any bit for group or others refuses the file: 0640 & 077 leaves 040, 0600 leaves 0. The same
  // tests come again below, after close, so that the descriptor is closed whichever of them
  // throws.
  if (regular && status.st_uid == geteuid() && (status.st_mode & 077) == 0) {
    char buffer[kLongestPassword + 2];
    ssize_t count = 0;
    while ((count = read(descriptor, buffer, sizeof buffer)) > 0 &&
           text.size() <= kLongestPassword) {
      text.append(buffer, static_cast<std::size_t>(count));
    }
  }
  close(descriptor);
  if (!regular) throw PasswordError(file.string() + " is geen gewoon bestand");
  if (status.st_uid != geteuid()) {
    throw PasswordError(file.string() + " is van een andere gebruiker; het wachtwoord wordt " +
                        "niet gebruikt");
  }
  if ((status.st_mode & 077) != 0) {
    throw PasswordError(file.string() + " is ook door anderen te lezen, dus het wachtwoord " +
                        "kan gezien zijn. Maak het alleen voor u leesbaar (chmod 600 " +
                        file.string() + "), of verwijder het en geef het wachtwoord opnieuw");
  }
  text = WithoutLineEnd(std::move(text));
  if (text.empty() || text.size() > kLongestPassword) {
    throw PasswordError(file.string() + " bevat geen wachtwoord");
  }
  return text;
}

void KeepPassword(const fs::path& file, const std::string& password) {
  MakeOwnFolder(file.parent_path());
  const fs::path temporary = file.string() + ".nieuw";
  // Clears what an earlier, broken-off run left, since O_EXCL below opens only a file that it
  // makes itself.
  unlink(temporary.c_str());
  const int descriptor =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) throw PasswordError(Failure("kan het wachtwoord niet bewaren in", file));
  const std::string text = password + "\n";
  const bool written =
      write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
      fsync(descriptor) == 0;
  // The rename runs only after the whole text is written, synced and closed, so the file holds
  // either the old password or the new one, never half of one.
  if (close(descriptor) != 0 || !written || rename(temporary.c_str(), file.c_str()) != 0) {
    // Before the unlink, which could change errno.
    const std::string message = Failure("kan het wachtwoord niet bewaren in", file);
    unlink(temporary.c_str());
    throw PasswordError(message);
  }
}

void ForgetPassword(const fs::path& file) noexcept {
  unlink(file.c_str());
}

std::optional<std::string> AskPassword(const std::string& prompt) {
  // The terminal itself rather than standard input, so that asking also works when the input is
  // redirected.
  const int terminal = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (terminal < 0) return std::nullopt;
  termios before{};
  const bool is_terminal = tcgetattr(terminal, &before) == 0;
  std::optional<std::string> password;
  if (is_terminal) {
    termios hidden = before;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    hidden.c_lflag |= ECHONL;
    // Echo goes off before the prompt shows: whatever is typed once it shows is read, unseen.
    tcsetattr(terminal, TCSAFLUSH, &hidden);
    (void)!write(terminal, prompt.data(), prompt.size());
    std::string line;
    char c = 0;
    while (read(terminal, &c, 1) == 1 && c != '\n' && line.size() <= kLongestPassword) line += c;
    // Reached after a failed read as well, so the terminal gets its echo back. An empty line gives
    // an empty password, not nothing.
    tcsetattr(terminal, TCSAFLUSH, &before);
    password = WithoutLineEnd(std::move(line));
  }
  close(terminal);
  return password;
}

}  // namespace parade::sync
