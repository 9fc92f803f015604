/*
 * Sends one HTTP request at a time over a libcurl easy handle that each ServerClient owns for its
 * whole life. Get and Post both end in Send, which lets Receive collect the body and Progress
 * watch the stop flag, and turns the outcome into an Answer. A failed transfer leaves the status
 * at 0 with a failure text, but an HTTP error status counts as an answer and is left to the
 * caller. libcurl allows no handle in two threads at once, so requests on one client must not
 * overlap.
 */
#include "tools/parade-sync/server_client.h"

#include <curl/curl.h>

#include <memory>

namespace parade::sync {

namespace {
// More than a class's largest answer (a thousand events); a server that sends more is not one.
constexpr std::size_t kLargestAnswer = 256 * 1024 * 1024;
constexpr long kConnectSeconds = 10;

struct Received {
  std::string body;
  bool too_large = false;
};

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& received = *static_cast<Received*>(user);
  const std::size_t bytes = size * count;
  if (received.body.size() + bytes > kLargestAnswer) {
    // Returning fewer bytes than were given makes libcurl end the transfer; the flag lets Send
    // tell the reason.
    received.too_large = true;
    return 0;
  }
  received.body.append(data, bytes);
  return bytes;
}

// libcurl calls this during the whole transfer, also while no data comes in, and aborts when it
// returns anything but 0.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { curl_slist_free_all(list); }
  void Add(const std::string& header) { list = curl_slist_append(list, header.c_str()); }
};
}  // namespace

bool StartHttp() {
  return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

ServerClient::ServerClient(std::string origin, const std::atomic<bool>& stop)
    : origin_(std::move(origin)), stop_(stop), curl_(curl_easy_init()) {}

ServerClient::~ServerClient() {
  curl_easy_cleanup(static_cast<CURL*>(curl_));
}

ServerClient::Answer ServerClient::Get(const std::string& path, const std::string& token,
                                       std::chrono::seconds timeout) {
  return Send(path, token, nullptr, timeout);
}

ServerClient::Answer ServerClient::Post(const std::string& path, const std::string& token,
                                        const std::string& json, std::chrono::seconds timeout) {
  return Send(path, token, &json, timeout);
}

ServerClient::Answer ServerClient::Send(const std::string& path, const std::string& token,
                                        const std::string* json, std::chrono::seconds timeout) {
  Answer answer;
  auto* curl = static_cast<CURL*>(curl_);
  if (curl == nullptr) {
    answer.failure = "libcurl kan niet starten";
    return answer;
  }
  // The handle keeps its connection between requests; everything else is set anew.
  curl_easy_reset(curl);
  const std::string url = origin_ + path;
  // The handle keeps bare pointers to this, the header list, the error buffer and the JSON, so all
  // must live until curl_easy_perform returns.
  Received received;
  HeaderList headers;
  if (!token.empty()) headers.Add("Authorization: Bearer " + token);
  if (json != nullptr) headers.Add("Content-Type: application/json");
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Without this libcurl may use signals for its timeouts, which does not go with threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  // The limit covers the whole request, connecting included; 0 would mean no limit at all.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeout.count()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  // Progress is called only while NOPROGRESS is off.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop_);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  if (json != nullptr) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, json->data());
    // With the size given, libcurl does not measure the body up to its first zero byte.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json->size()));
  }
  const CURLcode result = curl_easy_perform(curl);
  if (result != CURLE_OK) {
    // For an answer that is too large libcurl itself would only report a write error. The buffer
    // can stay empty, and then the general text for the code serves.
    answer.failure = received.too_large ? "het antwoord van de server is te groot"
                     : *error != '\0'   ? error
                                        : curl_easy_strerror(result);
    return answer;
  }
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  answer.body = std::move(received.body);
  return answer;
}

}  // namespace parade::sync
