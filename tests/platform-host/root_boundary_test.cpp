// Files a careful tester puts in the way: links out of the root, FIFOs, folders and endless
// devices where the programs expect their files. Each gives a failure or a plain message at
// once; nothing outside the root is read or changed, nothing hangs or fills the memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "shared/host/native/native_launcher.h"
#include "shared/host/settings_file.h"
#include "shared/machine/command_interpreter.h"
#include "shared/machine/record_files.h"
#include "tests/support/platform_fixture.h"

namespace parade {
namespace {

namespace fs = std::filesystem;

// One obstacle and what must come of it. The setup places the obstacle and may use the folder
// outside; the action sees only the root, as the programs do.
struct Case {
  const char* what;
  std::function<void(const fs::path& root, const fs::path& elsewhere)> setup;
  std::function<void(const fs::path& root)> action;
  std::string outcome;  // "failure N", "settings: TEXT" or "screen: TEXT"
};

// What the action came to: a failure number, a settings message, or what it showed.
std::string Outcome(const Case& test, const fs::path& root, const std::string& shown) {
  try {
    test.action(root);
  } catch (const PlatformFailure& failure) {
    return "failure " + std::to_string(failure.number);
  } catch (const SettingsError& error) {
    const std::string message = error.what();
    // Drops everything up to and including the first ": ", so the expected texts hold although the
    // temporary root has another path in each run.
    return "settings: " + message.substr(message.find(": ") + 2);
  }
  // The text is taken by reference and read only after the action, so it includes what the action
  // has just added.
  return "screen: " + shown;
}

// Shared by the actions, which capture nothing and can therefore reach it only as a global. It has
// to be emptied before each case.
std::string shown;  // what the command interpreter showed in the last case

void Type(const fs::path& root, const std::string& command) {
  NativeLauncher launcher(root, root);
  // The interpreter may hand over its output in pieces, so they are joined.
  CommandInterpreter interpreter(root, launcher, Platform::kStandardOutput,
                                 [](std::string_view text) { shown += text; });
  interpreter.Run(command);
}

// Makes the parent folders first and writes by length, so bytes after a zero byte are kept.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  FILE* file = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), file);
  fclose(file);
}

// Open makes a missing file, so this also shows whether one would be made in a forbidden place.
void OpenAndClose(const fs::path& root, const char* dos_path) {
  RecordFiles files(root);
  files.Close(files.Open(dos_path, 10));
}

// The actions run against the real file code; "failure 75" is BASIC's path/file access error. A
// bad VOLID given to TYPE comes out as a message on the screen, while a bad record file or
// redirection target is a failure.
const std::vector<Case> kCases = {
    {"data linked to another folder: a result file is not made there",
     [](const fs::path& root, const fs::path& elsewhere) {
       // The root already has a data folder, which must go before the link can take its name.
       fs::remove_all(root / "data");
       fs::create_directory_symlink(elsewhere, root / "data");
     },
     [](const fs::path& root) { OpenAndClose(root, "C:\\Parade\\data\\1.dat"); }, "failure 75"},
    {"data linked to another folder: its 1.dat is not deleted",
     [](const fs::path& root, const fs::path& elsewhere) {
       // Here the outside folder does hold a 1.dat, so a delete that followed the link would
       // remove a real file.
       fs::remove_all(root / "data");
       fs::create_directory_symlink(elsewhere, root / "data");
     },
     [](const fs::path& root) { RecordFiles(root).Kill("C:\\Parade\\data\\1.dat"); }, "failure 75"},
    {"naam.dat linked to a file outside",
     [](const fs::path& root, const fs::path& elsewhere) {
       fs::create_symlink(elsewhere / "1.dat", root / "naam.dat");
     },
     [](const fs::path& root) { OpenAndClose(root, "C:\\Parade\\naam.dat"); }, "failure 75"},
    {"the hand-off file linked by a relative link that climbs out",
     [](const fs::path& root, const fs::path& elsewhere) {
       // A relative link is resolved from the folder it lies in, so its ".." climbs above the
       // root.
       fs::create_symlink(fs::path("..") / elsewhere.filename() / "1.dat", root / "WDllnr.dat");
     },
     [](const fs::path& root) { OpenAndClose(root, "C:\\Parade\\WDllnr.dat"); }, "failure 75"},
    {"a link that stays in the root is followed",
     [](const fs::path& root, const fs::path&) {
       Write(root / "data/1.dat", "0123456789");
       // The target is named relative to the data folder, so it stays inside the root.
       fs::create_symlink("1.dat", root / "data/2.dat");
     },
     [](const fs::path& root) {
       RecordFiles files(root);
       const int file = files.Open("C:\\Parade\\data\\2.dat", 10);
       // The record is put where screen text goes, so the outcome can be compared in the same way.
       shown = files.Get(file, 1);
       files.Close(file);
     },
     "screen: 0123456789"},
    {"naam.dat a FIFO",
     [](const fs::path& root, const fs::path&) { mkfifo((root / "naam.dat").c_str(), 0600); },
     [](const fs::path& root) { OpenAndClose(root, "C:\\Parade\\naam.dat"); }, "failure 75"},
    {"a result file that is a folder",
     [](const fs::path& root, const fs::path&) { fs::create_directory(root / "data/3.dat"); },
     [](const fs::path& root) { RecordFiles(root).Kill("C:\\Parade\\data\\3.dat"); }, "failure 75"},
    {"VOLID linked to an endless device",
     [](const fs::path& root, const fs::path&) { fs::create_symlink("/dev/zero", root / "VOLID"); },
     [](const fs::path& root) { Type(root, "TYPE C:\\Parade\\VOLID"); },
     "screen: File not found - C:\\PARADE\\VOLID\n"},
    {"VOLID a FIFO",
     [](const fs::path& root, const fs::path&) { mkfifo((root / "VOLID").c_str(), 0600); },
     [](const fs::path& root) { Type(root, "TYPE C:\\Parade\\VOLID"); },
     "screen: File not found - C:\\PARADE\\VOLID\n"},
    {"VOLID of a megabyte is shown up to 64 KiB",
     [](const fs::path& root, const fs::path&) {
       // 1 << 20 is 1,048,576 bytes, sixteen times the 65,536 that may be shown.
       Write(root / "VOLID", std::string(1 << 20, '7'));
     },
     [](const fs::path& root) {
       Type(root, "TYPE C:\\Parade\\VOLID");
       // The length replaces the text, which keeps a failed comparison readable.
       shown = std::to_string(shown.size());
     },
     "screen: 65536"},
    {"a redirection target linked out of the root",
     [](const fs::path& root, const fs::path& elsewhere) {
       // The source is an ordinary file with text in it, so the linked target is the only thing
       // that can fail.
       Write(root / "VOLID", "12345\n");
       fs::create_symlink(elsewhere / "1.dat", root / "uit.txt");
     },
     [](const fs::path& root) { Type(root, "TYPE C:\\Parade\\VOLID >C:\\Parade\\uit.txt"); },
     "failure 75"},
    {"parade.ini linked to an endless device",
     [](const fs::path& root, const fs::path&) {
       // The text in brackets is the system's wording for EXDEV, the error for a path that leaves
       // the tree it is held to.
       fs::create_symlink("/dev/zero", root / "parade.ini");
     },
     [](const fs::path& root) { LoadSettings(root / "parade.ini"); },
     "settings: kan niet gelezen worden (Invalid cross-device link)"},
    {"parade.ini a FIFO",
     [](const fs::path& root, const fs::path&) { mkfifo((root / "parade.ini").c_str(), 0600); },
     [](const fs::path& root) { LoadSettings(root / "parade.ini"); },
     "settings: is geen gewoon bestand"},
    {"parade.ini of a megabyte",
     [](const fs::path& root, const fs::path&) {
       // Far over the 64 kB limit, so the size is refused before the content matters.
       Write(root / "parade.ini", std::string(1 << 20, ';'));
     },
     [](const fs::path& root) { LoadSettings(root / "parade.ini"); },
     "settings: is te groot (hoogstens 64 kB)"},
    {"a control byte in a value is not copied to the terminal",
     [](const fs::path& root, const fs::path&) {
       // The bytes are the escape sequence that clears a terminal. The message shows a question
       // mark for the escape byte and leaves the printable rest.
       Write(root / "parade.ini", "[parade]\ncode_key = \x1b[2J\n");
     },
     [](const fs::path& root) { LoadSettings(root / "parade.ini"); },
     "settings: code_key = \"?[2J\": moet precies een hoofdletter A..Z zijn"},
    {"a zero byte inside a value",
     [](const fs::path& root, const fs::path&) {
       // The length is given because a C string would end at the zero byte. 28 bytes run up to and
       // including "ons", so the last line has no newline.
       Write(root / "parade.ini", std::string("[parade]\nsupplier = Bel\0 ons\n", 28));
     },
     [](const fs::path& root) { LoadSettings(root / "parade.ini"); },
     "settings: regel bevat een nul-teken"},
};

TEST(RootBoundary, EachBadFileHasItsOutcomeAndNothingOutsideTheRootChanges) {
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.what);
    // Both folders are new for each case, so the links and FIFOs of one cannot affect the next.
    const testing::TemporaryRoot root;
    const testing::TemporaryRoot elsewhere;
    // The file that several links point at; its text shows afterwards whether anything wrote
    // through them.
    Write(elsewhere.path() / "1.dat", "outside");
    test.setup(root.path(), elsewhere.path());
    // Emptied after the setup and before the action, so only this case's output is compared.
    shown.clear();
    EXPECT_EQ(Outcome(test, root.path(), shown), test.outcome);
    EXPECT_EQ(elsewhere.Read("1.dat"), "outside");
    // The folder's own data and pictures plus 1.dat make three; a file made through a link would
    // be a fourth.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), {}), 3);
  }
}

}  // namespace
}  // namespace parade
