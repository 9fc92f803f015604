#pragma once

#include <SDL.h>
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "shared/machine/console.h"

namespace parade {

// Wakes the window's event loop with an event of its own when the console changes or a
// program of the session ends, so that the window sleeps on its events alone and draws right
// after the change that woke it.
class ConsoleWatch {
 public:
  explicit ConsoleWatch(Console& console);
  ~ConsoleWatch();
  ConsoleWatch(const ConsoleWatch&) = delete;
  ConsoleWatch& operator=(const ConsoleWatch&) = delete;

  bool IsOurs(const SDL_Event& event) const { return event.type == event_type_; }
  // Taken by the event loop before it looks at the console: a later change wakes it again.
  // Until then changes are gathered into the one event waiting.
  void Taken();
  // Whether a process of the session has ended since the last asking.
  bool ProcessEnded() { return process_ended_.exchange(false); }

 private:
  void WatchChanges();
  void WatchProcesses();
  std::vector<pid_t> Programs();
  void Post();
  void Poke();

  Console& console_;
  Uint32 event_type_;
  pid_t parent_;
  int table_changed_;  // an eventfd: the program table is to be read again
  std::mutex mutex_;
  std::condition_variable taken_;
  bool waiting_ = false;  // an event of ours is in the queue
  bool stopping_ = false;
  std::atomic<bool> process_ended_{false};
  std::thread changes_;
  std::thread processes_;
};

}  // namespace parade
