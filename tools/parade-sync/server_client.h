#pragma once

#include <atomic>
#include <chrono>
#include <string>

namespace parade::sync {

// The class server's HTTP API through libcurl: the certificate and the server's name checked
// on every https:// request, no redirect followed (a token must not go elsewhere), nothing but
// http and https.
class ServerClient {
 public:
  // `origin`: the server's address as the settings give it; `stop`: a request ends as soon as
  // it is set.
  ServerClient(std::string origin, const std::atomic<bool>& stop);
  ~ServerClient();
  ServerClient(const ServerClient&) = delete;
  ServerClient& operator=(const ServerClient&) = delete;

  struct Answer {
    long status = 0;  // 0: no answer, `failure` says why
    std::string body;
    std::string failure;
  };
  // `path` below the origin ("/api/events?after=3"); an empty token sends none.
  Answer Get(const std::string& path, const std::string& token, std::chrono::seconds timeout);
  Answer Post(const std::string& path, const std::string& token, const std::string& json,
              std::chrono::seconds timeout);

 private:
  Answer Send(const std::string& path, const std::string& token, const std::string* json,
              std::chrono::seconds timeout);

  std::string origin_;
  const std::atomic<bool>& stop_;
  void* curl_;
};

// Called once in main, before any thread.
bool StartHttp();

}  // namespace parade::sync
