/*
 * Parses the command line into PlayOptions and holds the help text. ParseOptions walks the
 * arguments once, looks each valued option up in a table of setters, and leaves what follows "--"
 * as the program and its arguments. The value parsers check form and range themselves and throw
 * UsageError with the offending text, so a returned PlayOptions has passed these checks.
 */
#include "tools/parade-play/options.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <functional>
#include <map>

namespace parade {

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Ignores the from_chars error, so the text must be digits and short enough for an int. Callers
// test with AllDigits and pass at most four characters.
int Number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// The whole text must be used up, so "5s" is refused. from_chars also accepts "inf" and "nan", and
// a NaN would slip through both range comparisons, hence the isfinite test. The upper limit of
// 1,000,000 is itself allowed.
double Seconds(std::string_view text) {
  double seconds = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seconds);
  if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(seconds) ||
      seconds <= 0 || seconds > 1e6) {
    throw UsageError("--timeout takes a number of seconds above 0, not \"" + std::string(text) +
                     "\"");
  }
  return seconds;
}

}  // namespace

std::int64_t ParseLocalTime(std::string_view text) {
  // Fixed positions: YYYY-MM-DD HH:MM:SS.
  const auto digits_at = [&](std::size_t at, std::size_t count) {
    // A field that is not all digits becomes -1, which the comparison after mktime turns into a
    // refusal. An hour of "1x", for example, is passed as -1, mktime moves it to 23:00 on the day
    // before, and the day no longer matches.
    return AllDigits(text.substr(at, count)) ? Number(text.substr(at, count)) : -1;
  };
  const bool shaped = text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' &&
                      text[13] == ':' && text[16] == ':';
  std::tm local{};
  if (shaped) {
    // std::tm counts years from 1900 and months from 0, so 2024-03-05 is stored as 124, 2 and 5.
    local.tm_year = digits_at(0, 4) - 1900;
    local.tm_mon = digits_at(5, 2) - 1;
    local.tm_mday = digits_at(8, 2);
    local.tm_hour = digits_at(11, 2);
    local.tm_min = digits_at(14, 2);
    local.tm_sec = digits_at(17, 2);
    // A negative value lets mktime work out whether summer time applies on that date.
    local.tm_isdst = -1;
  }
  // mktime rewrites its argument in place, so the fields as typed are kept for the comparison
  // below.
  const std::tm asked = local;
  const std::time_t seconds = shaped ? std::mktime(&local) : -1;
  // mktime moves an impossible date on (31 February becomes 3 March): refuse that. The hour
  // is left out of the check because a time in the spring's missing hour moves on by one.
  if (!shaped || asked.tm_year < 70 || seconds == -1 || local.tm_year != asked.tm_year ||
      local.tm_mon != asked.tm_mon || local.tm_mday != asked.tm_mday ||
      local.tm_min != asked.tm_min || local.tm_sec != asked.tm_sec) {
    throw UsageError(
        "--time takes a local date and time \"YYYY-MM-DD HH:MM:SS\" from 1970 on, "
        "not \"" +
        std::string(text) + "\"");
  }
  return std::int64_t{seconds} * 1000000;
}

int ParsePupil(std::string_view text) {
  // Anything but one or two digits becomes 0 and fails the range test: "07" gives 7, while "007"
  // and "-1" are refused. The length test also keeps Number from overflowing.
  const int pupil = AllDigits(text) && text.size() <= 2 ? Number(text) : 0;
  if (pupil < 1 || pupil > 34) {
    throw UsageError("--game-setup takes a pupil number from 1 to 34, not \"" + std::string(text) +
                     "\"");
  }
  return pupil;
}

