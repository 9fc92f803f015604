#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace parade::testing {

// A real PostgreSQL (scripts/throwaway-postgres.sh) and a real parade-klasserver on a free
// port of 127.0.0.1, with the classes made by its own command.
class ClassServer {
 public:
  explicit ClassServer(const std::vector<std::string>& classes, int threads = 64);
  ~ClassServer();
  ClassServer(const ClassServer&) = delete;
  ClassServer& operator=(const ClassServer&) = delete;

  int port() const { return port_; }
  const std::string& database() const { return database_; }
  const std::string& password(const std::string& klas) const { return passwords_.at(klas); }

  // The server killed at once (SIGKILL), as a crash or a power cut would; and started again on
  // the same port and database.
  void Kill();
  void Start();

 private:
  pid_t postgres_ = -1;
  pid_t server_ = -1;
  int port_ = 0;
  int threads_;
  std::string database_;
  std::map<std::string, std::string> passwords_;
};

}  // namespace parade::testing
