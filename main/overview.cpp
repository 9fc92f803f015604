#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "main/main_program.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/pupilfiles/register_lock.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
constexpr int kRecordsPerPage = 10;

std::string TwoPlaces(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d", value);
  return text;
}

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string Count(int value) {
  return value == kUnfilledByte ? "**" : TwoPlaces(value);
}

struct Results {
  std::vector<PlayedGame> games;  // in file order
  int pages = 0;
  int last_page_size = 0;
  int current_page = 1;
  const PlayedGame& Record(int r) const { return games[static_cast<std::size_t>(r - 1)]; }
};

enum class PageChoice { kStop, kPrint };

void DrawHeadings(Platform& platform) {
  platform.Fill(0, 28, 639, 54, kBlue);
  platform.Line(0, 28, 639, 28, kYellow);
  platform.Line(0, 55, 639, 55, kYellow);
  for (const int x : {112, 216, 320, 424, 528}) platform.Line(x, 28, x, 321, kYellow);
  FontText(platform, "DATUM", 1, 16, 33);
  FontText(platform, "SPEL (af)", 1, 128, 33);
  FontText(platform, "TIJD", 1, 232, 33);
  FontText(platform, "POGING", 1, 336, 33);
  FontText(platform, "GOED", 1, 440, 33);
  FontText(platform, "FOUT", 1, 544, 33);
}

// The whole records of the file, in file order; bytes after the last whole one are not read.
Results ReadResults(Platform& platform, const MainState& state, long length) {
  Results results;
  const long records = std::min(length / kResultRecordLength, kMostResultRecords);
  RecordFiles& files = platform.files();
  const int file = files.Open(ResultFilePath(state.pupils.pupil_number_text), kResultRecordLength);
  for (long r = 1; r <= records; ++r) {
    results.games.push_back(DecodeResultRecord(files.Get(file, r)));
  }
  files.Close(file);
  results.pages = static_cast<int>(records) / kRecordsPerPage;
  const int last = static_cast<int>(records) - kRecordsPerPage * results.pages;
  if (last > 0) {
    results.last_page_size = last;
    ++results.pages;
  } else {
    results.last_page_size = kRecordsPerPage;
  }
  return results;
}

// The chosen pupil's results, under the register's lock from its file as it is now; false when
// another computer has deleted the pupil since the list was shown.
bool ReadChosenResults(Platform& platform, MainState& state, long& length, Results& results) {
  const RegisterLock lock(platform, LockKind::kShared);
  if (!FindChosenPupil(platform, state)) return false;
  RecordFiles& files = platform.files();
  const int file = files.Open(ResultFilePath(state.pupils.pupil_number_text), kResultRecordLength);
  length = files.Lof(file);
  files.Close(file);
  if (length >= kResultRecordLength) results = ReadResults(platform, state, length);
  return true;
}

std::string TotalsTitle(const std::string& name, const Results& results) {
  int hours = 0, minutes = 0, seconds = 0;
  for (const PlayedGame& game : results.games) {
    minutes += game.minutes;
    seconds += game.seconds;
    if (seconds >= 60) {
      seconds -= 60;
      minutes += 1;
    }
    if (minutes >= 60) {
      minutes -= 60;
      hours += 1;
    }
  }
  return name + " heeft " + std::to_string(results.games.size()) + "x gespeeld. " +
         "Speeltijd: " + std::to_string(hours) + ":" + TwoDigits(minutes) + ":" +
         TwoDigits(seconds);
}

