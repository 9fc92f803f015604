#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shared/machine/command_interpreter.h"
#include "shared/machine/console.h"
#include "shared/machine/failure.h"
#include "shared/machine/input_file.h"
#include "shared/machine/launcher.h"
#include "shared/machine/pacing.h"
#include "shared/machine/printer.h"
#include "shared/machine/program_state.h"
#include "shared/machine/record_files.h"
#include "shared/machine/root_locks.h"
#include "shared/machine/settings.h"

namespace parade {

enum class PasteMode { kReplace, kExclusiveOr };
enum class LineEnd { kNone, kNewLine };

// The image buffer of every program: 20,001 16-bit words.
inline constexpr std::size_t kImageBufferBytes = 40002;

class Platform;
// Raised in a program when its session ends (the window closed, the harness stopped the run, a
// SIGTERM, SIGINT or SIGHUP): the program unwinds, closing what it has open, and ends.
struct SessionEnded {};
// Called with the failure number when a platform operation fails; the program ends after it.
using FailureTrap = void (*)(Platform&, int failure_number);

// A value printed through a format: a number for "#" places, a text for "&".
using FormatValue = std::variant<long, std::string>;

// Everything a program may do with the machine. All coordinates are pixels of the 640x350
// graphics mode; every failure throws PlatformFailure with the DOS failure number.
class Platform {
 public:
  static constexpr int kStandardOutput = 1;
  // What the host hands the program it runs.
  struct Host {
    std::filesystem::path root;               // stands for C:\Parade\.
    std::filesystem::path program_directory;  // where the running executable lies
    Settings settings;
    // Starts the programs of command lines: as processes of their own (NativeHost), or in
    // place (InPlaceLauncher). A platform cannot do without one.
    std::shared_ptr<Launcher> launcher;
    int standard_output = kStandardOutput;  // where the program's messages go
  };
  Platform(Console& console, Host host, std::string_view program_name);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  Console& console() { return console_; }
  const Host& host() const { return host_; }
  const Settings& settings() const { return host_.settings; }

  // Display, graphics mode.
  // Selects the 640x350 mode with the two pages, keeping what both pages hold.
  void SetGraphicsMode(int drawing_page, int shown_page);
  void SetDrawingPage(int page);
  void SetShownPage(int page);
  int drawing_page() const { return drawing_page_; }
  void Fill(int x1, int y1, int x2, int y2, int colour);
  void Outline(int x1, int y1, int x2, int y2, int colour);
  void Line(int x1, int y1, int x2, int y2, int colour);
  int ReadPixel(int x, int y);
  // Captures the rectangle of the drawing page into the image buffer at a byte offset.
  void Capture(int x1, int y1, int x2, int y2, std::size_t offset_bytes = 0);
  // Pastes the image stored at the byte offset with its top-left corner at (x, y).
  void Paste(int x, int y, PasteMode mode, std::size_t offset_bytes = 0);
  static std::size_t CaptureSize(int width, int height);

  // Text output at the cursor: on the drawing page in graphics mode (8x14 cells, 80x25), on
  // the text screen in text mode. Rows and columns count from 1.
  void Locate(int row, int column);
  void SetTextColour(int foreground);
  void Print(std::string_view text, LineEnd end = LineEnd::kNewLine);
  void PrintUsing(std::string_view format, std::span<const FormatValue> values,
                  LineEnd end = LineEnd::kNewLine);

  // Display, text mode: 80 columns.
  void SetTextMode(int foreground, int background, int border);
  void ClearScreen();
  // From now on text output leaves out what would go below row `last_row` (from 1) and never
  // scrolls the screen; 0 lets it scroll again.
  void LimitTextRows(int last_row);

  // The BIOS view used by the picture loader.
  std::uint8_t VideoMode() const;
  // Sets a BIOS video mode, clearing the screen as the BIOS does.
  void SetVideoMode(std::uint8_t mode);
  // Writes one byte column of the four planes at a display memory offset.
  void WritePlaneBytes(std::uint16_t offset, const std::uint8_t plane_bytes[4]);
  // Writes `count` byte columns (at most a row's 80) of each plane from an offset on: one
  // change of the display.
  void WritePlaneRow(std::uint16_t offset, const std::uint8_t* const plane_bytes[4],
                     std::size_t count);
  // Colour values as the loader gives them: blue << 16 | green << 8 | red.
  void SetPalette(const std::uint32_t colours[16]);

