#pragma once

// The layout of the console's memory. Only the machine and the hosts include this: everything
// else reaches the console through the named operations of console.h.
#ifndef PARADE_CONSOLE_INTERNALS
#error "console_state.h belongs to the machine and its hosts; use the operations of console.h"
#endif

#include <pthread.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>

#include "shared/machine/console.h"

namespace parade {

inline constexpr int kKeyRingSize = 256;
inline constexpr int kMaxPrograms = 32;
// The longest key set a program can offer: the name entry's, letters of both cases and a few.
inline constexpr int kMostOfferedKeys = 64;

// The longest utterance kept, in bytes of UTF-8; a longer one is cut at a word.
inline constexpr int kUtteranceBytes = 1024;

struct UtteranceEntry {
  std::uint64_t number;
  std::uint64_t screen;
  std::int64_t time_us;
  std::uint32_t length;
  char text[kUtteranceBytes];
};

struct ProgramEntry {
  pid_t pid;
  char name[16];
};

struct ConsoleState {
  std::uint32_t magic;
  std::uint32_t layout_size;
  pthread_mutex_t mutex;  // guards the key ring, the program table and the waits
  pthread_cond_t changed;

  // Display.
  // Each plane is padded by a cache line so that the four bytes of one address do not compete
  // for the same cache set.
  std::uint8_t planes[4][kPlaneBytes + 64];
  std::uint8_t video_mode;
  std::uint8_t shown_page;
  std::uint8_t border_colour;
  std::uint8_t cursor_row;     // text mode, 0-based
  std::uint8_t cursor_column;  // text mode, 0-based
  std::uint8_t text_attribute;
  TextCell text[kTextRows][kTextColumns];
  std::uint8_t palette[16][3];  // red, green, blue, 0..255

  // Keyboard.
  std::uint16_t keys[kKeyRingSize];
  std::uint32_t key_head;  // next to read
  std::uint32_t key_tail;  // next to write
  // The keys the program reads now, for an on-screen keyboard: a key set as WaitKeyFrom takes
  // it, empty for any key; not known until the program says (offered_known).
  char offered_keys[kMostOfferedKeys];
  std::uint8_t offered_key_count;
  std::uint8_t offered_known;

  // Clock. Virtual time is microseconds since the epoch, moved only by delays and pacing.
  std::uint8_t virtual_clock;
  std::atomic<std::int64_t> virtual_time_us;
  std::uint8_t fast_pacing;

  // Counters, read by the window and the harness.
  std::atomic<std::uint64_t> display_changes;
  std::atomic<std::uint64_t> beeps;
  std::atomic<std::uint64_t> wait_points;
  // Set by the harness: wait points up to this number end without a key.
  std::atomic<std::uint64_t> passed_wait_points;
  // Moved on by every change the window shows or sounds (the display, beeps, the program
  // table, closing); the window sleeps on it.
  std::atomic<std::uint32_t> changes;
  std::atomic<std::uint32_t> change_sleepers;

  // Set by the harness: a program that finds the keyboard empty twice in a row stops there
  // until a key comes (a wait point).
  std::uint8_t scripted;
  // Set when the window closes: every program of the console is to end.
  std::atomic<std::uint8_t> closing;

  // The place in the root of the session's main program (its hand-off's folder), 0 for none.
  std::atomic<std::uint16_t> session_place;

  ProgramEntry programs[kMaxPrograms];  // the programs attached now, oldest first
  int program_count;

  // Read aloud, guarded by the mutex: the newest utterances, entry n % kKeptUtterances for
  // utterance n, the count put so far (also read without the lock, to see that nothing is new)
  // and the count of screens they came in.
  UtteranceEntry utterances[Console::kKeptUtterances];
  std::atomic<std::uint64_t> utterance_count;
  std::uint64_t utterance_screens;
  std::atomic<std::uint8_t> read_aloud;
};

}  // namespace parade