void ShowPage(Platform& platform, const Results& results) {
  EnterLocation(platform, 22);
  const int rows = results.current_page == results.pages ? results.last_page_size : kRecordsPerPage;
  for (int c = 0; c <= 5; ++c) platform.Fill(104 * c + 9, 60, 104 * c + 111, 320, kDarkGrey);
  for (int j = 1; j <= rows; ++j) {
    const PlayedGame& game = results.Record(kRecordsPerPage * (results.current_page - 1) + j);
    const int y = 25 * j + 40;
    FontText(platform, TwoPlaces(game.month) + "-", 1, 16, y);
    FontText(platform, TwoPlaces(game.day) + "-", 1, 40, y);
    FontText(platform, std::to_string(game.year), 1, 72, y);
    FontText(platform, std::to_string(game.game_number), 1, 144, y);
    FontText(platform, std::string(1, game.end_marker), 1, 194, y);
    FontText(platform, TwoPlaces(game.minutes) + ":", 1, 232, y);
    FontText(platform, TwoDigits(game.seconds), 1, 264, y);
    FontText(platform, Count(game.counts[0]), 1, 352, y);
    FontText(platform, Count(game.counts[1]), 1, 456, y);
    FontText(platform, Count(game.counts[2]), 1, 560, y);
  }
}

void HelpPage(Platform& platform) {
  platform.Capture(160, 75, 485, 280);
  platform.SetDrawingPage(kHiddenPage);
  platform.Paste(0, 0, PasteMode::kReplace);
  platform.SetDrawingPage(kVisiblePage);
  CentredBox(platform, 7, 1,
             "1) Pas op...-borden/2) Je mag hier niet...-borden/3) Je moet hier...-borden/"
             "4) Kijk hier is...-borden/5) Overhoring...../6) Diashow...../"
             "7) Paalklimmen met 2 borden");
  WaitSpace(platform);
  CopyRegion(platform, 0, 0, 325, 205, 160, 75);
}

PageChoice PageKeys(Platform& platform, Results& results) {
  for (;;) {
    EnterLocation(platform, 23);
    const bool first = results.current_page == 1;
    const bool last = results.current_page == results.pages;
    std::string prompt, key_set;
    if (first && last) {
      prompt = "                     h = hulppagina s = stoppen p = printen";
      key_set = "hHsSpP";
    } else if (first) {
      prompt = "v = verder           h = hulppagina s = stoppen p = printen";
      key_set = "vVhHsSpP";
    } else if (last) {
      prompt = "           t = terug h = hulppagina s = stoppen p = printen";
      key_set = "tThHsSpP";
    } else {
      prompt = "v = verder t = terug h = hulppagina s = stoppen p = printen";
      key_set = "vVtThHsSpP";
    }
    StatusText(platform, prompt);
    const char key = static_cast<char>(std::tolower(WaitKeyFrom(platform, key_set)[0]));
    ClearStatus(platform);
    switch (key) {
      case 'h':
        HelpPage(platform);
        break;
      case 's':
        return PageChoice::kStop;
      case 'p':
        return PageChoice::kPrint;
      case 'v':
        ++results.current_page;
        ShowPage(platform, results);
        break;
      default:
        --results.current_page;
        ShowPage(platform, results);
        break;
    }
  }
}

std::string PrintedRecordLine(const PlayedGame& game) {
  return "     " + TwoPlaces(game.month) + "-" + TwoPlaces(game.day) + "-" +
         std::to_string(game.year) + "   " + std::to_string(game.game_number) + "     " +
         game.end_marker + "  " + TwoPlaces(game.minutes) + ":" + TwoDigits(game.seconds) +
         "     " + Count(game.counts[0]) + "      " + Count(game.counts[1]) + "    " +
         Count(game.counts[2]);
}

// A folder's path cut into lines that fit in a box, after a "/" or a blank where it can.
std::vector<std::string> FolderLines(std::string folder) {
  constexpr std::size_t kWidest = 56;
  std::vector<std::string> lines;
  while (folder.size() > kWidest) {
    std::size_t cut = folder.find_last_of("/ ", kWidest - 1);
    cut = cut == std::string::npos || cut == 0 ? kWidest : cut + 1;
    lines.push_back(folder.substr(0, cut));
    folder.erase(0, cut);
  }
  lines.push_back(folder);
  return lines;
}

