/*
 * Turns two blocking waits into SDL events for the window's loop: one thread sleeps on the
 * console's change counter, the other polls a descriptor per process, and both report through
 * Post. Post holds a second event back until the loop calls Taken, so a loop that stops calling it
 * stalls both threads. The change thread also writes to the eventfd when the list of programs
 * differs, which makes the other thread read the table again. The mutex guards waiting_ and
 * stopping_.
 */
#include "frontend/console_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>

namespace parade {

ConsoleWatch::ConsoleWatch(Console& console)
    : console_(console),
      event_type_(SDL_RegisterEvents(1)),
      parent_(getppid()),
      table_changed_(eventfd(0, EFD_CLOEXEC)) {
  if (event_type_ == static_cast<Uint32>(-1) || table_changed_ < 0) {
    // A constructor that throws gets no destructor call, so the eventfd is closed here.
    if (table_changed_ >= 0) close(table_changed_);
    throw std::runtime_error("het venster kan de console niet volgen");
  }
  changes_ = std::thread([this] { WatchChanges(); });
  processes_ = std::thread([this] { WatchProcesses(); });
}

ConsoleWatch::~ConsoleWatch() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // One wake for each place a thread can sleep: the wait in Post, AwaitChange and poll. stopping_
  // is set before them, so a woken thread finds it and returns.
  taken_.notify_all();
  console_.NoteChange();
  Poke();
  changes_.join();
  processes_.join();
  close(table_changed_);
}

void ConsoleWatch::Taken() {
  {
    std::lock_guard lock(mutex_);
    waiting_ = false;
  }
  taken_.notify_all();
}

std::vector<pid_t> ConsoleWatch::Programs() {
  std::vector<pid_t> pids;
  for (const AttachedProgram& program : console_.Programs()) pids.push_back(program.process_id);
  return pids;
}

// One event at a time: while it waits in the queue, further changes are seen when it is taken.
void ConsoleWatch::Post() {
  std::unique_lock lock(mutex_);
  // The loop no longer calls Taken during destruction; without stopping_ here the join would hang.
  taken_.wait(lock, [this] { return !waiting_ || stopping_; });
  if (stopping_) return;
  waiting_ = true;
  SDL_Event event{};
  event.type = event_type_;
  SDL_PushEvent(&event);
}

void ConsoleWatch::Poke() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(table_changed_, &one, sizeof one);
}

void ConsoleWatch::WatchChanges() {
  // The counter is read before the table, so a program that attaches in between still counts as a
  // change.
  std::uint32_t seen = console_.Changes();
  std::vector<pid_t> programs = Programs();
  for (;;) {
    seen = console_.AwaitChange(seen);
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    std::vector<pid_t> now = Programs();
    if (now != programs) {
      programs = std::move(now);
      Poke();
    }
    Post();
  }
}

// Programs killed from outside never leave the program table, and the program that started
// the window may end without a word: each is watched through a process descriptor.
void ConsoleWatch::WatchProcesses() {
  std::map<pid_t, int> watched;  // running, with their descriptors
  std::set<pid_t> gone;          // seen to end, or gone before they could be watched
  // True only for a pid that could not be opened and was not known before; the caller then reports
  // an ending without polling first.
  const auto watch = [&](pid_t pid) {
    if (pid <= 0 || watched.count(pid) != 0 || gone.count(pid) != 0) return false;
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (descriptor < 0) {
      gone.insert(pid);
      return true;
    }
    watched[pid] = descriptor;
    return false;
  };
  const auto stopping = [this] {
    std::lock_guard lock(mutex_);
    return stopping_;
  };
  while (!stopping()) {
    bool ended = watch(parent_);
    for (const pid_t pid : Programs()) ended |= watch(pid);
    if (!ended) {
      std::vector<pollfd> waits{{table_changed_, POLLIN, 0}};
      for (const auto& entry : watched) waits.push_back({entry.second, POLLIN, 0});
      poll(waits.data(), waits.size(), -1);
      if (stopping()) break;
      // Left unread, the counter would make poll return at once in every round.
      if (waits[0].revents & POLLIN) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = read(table_changed_, &count, sizeof count);
      }
      for (std::size_t i = 1; i < waits.size(); ++i) {
        if (waits[i].revents == 0) continue;
        const auto entry = std::find_if(watched.begin(), watched.end(),
                                        [&](const auto& e) { return e.second == waits[i].fd; });
        // The table may still list this pid; without this the next round would report it again.
        gone.insert(entry->first);
        close(entry->second);
        watched.erase(entry);
        ended = true;
      }
    }
    if (ended) {
      // Set before the event is posted, so that the loop it wakes finds it.
      process_ended_ = true;
      Post();
    }
  }
  for (const auto& entry : watched) close(entry.second);
}

}  // namespace parade
