/*
 * Lets requests sleep until something happens in their class. Each class has a counter under one
 * shared mutex: Wake raises it, called directly or for a PostgreSQL notification that Listen
 * receives, and Wait returns once it differs from the value taken earlier with Count. Listen loops
 * until Stop, so it needs a thread of its own.
 */
#include "klasserver/class_wakeups.h"

#include <charconv>
#include <pqxx/pqxx>

namespace parade::klasserver {

namespace {
class Receiver : public pqxx::notification_receiver {
 public:
  Receiver(pqxx::connection_base& connection, ClassWakeups& wakeups)
      : pqxx::notification_receiver(connection, "parade_events"), wakeups_(wakeups) {}
  void operator()(const std::string& payload, int) override {
    std::int64_t class_id = 0;
    const auto [end, error] =
        std::from_chars(payload.data(), payload.data() + payload.size(), class_id);
    // The payload must be a number to its last character; other payloads are ignored.
    if (error == std::errc() && end == payload.data() + payload.size()) wakeups_.Wake(class_id);
  }

 private:
  ClassWakeups& wakeups_;
};
}  // namespace

std::uint64_t ClassWakeups::Count(std::int64_t class_id) {
  const std::lock_guard lock(mutex_);
  return counts_[class_id];
}

void ClassWakeups::Wake(std::int64_t class_id) {
  {
    const std::lock_guard lock(mutex_);
    ++counts_[class_id];
  }
  // The classes share one condition variable, so every waiter wakes and checks its own counter.
  woken_.notify_all();
}

bool ClassWakeups::Wait(std::int64_t class_id, std::uint64_t count, std::chrono::seconds longest) {
  std::unique_lock lock(mutex_);
  // False means that the time ran out or that Stop was called.
  return woken_.wait_for(lock, longest, [&] { return stopped_ || counts_[class_id] != count; }) &&
         !stopped_;
}

void ClassWakeups::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  woken_.notify_all();
}

void ClassWakeups::Listen(const std::string& database_url) {
  while (!stopped_) {
    try {
      pqxx::connection connection(database_url);
      Receiver receiver(connection, *this);
      while (!stopped_) connection.await_notification(1, 0);
    } catch (const std::exception&) {
      // The database went away: try again in a moment; the waiting devices time out meanwhile.
      std::unique_lock lock(mutex_);
      woken_.wait_for(lock, std::chrono::seconds(2), [&] { return bool(stopped_); });
    }
  }
}

}  // namespace parade::klasserver
