#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "shared/platform/ega_palette.h"

namespace parade {

// The emulated PC that every program of one session shares: the EGA display memory, the text
// screen, the palette, the keyboard buffer, the clock and a few counters. It lives in one
// memory object that child programs inherit.
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kBytesPerRow = 80;
inline constexpr int kPlaneBytes = 65536;
inline constexpr std::uint16_t kPageOffset[2] = {0x0000, 0x8000};
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kKeyRingSize = 256;
inline constexpr int kMaxPrograms = 32;

inline constexpr std::uint8_t kGraphicsMode = 0x10;  // 640x350, 16 colours, two pages
inline constexpr std::uint8_t kTextMode = 0x03;      // 80x25 text

// A key as the keyboard gives it: a character, or 0x100 + scan code for an extended key.
inline constexpr std::uint16_t kExtendedKey = 0x100;

struct TextCell {
  std::uint8_t character;
  std::uint8_t attribute;  // foreground in the low nibble, background in the high nibble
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

  // Set by the harness: a program that finds the keyboard empty twice in a row stops there
  // until a key comes (a wait point).
  std::uint8_t scripted;
  // Set when the window closes: every program of the console is to end.
  std::atomic<std::uint8_t> closing;

  ProgramEntry programs[kMaxPrograms];  // the programs attached now, oldest first
  int program_count;
  pid_t window_pid;
};

struct ConsoleOptions {
  bool virtual_clock = false;
  std::int64_t start_time_us = 0;  // with the virtual clock: local time to start at
  bool scripted = false;
  bool fast_pacing = false;
};

// Name of the environment variable through which child programs find the console.
inline constexpr const char* kConsoleVariable = "PARADE_CONSOLE";

class Console {
 public:
  // A console in a memory object that children inherit (its descriptor is exported in
  // PARADE_CONSOLE by Export()).
  static std::unique_ptr<Console> CreateShared(const ConsoleOptions& options);
  // The console named by PARADE_CONSOLE, or nullptr when there is none.
  static std::unique_ptr<Console> AttachFromEnvironment();
  // A console in this process only, for tests.
  static std::unique_ptr<Console> CreateInProcess(const ConsoleOptions& options);

  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  ConsoleState& state() { return *state_; }
  const ConsoleState& state() const { return *state_; }
  bool shared() const { return descriptor_ >= 0; }
  // Puts PARADE_CONSOLE into this process's environment so that children inherit it.
  void Export() const;

  class Lock {
   public:
    explicit Lock(Console& console);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    friend class Console;
    Console& console_;
  };
  // Waits on the console's condition with the lock held; false on timeout.
  bool Wait(Lock& lock, std::chrono::milliseconds timeout);
  void NotifyAll();

  // The wait points so far (see Platform::Inkey). Waits up to the timeout for one after the
  // `handled` count and returns the count then.
  std::uint64_t WaitPoints() const;
  std::uint64_t AwaitWaitPoint(std::uint64_t handled, std::chrono::milliseconds timeout);

  // Key ring, for the window and the harness. Keys beyond a full ring are dropped.
  void PushKey(std::uint16_t key);
  bool KeysWaiting();
  // Lets the wait point a program stands at now go by without a key (the harness).
  void PassWaitPoint();

  void RegisterProgram(pid_t pid, std::string_view name);
  void UnregisterProgram(pid_t pid);
  // Ends every program of the console: marks it closing and signals each registered program.
  void CloseAll();

  // Local time now, real or virtual, in microseconds since the epoch.
  std::int64_t NowMicroseconds() const;
  void AdvanceVirtualClock(std::int64_t microseconds);

 private:
  Console(ConsoleState* state, int descriptor, bool owner);
  static void Initialise(ConsoleState& state, const ConsoleOptions& options, bool shared);

  ConsoleState* state_;
  int descriptor_;                        // the memory object, or -1 in process
  mutable int exported_descriptor_ = -1;  // the copy children inherit
  bool owner_;
};

}  // namespace parade