// A printout that became a file of its own is of use only when the teacher can find it. The
// notice stands alone: the boxes of the printing are gone, and so is the menu it covered.
void TellWhereThePrintoutIs(Platform& platform) {
  const PrintoutDestination& destination = platform.printer().LastDestination();
  if (destination.folder.empty()) return;
  std::vector<std::string> lines{"De afdruk staat in de map"};
  for (std::string& line : FolderLines(PrintedName(destination.folder))) {
    lines.push_back(std::move(line));
  }
  lines.push_back("als " + PrintedName(destination.file));
  ClearMain(platform);
  CentredBoxOfLines(platform, 1, lines);
  WaitSpace(platform);
}

void Printing(Platform& platform, const std::string& name, const Results& results) {
  EnterLocation(platform, 25);
  CentredBox(platform, 1, 1, "Staat de printer goed (j/n).....");
  if (AskYesNo(platform) == "n") return;
  CentredBox(platform, 1, 1, "Bezig met printen. Even geduld a.u.b.....");
  Printer& printer = platform.printer();
  const std::string printed_name = PrintedName(name);
  printer.SetTitle("Wimpelparade - overzicht " + printed_name);
  printer.PrintLine("     Van Wimpeldaal tot Wimpelparade, Verkeersprogramma");
  printer.PrintLine("     " + platform.settings().credit);
  printer.PrintLine("     Overzicht van: " + printed_name);
  printer.PrintLine("  ");
  printer.PrintLine("     Datum     Spel (af)  Tijd    Poging  Goed  Fout");
  for (const PlayedGame& game : results.games) printer.PrintLine(PrintedRecordLine(game));
  printer.FormFeed();
  TellWhereThePrintoutIs(platform);
}

enum class MenuChoice { kMoreOverviews, kTeacherMenu };

MenuChoice OverviewMenu(Platform& platform, MainState& state, const std::string& name,
                        const Results& results) {
  for (;;) {
    EnterLocation(platform, 24);
    ShowTitle(platform, "Opvragen gegevens");
    ClearMain(platform);
    const std::string print_line = "1) Printen overzicht van " + name;
    MenuLines(platform, {print_line, "2) Meer overzichten tonen", "0) Terug naar leerkrachtenmenu"},
              130, 145, 30);
    const std::string choice = ChooseKey(platform, 2);
    ClearStatus(platform);
    if (choice == "1") {
      Printing(platform, name, results);
    } else if (choice == "2") {
      state.pupils.pupil_number_text.clear();
      return MenuChoice::kMoreOverviews;
    } else {
      return MenuChoice::kTeacherMenu;
    }
  }
}
}  // namespace

void Overview(Platform& platform, MainState& state) {
  for (;;) {
    EnterModule(platform, "OPvraag", 2);
    ShowTitle(platform, "Opvragen gegevens");
    ClearMain(platform);
    if (!FetchNames(platform, state, 0, 1, "Er zijn nog geen leerlingen bekend.....")) return;
    EnterLocation(platform, 21);
    if (!ChoosePupil(platform, state)) return;
    const std::string name = state.names[static_cast<std::size_t>(ChosenPupil(state))];
    long length = 0;
    Results results;
    if (!ReadChosenResults(platform, state, length, results)) {
      ChosenPupilGone(platform, state);
      continue;
    }
    // Fewer bytes than one record (a file cut short outside the system) is no game played.
    if (length < kResultRecordLength) {
      CentredBox(platform, 1, 1, name + " heeft nog niet gespeeld.");
      WaitSpace(platform);
      continue;
    }
    ClearMain(platform);
    DrawHeadings(platform);
    ShowTitle(platform, TotalsTitle(name, results));
    ShowPage(platform, results);
    if (PageKeys(platform, results) == PageChoice::kPrint) Printing(platform, name, results);
    if (OverviewMenu(platform, state, name, results) == MenuChoice::kTeacherMenu) return;
  }
}

}  // namespace parade
