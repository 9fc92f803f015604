// The main program changes the register and the games append results; what a device sees of
// each change, as events played back, makes exactly the files the programs made.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "shared/classlog/observe.h"
#include "shared/classlog/replay.h"
#include "tests/support/program_run.h"

namespace parade::classlog {

// GoogleTest uses this to print the two sides of a failed comparison. Results are binary records,
// so only their size is shown.
void PrintTo(const ClassFiles& files, std::ostream* out) {
  *out << "naam.dat " << (files.names ? "\"" + *files.names + "\"" : "none");
  for (const auto& [n, bytes] : files.results)
    *out << ", " << n << ".dat " << bytes.size() << " bytes";
  for (const auto& [n, bytes] : files.logs) *out << ", " << n << ".log \"" << bytes << "\"";
}

namespace {

class RegisterFiles : public testing::ProgramRun {
 protected:
  RegisterFiles() : ProgramRun("") {}

  // These carry over from step to step: the files as last seen, and every event since the first.
  Seen seen;
  Tails tails;
  std::vector<Event> events;
  int ids = 0;

  // Looks at the files as the device does after a change, and plays every event so far.
  void ExpectTheEventsMakeTheFiles(const std::string& step) {
    const ClassFiles files = ReadClassFiles(root());
    Observation observation = Observe(seen, files, tails,
                                      Maker{[this] {
                                              const std::string n = std::to_string(++ids);
                                              return std::string(kIdLength - n.size(), '0') + n;
                                            },
                                            "2026-03-02T09:00:00"});
    // Without this the next step would compare with the older files and make the same events
    // again.
    seen = observation.seen;
    events.insert(events.end(), observation.events.begin(), observation.events.end());
    // The whole history is played from the start, not just the new events, since later deletions
    // move files that earlier events filled.
    EXPECT_EQ(FilesOf(Replay(events, {}), tails), files) << step;
  }

  void AddNames(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      // A failing ASSERT here ends only this helper, not the test that called it.
      ASSERT_EQ(Play(std::string("key 2\nkey W\nkey 2\ntext ") + name +
                     "\nkey enter\nkey j\nkey n\nkey 0\n"),
                0);
    }
  }

  void Append(const std::string& relative, const std::string& bytes) {
    // Appending keeps the earlier records, and the unnamed stream closes at the end of the
    // statement, so the next read finds the bytes.
    std::ofstream(root() / relative, std::ios::binary | std::ios::app) << bytes;
  }
};

TEST_F(RegisterFiles, AddingDeletingOneAndAllAndPlayingAsTheProgramsDo) {
  AddNames({"anna", "bert", "cor", "dirk", "eva"});
  ExpectTheEventsMakeTheFiles("five names added");
  // The log line comes before the result record, so a look in between finds a line without a
  // result; the files must match then too.
  Append("data/2.log", "2026-03-02 09:03:00 1 J8 goed\n");
  ExpectTheEventsMakeTheFiles("a game being played has judged one answer");
  Append("data/2.log", "2026-03-02 09:04:00 1 J10 fout\n");
  Append("data/2.dat", testing::ResultBytes(3, 2, 26, 4, 10, 1, 9, 8, 4, 'j'));
  Append("data/4.dat", testing::ResultBytes(3, 2, 26, 1, 0, 2, 20, 8, 0, 'j'));
  Append("data/5.dat", testing::ResultBytes(3, 2, 26, 0, 30, 3, 3, 1, 2, 'n'));
  ExpectTheEventsMakeTheFiles("two results");
  ASSERT_EQ(Play("key 2\nkey W\nkey 3\nkey 1\nkey 3\nkey j\nkey n\nkey 0\n"), 0);
  ExpectTheEventsMakeTheFiles("COR deleted: DIRK and EVA move up with their files");
  AddNames({"femke"});
  ExpectTheEventsMakeTheFiles("a name added after a deletion");
  // With COR gone the places are ANNA, BERT, DIRK, EVA, FEMKE, so key 5 takes FEMKE.
  ASSERT_EQ(Play("key 2\nkey W\nkey 3\nkey 1\nkey 5\nkey j\nkey n\nkey 0\n"), 0);
  ExpectTheEventsMakeTheFiles("the last one deleted");
  ASSERT_EQ(Play("key 2\nkey W\nkey 3\nkey 2\nkey j\nkey 0\n"), 0);
  ExpectTheEventsMakeTheFiles("all deleted");
  AddNames({"gijs"});
  ExpectTheEventsMakeTheFiles("a name after all were deleted");
  ASSERT_EQ(events.back().kind, EventKind::kPupilAdded);
  // The name was typed in small letters and is stored in capitals.
  EXPECT_EQ(events.back().name, "GIJS");
}

}  // namespace
}  // namespace parade::classlog
