/*
 * Turns the text of a harness script into a flat list of steps. ParseScript reads line by line,
 * skips blank lines and those starting with #, and gives each other line to a short-lived
 * LineParser, which splits off the first word and appends one or more steps. The first bad line
 * throws a ScriptError with its line number, so the caller gets either the whole list or nothing.
 */
#include "tools/parade-play/script.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "shared/machine/console.h"

namespace parade {

namespace {

struct NamedKey {
  std::string_view name;
  std::uint16_t key;
};

// Names match exactly, case included. The error message in LineParser::Key lists the same names,
// so a change here needs one there. Space needs a name because trimming removes a blank given as
// K.
constexpr NamedKey kNamedKeys[] = {
    {"space", ' '},
    {"enter", 13},
    {"backspace", 8},
    {"esc", 27},
    {"f1", kExtendedKey + kF1ScanCode},
    {"up", kExtendedKey + kUpArrowScanCode},
    {"down", kExtendedKey + kDownArrowScanCode},
    {"left", kExtendedKey + kLeftArrowScanCode},
    {"right", kExtendedKey + kRightArrowScanCode},
};

constexpr std::string_view kBlanks = " \t";

// Returns a view into the same characters. " key a " has its first non-blank at 1 and its last at
// 5, so 5 - 1 + 1 = 5 characters remain. Text of blanks alone must return early, because substr
// would throw on npos.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Bytes of non-ASCII characters fail whether char is signed or not: they are either negative or
// above '~'.
bool Printable(char character) {
  return character >= ' ' && character <= '~';
}

// Parses a single line. It keeps only a view of the text, so the string behind it must stay
// unchanged while Parse runs; the steps hold their own copies.
class LineParser {
 public:
  LineParser(int line, std::string_view text, bool virtual_clock)
      : line_(line), text_(text), virtual_clock_(virtual_clock) {}

  void Parse(std::vector<ScriptStep>& steps) const {
    const std::string_view body = Trim(text_);
    const std::size_t word_end = body.find_first_of(kBlanks);
    // When the line is one word, word_end is npos and substr takes the whole body. The rest is
    // then empty, which the step's own check refuses where it needs an argument.
    const std::string_view word = body.substr(0, word_end);
    const std::string_view rest =
        word_end == std::string_view::npos ? std::string_view{} : Trim(body.substr(word_end));
    if (word == "key") {
      Add(steps, Place(body), KeyStep{Key(rest)});
    } else if (word == "text") {
      ParseText(steps, body);
    } else if (word == "shot") {
      Add(steps, Place(body), ShotStep{File(rest)});
    } else if (word == "page") {
      ParsePage(steps, body, rest);
    } else if (word == "advance") {
      Add(steps, Place(body), AdvanceStep{Microseconds(rest)});
    } else if (word == "idle") {
      ParseIdle(steps, body, rest);
    } else if (word == "clock") {
      Add(steps, Place(body), ClockStep{File(rest)});
    } else {
      Fail("unknown step \"" + std::string(word) +
           "\" (the steps are key, text, shot, page, advance, idle and clock)");
    }
  }

 private:
  // Marked noreturn so that Key can end in a call to it without returning a value.
  [[noreturn]] void Fail(const std::string& message) const {
    throw ScriptError("line " + std::to_string(line_) + ": " + message);
  }

  std::string Place(std::string_view body) const {
    return "line " + std::to_string(line_) + ": " + std::string(body);
  }

  template <typename Action>
  void Add(std::vector<ScriptStep>& steps, std::string place, Action action) const {
    steps.push_back(ScriptStep{line_, std::move(place), action});
  }

  std::uint16_t Key(std::string_view name) const {
    if (const auto key = KeyFromName(name)) return *key;
    Fail("\"key " + std::string(name) +
         "\": K is one printable character or one of space, enter, backspace, esc, f1, up, "
         "down, left, right");
  }

