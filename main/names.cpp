#include "main/main_program.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/pupilfiles/register_lock.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

void ListNames(Platform& platform, MainState& state) {
  SubId sub(platform, 703);
  state.pupils.pupil_count = 0;
  const RegisterLock lock(platform, LockKind::kShared);
  RecordFiles& files = platform.files();
  const int file = files.Open(NameFilePath(), kNameRecordLength);
  if (IsEmptyNameRecord(files.Get(file, 1))) {
    files.Close(file);
    return;
  }
  platform.SetDrawingPage(kHiddenPage);
  platform.SetTextColour(kLightGrey);
  platform.Fill(0, 0, 639, 305, kBlack);
  int k = 1;
  for (; k <= kMaxPupils; ++k) {
    const std::string record = files.Get(file, k);
    if (IsEmptyNameRecord(record)) break;
    state.names[static_cast<std::size_t>(k)] = ListedName(record);
    if (k <= 17) {
      platform.Locate(k, 1);
    } else {
      platform.Locate(k - 17, 26);
    }
    const FormatValue values[] = {long{k}, state.names[static_cast<std::size_t>(k)]};
    platform.PrintUsing("##) &", values);
  }
  state.pupils.pupil_count = k - 1;
  files.Close(file);
  // Light grey on black, pasted by exclusive-or, turns white on the dark grey main area.
  platform.Capture(0, 0, 167, 237);
  platform.SetDrawingPage(kVisiblePage);
  platform.Paste(56, 56, PasteMode::kExclusiveOr);
  platform.SetDrawingPage(kHiddenPage);
  platform.Capture(200, 0, 367, 237);
  platform.SetDrawingPage(kVisiblePage);
  platform.Paste(376, 56, PasteMode::kExclusiveOr);
}

void MenuLines(Platform& platform, std::initializer_list<std::string_view> lines, int x, int y,
               int step) {
  SayDrawn(platform, lines);
  for (const std::string_view line : lines) {
    FontText(platform, line, 1, x, y);
    y += step;
  }
}

bool FetchNames(Platform& platform, MainState& state, int refused_count, int message_lines,
                std::string_view message) {
  StatusText(platform, "Ik haal de namen op.....");
  ListNames(platform, state);
  if (state.pupils.pupil_count != refused_count) return true;
  CentredBox(platform, message_lines, 1, message);
  WaitSpace(platform);
  return false;
}

int ChosenPupil(const MainState& state) {
  return std::stoi(state.pupils.pupil_number_text);
}

bool ChoosePupil(Platform& platform, MainState& state) {
  for (;;) {
    do {
      PupilNumberEntry(platform, state.pupils);
    } while (ChosenPupil(state) > state.pupils.pupil_count);
    if (state.pupils.pupil_number_text == "0") {
      ClearStatus(platform);
      return false;
    }
    const std::string& name = state.names[static_cast<std::size_t>(ChosenPupil(state))];
    StatusText(platform, name + ", is dit juist (j/n).....");
    const std::string answer = AskYesNo(platform);
    ClearStatus(platform);
    if (answer == "j") {
      state.chosen = KnownPupil{KnownName(name), {}};
      return true;
    }
  }
}

bool FindChosenPupil(Platform& platform, MainState& state) {
  const int number = FindPupil(platform, state.chosen);
  if (number == 0) return false;
  state.pupils.pupil_number_text = std::to_string(number);
  return true;
}

void ChosenPupilGone(Platform& platform, const MainState& state) {
  CentredBox(platform, 2, 1,
             state.chosen.name +
                 " staat niet meer in de namenlijst./Vraag je lerares of leraar wat je nu moet "
                 "doen.....");
  WaitSpace(platform);
}

}  // namespace parade
