#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace parade::klasserver {

// Wakes the devices that wait for a class's new events: when a batch is stored here, and when
// PostgreSQL tells (NOTIFY parade_events) that another server of the same database stored one.
class ClassWakeups {
 public:
  // How many times the class was woken; a waiter compares it before and after.
  std::uint64_t Count(std::int64_t class_id);
  void Wake(std::int64_t class_id);
  // Waits until the class is woken past `count`, the time is up or Stop(); true when woken.
  bool Wait(std::int64_t class_id, std::uint64_t count, std::chrono::seconds longest);
  void Stop();

  // Listens on its own connection until Stop(), connecting again when it breaks.
  void Listen(const std::string& database_url);

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  std::map<std::int64_t, std::uint64_t> counts_;
  std::atomic<bool> stopped_{false};
};

}  // namespace parade::klasserver