  // Keyboard: "" when no key waits, one character, or a zero byte and the scan code. Raises
  // SessionEnded once the session ends.
  std::string Inkey();
  // Says which keys the program reads from now on (a key set as WaitKeyFrom takes it, "" for
  // any key), so that an on-screen keyboard offers those. A set too long to keep says nothing.
  void OfferKeys(std::string_view key_set);
  void Beep();

  // Clock: seconds since midnight, "MM-DD-YYYY", "HH:MM:SS"; local time, real or virtual.
  double Timer();
  std::string DateText();
  std::string TimeText();
  // Lets time pass: waits, or moves the virtual clock on.
  void Sleep(double seconds);

  // Read aloud: puts what is said of the lines of a text drawn for the pupil (as the picture
  // font draws them) beside the display, for the window, the page or the harness. Nothing
  // waits for it. Texts drawn in the teacher's part (ProgramState) are not said.
  void Say(std::span<const std::string_view> lines);

  // Random numbers in [0, 1).
  void Randomize(double start_value);
  double Rnd();

  // Files of fixed-length records.
  RecordFiles& files() { return files_; }
  // The locks by which the sessions on one root take turns.
  RootLocks& locks() { return locks_; }

  // A line of the machine's own over pixel rows y1..y2 of the shown page, while the program
  // waits for something outside it: the rows filled with the background and the text centred
  // on them in the text font. Nothing the program draws with changes; in text mode nothing is
  // shown. WithdrawNotice puts back what the line covered.
  struct Notice {
    int page = -1;  // -1: nothing was covered
    int y1 = 0;
    int y2 = 0;
    std::vector<std::uint8_t> covered;  // the rows of each plane in turn
  };
  Notice ShowNotice(int y1, int y2, int background, int colour, std::string_view text);
  void WithdrawNotice(const Notice& notice);

  // Runs a command line through the command interpreter and waits. Raises SessionEnded when
  // the session ended meanwhile.
  void Shell(std::string_view command_line);
  // Writes to the program's standard output, which a command line may redirect (">NUL"). A
  // text that cannot be written is lost, as a DOS program's output to a full disk was.
  void WriteOutput(std::string_view text);
  // Opens a file for reading, or returns nullptr when it cannot be read: a DOS path below
  // C:\Parade\ beneath the root (one that leaves it names no file), anything else as a path
  // of this machine, as a user names a picture from a terminal.
  std::unique_ptr<InputFile> OpenInputFile(std::string_view file_name);

  Printer& printer() { return printer_; }

  // The state the shared routines keep for this program: its error trace, its own FontText.
  ProgramState& program() { return program_; }
  ErrorTrace& trace() { return program_.trace; }

  std::span<std::uint8_t> image_buffer() { return image_buffer_; }

  // From now on a failure ends in the trap instead of the platform's own message.
  void SetFailureTrap(FailureTrap trap) { failure_trap_ = trap; }
  FailureTrap failure_trap() const { return failure_trap_; }

 private:
  void CheckOnScreen(int x1, int y1, int x2, int y2) const;
  void SetPixel(std::uint32_t page_base, int x, int y, int colour);
  int GetPixel(std::uint32_t page_base, int x, int y) const;
  void DisplayChanged(std::size_t bytes_touched);
  void PrintGraphicsText(std::string_view text, LineEnd end);
  void PrintScreenText(std::string_view text, LineEnd end);
  void ScrollText();

  Console& console_;
  Host host_;
  FailureTrap failure_trap_ = nullptr;
  int drawing_page_ = 0;
  int text_colour_ = 15;
  int text_row_limit_ = 0;  // 0: none
  int graphics_row_ = 0;    // 0-based cursor of graphics-mode text
  int graphics_column_ = 0;
  int empty_key_reads_ = 0;
  // The program waited (for a key, or for time) since its last utterance: the next one begins
  // a new screen's.
  bool waited_since_said_ = false;
  // When the program last drew or waited: a program polling the keyboard soon after is an
  // animation, not a program waiting for a key.
  std::chrono::steady_clock::time_point last_busy_{};
  std::uint32_t random_state_ = 0x50000;
  std::vector<std::uint8_t> image_buffer_;
  PacingMeter pacing_;
  RecordFiles files_;
  RootLocks locks_;
  CommandInterpreter interpreter_;
  Printer printer_;
  ProgramState program_;
};

// Formats values through a BASIC "PRINT USING" format: a run of "#" is a number right-aligned
// in that many places ("%" in front when it does not fit), "&" is a text, the rest is copied.
std::string FormatUsing(std::string_view format, std::span<const FormatValue> values);

}  // namespace parade
