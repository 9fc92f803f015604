#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "shared/input/input.h"
#include "shared/machine/platform.h"
#include "shared/pupilfiles/known_pupil.h"

namespace parade {

// What the main program keeps while it runs.
struct MainState {
  std::array<std::string, 35> names;  // entry k: the name of pupil k, as the last listing read it
  PupilChoice pupils;
  // The chosen pupil as this session knows it: another session may renumber the register
  // while the pupil plays, and the number is found again from this at every step.
  KnownPupil chosen;
};

void RunMainProgram(Platform& platform, std::span<char* const> arguments);

// The screens of the main program, each returning to the one that called it.
void PupilMenu(Platform& platform, MainState& state);
void Story(Platform& platform);
void TeacherMenu(Platform& platform, MainState& state);
void Overview(Platform& platform, MainState& state);

// The lines of a menu in the picture font, one under the other from (x, y), step pixels apart.
void MenuLines(Platform& platform, std::initializer_list<std::string_view> lines, int x = 100,
               int y = 100, int step = 25);

// Lists the register in the main area and sets the pupil count and the names table.
void ListNames(Platform& platform, MainState& state);
// Shows "Ik haal de namen op....." and lists the register; when it holds the one count that
// leaves the screen nothing to do, shows the message and waits for the space bar. True when
// the screen goes on.
bool FetchNames(Platform& platform, MainState& state, int refused_count, int message_lines,
                std::string_view message);
// The pupil chooses a number and confirms the name; false when the pupil chose 0.
bool ChoosePupil(Platform& platform, MainState& state);
// The chosen pupil's number, 1..34.
int ChosenPupil(const MainState& state);
// Under the register's lock, held by the caller: finds the chosen pupil in the register as it
// is now and makes its number the pupil number text; false when another computer has deleted
// the pupil meanwhile.
bool FindChosenPupil(Platform& platform, MainState& state);
// Tells that the chosen pupil is no longer in the register and waits for the space bar.
void ChosenPupilGone(Platform& platform, const MainState& state);

}  // namespace parade
