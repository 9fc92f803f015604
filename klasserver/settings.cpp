/*
 * Builds the server's settings from defaults, an INI file and the command line, and refuses what
 * does not fit with a SettingsError. File entries and options are both gathered as key and value
 * and pass through the same Set, so they share names and checks. The file is applied first and the
 * options after it, so an option wins. ParseListen later splits the listen text into host and
 * port.
 */
#include "klasserver/settings.h"

#include <ini.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>

namespace parade::klasserver {

namespace {
constexpr const char* kDefaultSettingFile = "/etc/wimpelparade/klasserver.ini";

int Number(const std::string& key, const std::string& text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "80x" is caught by comparing end
  // with the end of the text. Empty text and numbers too large for an int come back as an error.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw SettingsError(key + " must be a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high));
  }
  return value;
}

void Set(Settings& settings, const std::string& key, const std::string& value) {
  if (key == "database") {
    settings.database = value;
  } else if (key == "listen") {
    settings.listen = value;
  } else if (key == "tls_cert") {
    settings.tls_cert = value;
  } else if (key == "tls_key") {
    settings.tls_key = value;
  } else if (key == "web") {
    settings.web = value;
  } else if (key == "threads") {
    settings.threads = Number(key, value, 4, 10000);
  } else if (key == "database_connections") {
    settings.database_connections = Number(key, value, 1, 1000);
  } else {
    throw SettingsError("unknown setting " + key);
  }
}

void ReadSettingFile(const std::string& path, Settings& settings) {
  std::map<std::string, std::string> values;
  // The values are only collected here and set afterwards, so that no SettingsError is thrown
  // through the C code of the parser. When a key is repeated, the last one counts.
  const int failed = ini_parse(
      path.c_str(),
      [](void* user, const char* section, const char* name, const char* value) {
        // Returning 0 makes ini_parse report this line's number as failed, so a key in another
        // section, or before any section, is refused rather than ignored.
        if (std::string(section) != "klasserver") return 0;
        (*static_cast<std::map<std::string, std::string>*>(user))[name] = value;
        return 1;
      },
      &values);
  // Negative means the file could not be read at all; positive is the number of the first bad
  // line.
  if (failed < 0) throw SettingsError("cannot read the setting file " + path);
  if (failed > 0) {
    throw SettingsError(path + " line " + std::to_string(failed) +
                        ": not a setting of section [klasserver]");
  }
  for (const auto& [key, value] : values) Set(settings, key, value);
}
}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  std::map<std::string, std::string> options;
  std::string setting_file;
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!argument.starts_with("--")) {
      line.command.push_back(argument);
      continue;
    }
    if (i + 1 >= argc) throw SettingsError(argument + " needs a value");
    // The next word is taken as the value whatever it looks like, even when it starts with "--".
    const std::string value = argv[++i];
    if (argument == "--settings") {
      setting_file = value;
    } else {
      // Turns an option into the file's spelling: "--tls-cert" becomes "tls_cert".
      std::string key = argument.substr(2);
      std::replace(key.begin(), key.end(), '-', '_');
      options[key] = value;
    }
  }
  // The default file may be absent, but one named with --settings must be readable.
  if (setting_file.empty() && std::filesystem::exists(kDefaultSettingFile)) {
    setting_file = kDefaultSettingFile;
  }
  if (!setting_file.empty()) ReadSettingFile(setting_file, line.settings);
  for (const auto& [key, value] : options) Set(line.settings, key, value);
  if (line.settings.database.empty()) {
    throw SettingsError("no database: give --database URL or database = in the setting file");
  }
  if (line.settings.tls_cert.empty() != line.settings.tls_key.empty()) {
    throw SettingsError("TLS needs both --tls-cert and --tls-key");
  }
  return line;
}

ListenAddress ParseListen(const std::string& listen) {
  // The last colon is the one before the port, since an IPv6 address has colons of its own:
  // "[::1]:8080" splits into "[::1]" and 8080, and the brackets are then removed.
  const std::size_t colon = listen.rfind(':');
  if (colon == std::string::npos) throw SettingsError("listen must be ADDRESS:PORT");
  ListenAddress address;
  address.host = listen.substr(0, colon);
  if (address.host.size() >= 2 && address.host.front() == '[' && address.host.back() == ']') {
    address.host = address.host.substr(1, address.host.size() - 2);
  }
  address.port = Number("the port of listen", listen.substr(colon + 1), 1, 65535);
  address.loopback =
      address.host == "localhost" || address.host == "::1" || address.host.starts_with("127.");
  return address;
}

}  // namespace parade::klasserver
