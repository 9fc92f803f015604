/*
 * Runs the teacher's menus for adding and deleting names. TeacherMenu loops over its choices and
 * returns on "0"; the screens below it come back to it when they are done. The screens only ask
 * and report: the register itself is changed through AddName, DeleteName and DeleteAllPupils,
 * which can find it different from the list on the screen. MainState carries the list and the
 * chosen pupil, and that choice is wiped on each return to the menu and after each deletion.
 */
#include <cctype>

#include "main/main_program.h"
#include "main/register_changes.h"
#include "main/register_edits.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
constexpr const char* kRegisterFull =
    "Er kunnen geen leerlingen meer bij./Verwijder eventueel eerst een naam.";

// Dots fill the places still free, so the prompt keeps its width. The name may not be longer than
// kMaxNameLength: the difference is unsigned and would wrap to a huge count.
std::string NamePrompt(const std::string& name) {
  return "Geef de naam en druk op RETURN: " + name +
         std::string(kMaxNameLength - name.size(), '.') + " F1=stoppen";
}

// The name built up in the status strip, one key at a time; empty when the teacher stops.
std::string NameEntry(Platform& platform) {
  const std::string key_set = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ " +
                              std::string(1, kEnter) + kBackspace + kF1Key;
  std::string name;
  StatusText(platform, NamePrompt(name));
  bool ended = false;
  // No key is read once the name is full. A refused name is cleared first, so the loop then goes
  // on.
  while (!ended && name.size() < kMaxNameLength) {
    const std::string key = WaitKeyFrom(platform, key_set);
    bool confirm = false;
    if (key == kF1Key) {
      StatusText(platform, "Wil je echt stoppen? (j/n).....");
      const std::string answer = AskYesNo(platform);
      ClearStatus(platform);
      if (answer == "j") return {};
      StatusText(platform, NamePrompt(name));
    } else if (std::isalpha(static_cast<unsigned char>(key[0]))) {
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
      const int length = static_cast<int>(name.size());
      // Only the new letter's cell is repainted, which wipes its dot: the first letter takes x
      // 340-350, the third 360-370. The offsets have to fit the prompt text in NamePrompt.
      platform.Fill(330 + 10 * length, 326, 340 + 10 * length, 347, kDarkGrey);
      FontText(platform, name.substr(name.size() - 1), 2, 330 + 10 * length, 326);
      // The last place filled by a letter asks for confirmation without RETURN.
      confirm = name.size() == kMaxNameLength;
    } else if (key[0] == ' ') {
      // A leading space is ignored, so a name that isn't empty starts with a letter and can't
      // become empty when its trailing spaces are cut.
      if (!name.empty()) {
        name += ' ';
        const int length = static_cast<int>(name.size());
        platform.Fill(330 + 10 * length, 326, 340 + 10 * length, 347, kDarkGrey);
      }
    } else if (key[0] == kBackspace) {
      if (!name.empty()) {
        name.pop_back();
        // The whole prompt is drawn again, which puts the dot back in the freed place.
        StatusText(platform, NamePrompt(name));
      }
    } else if (key[0] == kEnter) {
      // RETURN on an empty name does nothing; stopping goes through F1, since an empty result
      // tells AddNames to stop.
      confirm = !name.empty();
    }
    if (confirm) {
      StatusText(platform, name + ", is dit juist? (j/n).....");
      const std::string answer = AskYesNo(platform);
      ClearStatus(platform);
      if (answer == "j") {
        ended = true;
      } else {
        name.clear();
        StatusText(platform, NamePrompt(name));
      }
    }
  }
  // Spaces typed at the end don't count: "JAN " is handed on as "JAN".
  name = WithoutTrailing(name, ' ');
  ClearStatus(platform);
  return name;
}

