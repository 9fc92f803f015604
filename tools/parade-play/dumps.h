#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "shared/machine/console.h"

namespace parade {

// Makes the missing folders a file goes into.
void MakeParent(const std::filesystem::path& file);

// Writes the shown screen (no page) or one display page as an indexed PNG, making missing
// folders.
void WriteScreen(const Console& console, std::optional<int> page,
                 const std::filesystem::path& file);

// The text screen's characters: 25 lines, trailing blanks removed.
std::string TextScreenText(const Console& console);

// mode=, shown_page=, beeps= and clock= lines.
std::string StateText(const Console& console);

// "YYYY-MM-DD HH:MM:SS" of a local time in microseconds since the epoch.
std::string ClockText(std::int64_t microseconds);

// "YYYY-MM-DD HH:MM:SS.UUUUUU", to the microsecond.
std::string PreciseClockText(std::int64_t microseconds);

// The clock to the microsecond, as one line of the file.
void WriteClock(const Console& console, const std::filesystem::path& file);

// shown.png, page0.png, page1.png, text.txt and state.txt in the folder, made when missing.
void WriteEndDump(const Console& console, const std::filesystem::path& folder);

}  // namespace parade