PlayOptions ParseOptions(std::span<char* const> arguments) {
  PlayOptions options;
  bool root_given = false;
  using Setter = std::function<void(std::string_view)>;
  // The setters hold references to the locals above, so the table must not outlive this call. An
  // option given twice simply runs its setter again, and the later value stands.
  const std::map<std::string_view, Setter> with_value = {
      {"--root",
       [&](std::string_view value) {
         options.root = value;
         root_given = true;
       }},
      {"--time", [&](std::string_view value) { options.start_time_us = ParseLocalTime(value); }},
      {"--script", [&](std::string_view value) { options.script = value; }},
      {"--game-setup",
       [&](std::string_view value) { options.game_setup_pupil = ParsePupil(value); }},
      {"--end-dump", [&](std::string_view value) { options.end_dump = value; }},
      {"--speech", [&](std::string_view value) { options.speech = value; }},
      {"--timeout", [&](std::string_view value) { options.timeout_seconds = Seconds(value); }},
  };
  std::size_t i = 0;
  for (; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // Steps past the separator, so i is left at the program name. Arguments after it are not
    // parsed, even those that start with dashes.
    if (argument == "--") {
      ++i;
      break;
    }
    if (argument == "--help" || argument == "-h") {
      // Returns before the checks for --root and the program, so help works without them. A bad
      // option placed earlier has already thrown.
      options.help = true;
      return options;
    }
    // Compared before the split at "=", so "--window=1" does not match here and is reported as
    // unknown.
    if (argument == "--window") {
      options.window = true;
      continue;
    }
    std::string_view value;
    bool value_inline = false;
    // Splits at the first "=" only: "--script=a=b" gives the option "--script" and the value
    // "a=b".
    if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
      value_inline = true;
    }
    const auto option = with_value.find(argument);
    if (option == with_value.end()) {
      throw UsageError("unknown option \"" + std::string(arguments[i]) +
                       "\" (the program comes after \"--\")");
    }
    if (!value_inline) {
      // A separate "--" is not taken as a value, but other words are, even if they look like
      // options: "--script --window" names a script called "--window". The form "--script=--" does
      // pass "--" as the value.
      if (i + 1 >= arguments.size() || std::string_view(arguments[i + 1]) == "--") {
        throw UsageError(std::string(argument) + " needs a value");
      }
      value = arguments[++i];
    }
    option->second(value);
  }
  if (!root_given || options.root.empty()) throw UsageError("--root DIR is missing");
  // Continues from where the option loop stopped. Without a "--", i already equals the argument
  // count, so the program stays empty and is reported as missing.
  for (; i < arguments.size(); ++i) options.program.emplace_back(arguments[i]);
  if (options.program.empty()) throw UsageError("the program to run is missing after \"--\"");
  return options;
}

// The pupil range 1..34 is also written out in ParsePupil, and the option names in ParseOptions,
// so a change to either belongs in this text too.
std::string UsageText() {
  return R"(Usage: parade-play --root DIR [--time "YYYY-MM-DD HH:MM:SS"] [--script FILE]
                   [--game-setup PUPIL] [--end-dump DIR] [--timeout SECONDS] [--window]
                   [--speech FILE] -- PROGRAM [ARGS...]

Runs PROGRAM in a fresh console, without a window unless --window, and plays a script of
keys and screen shots against it.

  --root DIR          the folder that stands for C:\Parade\ (made with parade-setup when
                      missing); PARADE_ROOT is set to it for the programs
  --time "Y-M-D h:m:s"  a virtual clock that starts at this local date and time: delays and
                      pacing move it on instead of waiting; without it, the real clock
  --script FILE       the script (below); without it the programs run until they end
  --game-setup PUPIL  leave the console as the main program leaves it before a game: the
                      screen frame on page 1, rows 280..349 of picture 1 on page 0 and the
                      hand-off file for pupil PUPIL (1..34)
  --end-dump DIR      at the end write shown.png, page0.png, page1.png, text.txt and
                      state.txt into DIR (created when missing)
  --timeout SECONDS   real seconds before the run is stopped (default 60)
  --window            show the console in a window (parade-screen); its keys count too
  --speech FILE       write every utterance the programs put for reading aloud to FILE, one
                      line each: the clock when it was put, to the microsecond, a blank and
                      the words as they are said (UTF-8), whether reading aloud is on or not
  --help              this text

PROGRAM is a name in the folder of parade-play (build/bin) or a path.

A wait point is the moment a program reads the keyboard and finds it empty for the second
time in a row. At each wait point the next steps of the script are done, up to and including
the next key or idle. Script lines (a line that starts with # is a comment, blank lines are
skipped):
  key K               deliver key K: one printable character, or space, enter, backspace,
                      esc, f1, up, down, left, right
  text STRING         the characters of the rest of the line, blanks included, one key per
                      wait point
  shot FILE.png       write the shown screen now
  page N FILE.png     write display page N (0 or 1) now
  advance SECONDS     move the virtual clock on (needs --time)
  idle N              let N wait points go by without a key (N from 1 to 100000): the
                      program's read finds the keyboard empty and it goes on, as an
                      animation that polls the keyboard does; steps after it wait for the
                      next wait point
  clock FILE          write the clock now, to the microsecond, as one line
                      "YYYY-MM-DD HH:MM:SS.UUUUUU"
Relative FILE names are taken from the current folder; missing folders are made. Pictures
are 640x350 8-bit indexed PNG files whose pixel values are the colour numbers 0..15, with
the default EGA palette.

Exit status:
  0  the script was used up at a wait point (the programs are stopped there), or, without
     a script, the programs ended
  1  the programs ended with script steps left (the next step is named)
  2  a bad command line or script line, or the run could not be set up or written
  3  the timeout passed
  130  interrupted (SIGINT, SIGTERM or SIGHUP); the programs are stopped
)";
}

}  // namespace parade