void AddNames(Platform& platform, MainState& state) {
  for (;;) {
    EnterModule(platform, "INVOER", 30);
    ShowTitle(platform, "Namen toevoegen");
    ClearMain(platform);
    if (!FetchNames(platform, state, kMaxPupils, 2, kRegisterFull)) {
      return;
    }
    EnterLocation(platform, 31);
    const std::string name = NameEntry(platform);
    if (name.empty()) return;
    EnterLocation(platform, 32);
    // The list was fetched before the typing began, so the answer here decides, not the earlier
    // check in FetchNames.
    const Addition addition = AddName(platform, name);
    if (addition == Addition::kTaken) {
      StatusText(platform, "Dezelfde namen mogen niet..... (druk op een toets)");
      WaitKeyFrom(platform, "");
      ClearStatus(platform);
      return;
    }
    if (addition == Addition::kFull) {
      // Another computer filled the register since the list was shown.
      CentredBox(platform, 2, 1, kRegisterFull);
      WaitSpace(platform);
      return;
    }
    ClearMain(platform);
    ListNames(platform, state);
    EnterLocation(platform, 34);
    StatusText(platform, "Nog meer namen toevoegen? (j/n).....");
    const std::string answer = AskYesNo(platform);
    ClearStatus(platform);
    if (answer == "n") return;
  }
}

// False when the teacher thinks better of it.
bool DeleteAll(Platform& platform) {
  EnterLocation(platform, 5001);
  StatusText(platform, "Weet u het zeker (j/n).....");
  const std::string answer = AskYesNo(platform);
  ClearStatus(platform);
  if (answer == "n") return false;
  CentredBox(platform, 1, 1, "Alle namen worden verwijderd.....");
  // Blanks the names before the files go, under the exclusive lock, so a stop on the way leaves no
  // listed pupil without a result file.
  DeleteAllPupils(platform);
  return true;
}

void DeleteOne(Platform& platform, MainState& state) {
  for (;;) {
    EnterLocation(platform, 41);
    ClearMain(platform);
    if (!FetchNames(platform, state, 0, 1, "Er hebben nog geen leerlingen gespeeld.")) return;
    EnterLocation(platform, 42);
    if (!ChoosePupil(platform, state)) return;
    EnterLocation(platform, 43);
    const std::string& name = state.names[static_cast<std::size_t>(ChosenPupil(state))];
    CentredBox(platform, 1, 1, name + ", wordt verwijderd.....");
    // Gone already when another computer deleted the pupil since the list was shown.
    DeleteName(platform, state.chosen.name);
    // The chosen number may now belong to the next pupil, so the choice is dropped before anything
    // can use it.
    state.pupils.pupil_count = 0;
    state.pupils.pupil_number_text.clear();
    Delay(platform, 50);
    ClearMain(platform);
    ListNames(platform, state);
    StatusText(platform, "Nog meer namen verwijderen (j/n).....");
    const std::string answer = AskYesNo(platform);
    ClearStatus(platform);
    if (answer == "n") return;
  }
}

void DeleteMenu(Platform& platform, MainState& state) {
  for (;;) {
    EnterModule(platform, "VERW", 4);
    ShowTitle(platform, "Namen verwijderen");
    ClearMain(platform);
    MenuLines(platform, {"1) Een naam verwijderen", "2) ALLE namen verwijderen",
                         "0) Terug naar het leerkrachtenmenu"});
    const std::string choice = ChooseKey(platform, 2);
    if (choice == "1") {
      DeleteOne(platform, state);
      return;
    }
    // Deleting all, answered "n", comes back to this menu.
    if (choice == "0" || DeleteAll(platform)) return;
  }
}
}  // namespace

void TeacherMenu(Platform& platform, MainState& state) {
  for (;;) {
    EnterModule(platform, "LKmenu", 1);
    ShowTitle(platform, "Leerkrachtenmenu");
    // Done on every round, so a pupil chosen in one screen doesn't carry over into the next.
    state.pupils.pupil_count = 0;
    state.pupils.pupil_number_text.clear();
    ClearMain(platform);
    MenuLines(platform, {"1) Overzicht gegevens", "2) Invoeren namen", "3) Verwijderen namen",
                         "0) Terug naar het hoofdmenu"});
    const std::string choice = ChooseKey(platform, 3);
    if (choice == "0") return;
    if (choice == "1") Overview(platform, state);
    if (choice == "2") AddNames(platform, state);
    if (choice == "3") DeleteMenu(platform, state);
  }
}

}  // namespace parade