  // The text is the rest of the line after "text ", blanks included.
  void ParseText(std::vector<ScriptStep>& steps, std::string_view body) const {
    // Works on the untrimmed line to keep trailing blanks. Parse has found "text" as the first
    // word, so find hits that one. "  text a b " gives start 2 + 4 = 6; after one separating blank
    // is dropped, "a b " remains and makes four key steps.
    const std::size_t start = text_.find("text") + 4;
    std::string_view characters = text_.substr(start);
    if (!characters.empty() && (characters.front() == ' ' || characters.front() == '\t')) {
      characters.remove_prefix(1);
    }
    if (characters.empty()) Fail("\"text\" needs at least one character");
    // All characters are checked before any step is added. A tab inside the text is refused too:
    // in "a", tab, "b" the message names character 2.
    for (std::size_t i = 0; i < characters.size(); ++i) {
      if (!Printable(characters[i])) {
        Fail("\"text\" takes printable ASCII characters only (character " + std::to_string(i + 1) +
             " is not)");
      }
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
      Add(steps,
          Place(body) + " (character " + std::to_string(i + 1) + " of " +
              std::to_string(characters.size()) + ")",
          KeyStep{static_cast<std::uint8_t>(characters[i])});
    }
  }

  void ParseIdle(std::vector<ScriptStep>& steps, std::string_view body,
                 std::string_view count_text) const {
    int count = 0;
    const char* end = count_text.data() + count_text.size();
    const auto [stop, error] = std::from_chars(count_text.data(), end, count);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with stop before
    // the x; comparing stop with end refuses it. A number too large for an int comes back as an
    // error.
    if (count_text.empty() || error != std::errc{} || stop != end || count < 1 ||
        count > kMaxIdleWaitPoints) {
      Fail("\"idle N\": N is a number of wait points from 1 to " +
           std::to_string(kMaxIdleWaitPoints));
    }
    // One step per wait point lets the harness handle `idle 3` as three separate turns, each with
    // its own place text.
    for (int i = 1; i <= count; ++i) {
      Add(steps,
          Place(body) + " (wait point " + std::to_string(i) + " of " + std::to_string(count) + ")",
          IdleStep{});
    }
  }

  void ParsePage(std::vector<ScriptStep>& steps, std::string_view body,
                 std::string_view rest) const {
    const std::size_t number_end = rest.find_first_of(kBlanks);
    const std::string_view number = rest.substr(0, number_end);
    // The comparison is on the text, so "01" is refused and number[0] - '0' below can only give 0
    // or 1. The file name is all that follows and may contain blanks.
    if (number != "0" && number != "1") Fail("\"page N FILE.png\": N is 0 or 1");
    const std::string_view file =
        number_end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(number_end));
    Add(steps, Place(body), PageStep{number[0] - '0', File(file)});
  }

  std::filesystem::path File(std::string_view file) const {
    if (file.empty()) Fail("a file name is missing");
    return std::filesystem::path(file);
  }

  std::int64_t Microseconds(std::string_view seconds_text) const {
    if (!virtual_clock_) Fail("\"advance\" moves the virtual clock: give --time");
    double seconds = -1;
    const char* end = seconds_text.data() + seconds_text.size();
    const auto [stop, error] = std::from_chars(seconds_text.data(), end, seconds);
    // from_chars also accepts "nan", which would slip through both range comparisons, hence
    // isfinite. The limit of 1e9 seconds gives at most 1e15 microseconds, well within 64 bits.
    if (seconds_text.empty() || error != std::errc{} || stop != end || !std::isfinite(seconds) ||
        seconds < 0 || seconds > 1e9) {
      Fail("\"advance SECONDS\": SECONDS is a number of seconds, 0 or more");
    }
    // "0.25" becomes 250000. Rounding keeps a product that lands just below a whole number from
    // losing a microsecond.
    return std::llround(seconds * 1e6);
  }

  int line_;
  std::string_view text_;
  bool virtual_clock_;
};

}  // namespace

// A single character stands for its own code, so "a" gives 97. Names in the table are longer than
// one character, so the two forms cannot clash.
std::optional<std::uint16_t> KeyFromName(std::string_view name) {
  if (name.size() == 1 && Printable(name[0]) && name[0] != ' ') {
    return static_cast<std::uint8_t>(name[0]);
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == name) return named.key;
  }
  return std::nullopt;
}

std::vector<ScriptStep> ParseScript(std::istream& script, bool virtual_clock) {
  std::vector<ScriptStep> steps;
  std::string text;
  // Skipped lines are counted as well, so the numbers in messages match those an editor shows.
  for (int line = 1; std::getline(script, text); ++line) {
    // getline leaves the carriage return of a CRLF line end in place, and Trim does not treat it
    // as a blank. Left there, it would become part of key and file names.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string_view body = Trim(text);
    if (body.empty() || body.front() == '#') continue;
    LineParser(line, text, virtual_clock).Parse(steps);
  }
  return steps;
}

}  // namespace parade
