#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace parade {

// The steps of a harness script, one a line.
struct KeyStep {
  std::uint16_t key;  // a character, or kExtendedKey + scan code
};
struct ShotStep {
  std::filesystem::path file;
};
struct PageStep {
  int page;
  std::filesystem::path file;
};
struct AdvanceStep {
  std::int64_t microseconds;
};
// One wait point that goes by without a key.
struct IdleStep {};
// Writes the clock to the microsecond, for a script that must know when a program started.
struct ClockStep {
  std::filesystem::path file;
};

struct ScriptStep {
  int line;           // line number in the script, from 1
  std::string place;  // how to name the step in a message: "line 4: key enter"
  std::variant<KeyStep, ShotStep, PageStep, AdvanceStep, IdleStep, ClockStep> action;
};

// A line that is not a step, with its line number, in words for the user.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the whole script before anything runs, so a bad line stops the run at once. A `text`
// step becomes one key step per character, `idle N` N idle steps. `advance` needs the virtual
// clock.
std::vector<ScriptStep> ParseScript(std::istream& script, bool virtual_clock);

// The most wait points one `idle` line lets go by.
inline constexpr int kMaxIdleWaitPoints = 100000;

// The key that `key K` names: one printable character or a key name; nullopt when neither.
std::optional<std::uint16_t> KeyFromName(std::string_view name);

}  // namespace parade
