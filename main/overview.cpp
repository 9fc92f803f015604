#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "main/main_program.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
constexpr int kRecordsPerPage = 10;
constexpr int kUnfilled = 42;  // a byte the game did not fill still holds its "*"
// The most records counted and shown: the count of a DOS integer. A result file holds 50 at
// most unless changed outside the system; a larger one must not fill the memory.
constexpr long kMostRecords = 32767;

int Byte(const std::string& record, int position) {
  return static_cast<unsigned char>(record[static_cast<std::size_t>(position - 1)]);
}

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
  return value == kUnfilled ? "**" : TwoPlaces(value);
}

struct Results {
  std::string data_text;
  int records = 0;
  int pages = 0;
  int last_page_size = 0;
  int current_page = 1;
  std::string Record(int r) const {
    return data_text.substr(static_cast<std::size_t>(kResultRecordLength * (r - 1)),
                            kResultRecordLength);
  }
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
  results.records = static_cast<int>(std::min(length / kResultRecordLength, kMostRecords));
  RecordFiles& files = platform.files();
  const int file = files.Open(ResultFilePath(state.pupils.pupil_number_text), kResultRecordLength);
  for (int r = 1; r <= results.records; ++r) results.data_text += files.Get(file, r);
  files.Close(file);
  results.pages = results.records / kRecordsPerPage;
  const int last = results.records - kRecordsPerPage * results.pages;
  if (last > 0) {
    results.last_page_size = last;
    ++results.pages;
  } else {
    results.last_page_size = kRecordsPerPage;
  }
  return results;
}

std::string TotalsTitle(const std::string& name, const Results& results) {
  int hours = 0, minutes = 0, seconds = 0;
  for (int r = 1; r <= results.records; ++r) {
    const std::string record = results.Record(r);
    minutes += Byte(record, 4);
    seconds += Byte(record, 5);
    if (seconds >= 60) {
      seconds -= 60;
      minutes += 1;
    }
    if (minutes >= 60) {
      minutes -= 60;
      hours += 1;
    }
  }
  return name + " heeft " + std::to_string(results.records) + "x gespeeld. " +
         "Speeltijd: " + std::to_string(hours) + ":" + TwoDigits(minutes) + ":" +
         TwoDigits(seconds);
}

void ShowPage(Platform& platform, const Results& results) {
  EnterLocation(platform, 22);
  const int rows = results.current_page == results.pages ? results.last_page_size : kRecordsPerPage;
  for (int c = 0; c <= 5; ++c) platform.Fill(104 * c + 9, 60, 104 * c + 111, 320, kDarkGrey);
  for (int j = 1; j <= rows; ++j) {
    const std::string record = results.Record(kRecordsPerPage * (results.current_page - 1) + j);
    const int y = 25 * j + 40;
    FontText(platform, TwoPlaces(Byte(record, 1)) + "-", 1, 16, y);
    FontText(platform, TwoPlaces(Byte(record, 2)) + "-", 1, 40, y);
    FontText(platform, std::to_string(Byte(record, 3)), 1, 72, y);
    FontText(platform, std::to_string(Byte(record, 6)), 1, 144, y);
    FontText(platform, record.substr(9, 1), 1, 194, y);
    FontText(platform, TwoPlaces(Byte(record, 4)) + ":", 1, 232, y);
    FontText(platform, TwoDigits(Byte(record, 5)), 1, 264, y);
    FontText(platform, Count(Byte(record, 7)), 1, 352, y);
    FontText(platform, Count(Byte(record, 8)), 1, 456, y);
    FontText(platform, Count(Byte(record, 9)), 1, 560, y);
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

std::string PrintedRecordLine(const std::string& record) {
  return "     " + TwoPlaces(Byte(record, 1)) + "-" + TwoPlaces(Byte(record, 2)) + "-" +
         std::to_string(Byte(record, 3)) + "   " + std::to_string(Byte(record, 6)) + "     " +
         record.substr(9, 1) + "  " + TwoPlaces(Byte(record, 4)) + ":" +
         TwoDigits(Byte(record, 5)) + "     " + Count(Byte(record, 7)) + "      " +
         Count(Byte(record, 8)) + "    " + Count(Byte(record, 9));
}

// A printout that became a PDF file is of use only when the teacher can find it.
void TellWhereThePrintoutIs(Platform& platform) {
  const std::string& destination = platform.printer().LastDestination();
  const std::size_t slash = destination.rfind('/');
  if (platform.settings().printer != "pdf" || slash == std::string::npos) return;
  CentredBox(platform, 2, 1,
             "De afdruk staat in de map " + destination.substr(0, slash) + "/als " +
                 destination.substr(slash + 1));
  WaitSpace(platform);
}

void Printing(Platform& platform, const std::string& name, const Results& results) {
  EnterLocation(platform, 25);
  CentredBox(platform, 1, 1, "Staat de printer goed (j/n).....");
  if (AskYesNo(platform) == "n") return;
  CentredBox(platform, 1, 1, "Bezig met printen. Even geduld a.u.b.....");
  Printer& printer = platform.printer();
  printer.PrintLine("     Van Wimpeldaal tot Wimpelparade, Verkeersprogramma");
  printer.PrintLine("     " + platform.settings().credit);
  printer.PrintLine("     Overzicht van: " + name);
  printer.PrintLine("  ");
  printer.PrintLine("     Datum     Spel (af)  Tijd    Poging  Goed  Fout");
  for (int r = 1; r <= results.records; ++r)
    printer.PrintLine(PrintedRecordLine(results.Record(r)));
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
    RecordFiles& files = platform.files();
    const int file =
        files.Open(ResultFilePath(state.pupils.pupil_number_text), kResultRecordLength);
    const long length = files.Lof(file);
    files.Close(file);
    // Fewer bytes than one record (a file cut short outside the system) is no game played.
    if (length < kResultRecordLength) {
      CentredBox(platform, 1, 1, name + " heeft nog niet gespeeld.");
      WaitSpace(platform);
      continue;
    }
    ClearMain(platform);
    DrawHeadings(platform);
    Results results = ReadResults(platform, state, length);
    ShowTitle(platform, TotalsTitle(name, results));
    ShowPage(platform, results);
    if (PageKeys(platform, results) == PageChoice::kPrint) Printing(platform, name, results);
    if (OverviewMenu(platform, state, name, results) == MenuChoice::kTeacherMenu) return;
  }
}

}  // namespace parade
