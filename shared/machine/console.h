#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/image/ega_palette.h"
#include "shared/image/indexed_image.h"

namespace parade {

// The emulated PC that every program of one session shares: the EGA display memory, the text
// screen, the palette, the keyboard buffer, the clock, the program table and a few counters.
// It lives in one memory object that child programs inherit; the platform draws into it, and
// the window, the harness and the tests reach it through the operations of Console. How it is
// shared, locked and waited on is the host's: each host's console_sharing.cpp defines those
// operations.
inline constexpr int kBytesPerRow = 80;
inline constexpr int kPlaneBytes = 65536;
inline constexpr std::uint16_t kPageOffset[2] = {0x0000, 0x8000};
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

inline constexpr std::uint8_t kGraphicsMode = 0x10;  // 640x350, 16 colours, two pages
inline constexpr std::uint8_t kTextMode = 0x03;      // 80x25 text

// A key as the keyboard gives it: a character, or 0x100 + scan code for an extended key.
inline constexpr std::uint16_t kExtendedKey = 0x100;
// The scan codes of the extended keys the programs know.
inline constexpr std::uint8_t kF1ScanCode = 0x3B;
inline constexpr std::uint8_t kUpArrowScanCode = 0x48;
inline constexpr std::uint8_t kDownArrowScanCode = 0x50;
inline constexpr std::uint8_t kLeftArrowScanCode = 0x4B;
inline constexpr std::uint8_t kRightArrowScanCode = 0x4D;

struct TextCell {
  std::uint8_t character;
  std::uint8_t attribute;  // foreground in the low nibble, background in the high nibble
};

// Everything but display memory that decides what the monitor shows.
struct ShownScreen {
  std::uint8_t video_mode;
  std::uint8_t shown_page;
  std::uint8_t border_colour;
  std::uint8_t palette[16][3];  // red, green, blue, 0..255

  bool operator==(const ShownScreen& other) const = default;
};

// A program attached to the console, by its process number.
struct AttachedProgram {
  int process_id;
  std::string name;
};

// What a program says of a text it drew for the pupil, for the window, the page and the harness
// to read aloud or write down.
struct Utterance {
  std::uint64_t number;  // 1, 2, ... in the order they were put
  // The same for utterances put without a wait between them: the texts of one screen.
  std::uint64_t screen;
  std::int64_t time_us;  // the console's clock when it was put
  std::string text;      // UTF-8

  bool operator==(const Utterance& other) const = default;
};

struct ConsoleState;

struct ConsoleOptions {
  bool virtual_clock = false;
  std::int64_t start_time_us = 0;  // with the virtual clock: local time to start at
  bool scripted = false;
  bool fast_pacing = false;
  bool read_aloud = false;  // the window or the page reads the utterances aloud from the start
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

  bool shared() const { return descriptor_ >= 0; }
  // Puts PARADE_CONSOLE into this process's environment so that children inherit it.
  void Export() const;

  // The wait-point protocol (see Platform::Inkey): the wait points so far; waiting up to the
  // timeout for one after the `handled` count, returning the count then; waking the waiters.
  std::uint64_t WaitPoints() const;
  std::uint64_t AwaitWaitPoint(std::uint64_t handled, std::chrono::milliseconds timeout);
  void NotifyAll();

  // Marks a change the window shows or sounds, and wakes a window asleep on the changes.
  void NoteChange();
  std::uint32_t Changes() const;
  // Sleeps until the changes have moved on from `seen` and returns them: no timeout, the
  // sleeper's own NoteChange ends the wait.
  std::uint32_t AwaitChange(std::uint32_t seen);

  // Key ring, for the window and the harness. Keys beyond a full ring are dropped.
  void PushKey(std::uint16_t key);
  bool KeysWaiting();
  // Lets the wait point a program stands at now go by without a key (the harness).
  void PassWaitPoint();
  // Drops the keys typed ahead.
  void DropKeys();
  // The keys the program reads now (Platform::OfferKeys), for an on-screen keyboard: a key set,
  // "" for any key, nothing when the program has not said since it started.
  std::optional<std::string> OfferedKeys();

  // The program table: the programs attached now, oldest first.
  void RegisterProgram(int process_id, std::string_view name);
  void UnregisterProgram(int process_id);
  std::vector<AttachedProgram> Programs();
  // Marks the console closing: every program of it ends by itself (SessionEnded) at its next
  // key read, wait or command line. Ending a session, with the processes that do not, is the
  // host's (EndSession).
  void Close();
  bool Closing() const;
  // From now on SIGTERM, SIGINT and SIGHUP close the console instead of ending this program
  // at once; a second signal ends it.
  void CloseOnSignals();

  // The place in the root that the session's main program holds, where it hands the pupil
  // over to a game; 0 while none does.
  void SetSessionPlace(int place);
  int SessionPlace() const;

  // Local time now, real or virtual, in microseconds since the epoch.
  std::int64_t NowMicroseconds() const;
  void AdvanceVirtualClock(std::int64_t microseconds);

  // What is shown, for the window, the harness's dumps and the tests.
  ShownScreen Shown() const;
  std::uint8_t VideoMode() const;
  int ShownPage() const;
  // One plane of display memory (kPlaneBytes bytes), both pages.
  std::span<const std::uint8_t> Plane(int plane) const;
  TextCell TextAt(int row, int column) const;

  // Counters: display operations and beeps so far.
  std::uint64_t DisplayChanges() const;
  std::uint64_t Beeps() const;

  // The utterances put after number `seen`, oldest first, as many as the console still keeps
  // (the newest kKeptUtterances).
  std::vector<Utterance> UtterancesAfter(std::uint64_t seen);
  static constexpr int kKeptUtterances = 64;
  // Whether the window or the page reads them aloud: for the whole session, as F2 leaves it.
  bool ReadAloud() const;
  void SetReadAloud(bool on);

 private:
  // The platform draws into the state and waits on the console itself.
  friend class Platform;
  friend class PacingMeter;

  class Lock {
   public:
    explicit Lock(Console& console);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    Console& console_;
  };
  // Waits on the console's condition with the lock held; false on timeout.
  bool Wait(Lock& lock, std::chrono::milliseconds timeout);

  ConsoleState& state() { return *state_; }
  const ConsoleState& state() const { return *state_; }

  Console(ConsoleState* state, int descriptor, bool owner);
  static constexpr std::uint32_t kMagic = 0x50524144;  // "DARP"
  static void Initialise(ConsoleState& state, const ConsoleOptions& options, bool shared);
  // The lock and condition of the waits: shared between processes, or within this one.
  static void InitialiseLock(ConsoleState& state, bool shared);

  ConsoleState* state_;
  int descriptor_;                        // the memory object, or -1 in process
  mutable int exported_descriptor_ = -1;  // the copy children inherit
  bool owner_;
};

}  // namespace parade
