#pragma once

#include <string>
#include <string_view>

#include "shared/machine/platform.h"

namespace parade {

// Keys as the keyboard gives them.
inline constexpr char kEnter = '\r';
inline constexpr char kBackspace = '\b';
inline const std::string kF1Key{'\0', static_cast<char>(kF1ScanCode)};
inline const std::string kUpArrowKey{'\0', static_cast<char>(kUpArrowScanCode)};
inline const std::string kDownArrowKey{'\0', static_cast<char>(kDownArrowScanCode)};
inline const std::string kLeftArrowKey{'\0', static_cast<char>(kLeftArrowScanCode)};
inline const std::string kRightArrowKey{'\0', static_cast<char>(kRightArrowScanCode)};
// The keys of a cursor that the space bar stops, as a key set.
inline const std::string kSpaceAndArrowKeys =
    " " + kRightArrowKey + kLeftArrowKey + kUpArrowKey + kDownArrowKey;

// Discards keys typed ahead, then waits for a key of the key set (any key when it is empty);
// an extended key is listed in the set as its two characters.
std::string WaitKeyFrom(Platform& platform, std::string_view key_set);
// "j" or "n", whatever the case typed.
std::string AskYesNo(Platform& platform);
// Asks "Kies 1, ..., n of 0....." in the status strip; returns "0".."n".
std::string ChooseKey(Platform& platform, int n);
// The same question with another ending after the digit n, waiting for one of the digits or
// of the other keys.
std::string ChooseKey(Platform& platform, int n, std::string_view prompt_end,
                      std::string_view other_keys);
void WaitSpace(Platform& platform);
// Waits n hundredths of a second by the clock, also across midnight.
void Delay(Platform& platform, int n);

// The main program's choice of a pupil by number.
struct PupilChoice {
  int pupil_count = 0;
  std::string pupil_number_text;  // "7", "12"; "0" to stop; empty when none is chosen
};
void PupilNumberEntry(Platform& platform, PupilChoice& choice);

}  // namespace parade
