#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace parade::klasserver {

struct Settings {
  std::string database;  // a libpq connection string or URL
  std::string listen = "127.0.0.1:8080";
  std::string tls_cert;
  std::string tls_key;
  std::string web;  // the page's folder (build-web/), served at /; none: only /api/
  int threads = 256;
  int database_connections = 16;
};

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The settings from the setting file (--settings FILE, or /etc/wimpelparade/klasserver.ini when
// there is one), then from the options, which go before it; what is left is the command.
struct CommandLine {
  Settings settings;
  std::vector<std::string> command;
};
CommandLine ParseCommandLine(int argc, char** argv);

struct ListenAddress {
  std::string host;
  int port = 0;
  bool loopback = false;  // only this computer can reach it
};
ListenAddress ParseListen(const std::string& listen);

}  // namespace parade::klasserver
